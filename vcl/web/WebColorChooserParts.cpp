/*
 * Builds the chooser's elements and carries traffic both ways between the page and the flow. Each
 * constructor makes its element, sets it up and asks for its events with Listen at the end.
 * HandleEvent turns a page event into a call on TChooserFlow, or on a button's own function; Show
 * of the grids and planes brings the element in line with a TChooserState. They remember only what
 * they last sent to the page, so as to send less. A HandleEvent result of 1 keeps a key, 0 lets it
 * go on to the dialog.
 */
#include "WebColorChooserParts.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

namespace vcl::web {

// Both may be the same element, as for a button, or a label and its input: then the label carries
// the underline and the input the key. "&Rot" gives an underlined R followed by "ot", and R as the
// access key.
void SetAccelText(val& shows, val& control, std::u16string_view text)
{
    const std::size_t amp = text.find(u'&');
    // Without an "&", or with one as the last character, there is no key to take: the text is
    // shown as it stands and accessKey is left alone.
    if (amp == text.npos || amp + 1 >= text.size()) {
        shows.set("textContent", ToVal(String(text)));
        return;
    }
    const String key(text.substr(amp + 1, 1));
    val underlined = Make("u", "");
    underlined.set("textContent", ToVal(key));
    // Emptied first, as append adds to what is there. After the check above amp + 2 is at most the
    // text's size, where substr gives an empty rest rather than throwing.
    shows.set("textContent", val(""));
    shows.call<void>("append", ToVal(String(text.substr(0, amp))), underlined, ToVal(String(text.substr(amp + 2))));
    control.set("accessKey", ToVal(key));
}

void PlaceInGrid(const val& element, const TGridArea& area)
{
    // CSS counts lines from 1: start row / start column / end row / end column.
    const auto line = [](int n) { return std::to_string(n + 1); };
    // The end lines lie just past the area: row 1, column 0, one row high and two columns wide
    // becomes "2 / 1 / 3 / 3".
    element["style"].set("gridArea", val(line(area.Row) + " / " + line(area.Column) + " / " + line(area.Row + area.Rows)
                                         + " / " + line(area.Column + area.Columns)));
}

bool HasFocus(const val& element) { return Document()["activeElement"] == element; }

namespace {

void PlaceAt(const val& element, int left, int top)
{
    element["style"].set("left", Px(left));
    element["style"].set("top", Px(top));
}

} // namespace

TActButton::TActButton(std::u16string_view text, const char* id, std::function<void()> act)
    : TPageListener(Make("button", "vcl-button")), act_(std::move(act))
{
    // A button without a type submits the form it stands in, and the chooser's body is a form.
    Element.set("type", val("button"));
    Element.set("id", val(id));
    SetAccelText(Element, Element, text);
    Listen("click");
}

int TActButton::HandleEvent(TEvent event, int, int)
{
    if (event == TEvent::Click)
        act_();
    return 0;
}

TWellGrid::TWellGrid(TChooserFlow& flow, TWellGroup group, const char* id)
    : TPageListener(Make("div", "vcl-wells")), flow_(flow), group_(group)
{
    Element.set("id", val(id));
    Element.call<void>("setAttribute", val("role"), val("grid"));
    Element.call<void>("setAttribute", val("aria-labelledby"), val(std::string(id) + "-label"));
    Element.set("tabIndex", 0);
    const TSize size = WellGridSize(group);
    Element["style"].set("width", Px(size.Width));
    Element["style"].set("height", Px(size.Height));
    // The wells are made in one call: the chooser opens as fast as the
    // page can lay it out, rather than at some thousand calls into the page.
    std::vector<int> rects;
    for (int index = 0; index < WellCount(group); ++index) {
        const TRect r = WellFace(index).Well;
        rects.insert(rects.end(), {r.Left, r.Top, r.Width(), r.Height()});
    }
    // Four numbers a well, in index order. The view points straight into rects, so it holds only
    // while the vector lives unchanged, and the page has to read it during this call.
    Page().call<void>("wells", Element, val(emscripten::typed_memory_view(rects.size(), rects.data())), WellColumns);
    Element.call<void>("append", mark_);
    Listen("grid");
}

int TWellGrid::HandleEvent(TEvent event, int detail, int modifiers)
{
    switch (event) {
    case TEvent::GridClick:
        flow_.WellClicked(group_, {detail, modifiers});
        return 0;
    case TEvent::GridKey:
        return flow_.WellKey(group_, ToKey(detail), ToShiftState(modifiers)) ? 1 : 0;
    default:
        return 0;
    }
}

void TWellGrid::Show(const TChooserState& state)
{
    std::string colors;
    for (int i = 0; i < WellCount(group_); ++i)
        colors += CssColor(state.WellColor(group_, i)) + ' ';
    const int marked = state.Marked(group_);
    const int cursor = state.Cursor(group_);
    // At the first call the remembered colors are still empty, so the wells are sent even when
    // none is marked.
    if (colors == shownColors_ && marked == shownMarked_ && cursor == shownCursor_)
        return;
    // The wells' colors and names only when they changed, which the basic
    // ones never do and the custom ones only as a color is added.
    String names;
    if (colors != shownColors_)
        for (int i = 0; i < WellCount(group_); ++i)
            names += ColorName(state.WellColor(group_, i)) + u'\n';
    Page().call<void>("showWells", Element, val(colors != shownColors_ ? colors : std::string()), ToVal(names), marked,
                      cursor);
    // Taken over only now: the names and the call above still compare the new colors with the old,
    // and colors is spent after the move.
    shownColors_ = std::move(colors);
    shownMarked_ = marked;
    shownCursor_ = cursor;
    mark_.set("hidden", marked < 0);
    if (marked >= 0) {
        // Centred on the mark's edges.
        const TRect r = WellFace(marked).Mark;
        // A mark at left 10, 20 wide, with a line of 2 gives left 9 and width 22, one pixel beyond
        // the edge on both sides.
        const int half = WellMarkWidth / 2;
        val style = mark_["style"];
        style.set("left", Px(r.Left - half));
        style.set("top", Px(r.Top - half));
        style.set("width", Px(r.Width() + WellMarkWidth));
        style.set("height", Px(r.Height() + WellMarkWidth));
        style.call<void>("setProperty", val("--vcl-mark-width"), Px(WellMarkWidth));
    }
}

// The field is the same at every color; the bar changes only up it, so it
// is one column of pixels, stretched across.
TPlanePart::TPlanePart(TChooserFlow& flow, TPlane plane)
    : TPageListener(Make("div", plane == TPlane::HueSat ? "vcl-plane vcl-hue-sat" : "vcl-plane vcl-lum"))
    , flow_(flow)
    , plane_(plane)
    , mark_(Make("div", plane == TPlane::HueSat ? "vcl-cross" : "vcl-lum-arrow"))
{
    const bool field = plane == TPlane::HueSat;
    const TPlanePoint max = PlaneMax(plane);
    const TSize span = PlaneSpan(plane);
    Element.set("id", val(field ? "vcl-hue-sat" : "vcl-lum"));
    Element.set("tabIndex", 0);
    Element.call<void>("setAttribute", val("role"), val("slider"));
    Element.call<void>("setAttribute", val("aria-label"), ToVal(field ? HueSatFieldName : LuminanceBarName));
    Element.call<void>("setAttribute", val("aria-valuemin"), val(0));
    // A slider has a single value, so the field gives its position across as the number and
    // describes the color in aria-valuetext, in Show.
    Element.call<void>("setAttribute", val("aria-valuemax"), val(field ? max.Across : max.Up));
    if (!field)
        Element.call<void>("setAttribute", val("aria-orientation"), val("vertical"));
    Element["style"].set("width", Px(PlaneSize(plane).Width));
    canvas_.set("width", field ? span.Width : 1);
    canvas_.set("height", span.Height);
    canvas_["style"].set("width", Px(span.Width));
    canvas_["style"].set("height", Px(span.Height));
    Element.call<void>("append", canvas_, mark_);
    Listen("plane");
}

void TPlanePart::Paint(colorvalue::THsl shown)
{
    const TSize span = PlaneSpan(plane_);
    // Read from the canvas, so that the loop follows the constructor's choice of one column for
    // the bar. A pixel takes four bytes, red, green, blue and opacity, row by row from the top: a
    // bar 200 rows high needs 1 * 200 * 4 = 800.
    const int width = canvas_["width"].as<int>();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * span.Height * 4));
    std::uint8_t* pixel = pixels.data();
    for (int y = 0; y < span.Height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TColor rgb = PlaneColorAt(plane_, shown, {x, y}, span);
            *pixel++ = static_cast<std::uint8_t>(colorvalue::GetRValue(rgb));
            *pixel++ = static_cast<std::uint8_t>(colorvalue::GetGValue(rgb));
            *pixel++ = static_cast<std::uint8_t>(colorvalue::GetBValue(rgb));
            *pixel++ = 255;
        }
    }
    Page().call<void>("paint", canvas_, val(emscripten::typed_memory_view(pixels.size(), pixels.data())));
}

void TPlanePart::Show(const TChooserState& state)
{
    const colorvalue::THsl hsl = state.Hsl();
    const bool field = plane_ == TPlane::HueSat;
    // The field is painted once, at the first call. The bar is painted again when hue or
    // saturation differ from those it was painted with; a change of luminance alone only moves the
    // arrow.
    if (!painted_ || (!field && (painted_->Hue != hsl.Hue || painted_->Sat != hsl.Sat))) {
        Paint(hsl);
        painted_ = hsl;
    }
    const TPlanePoint point = PlanePoint(plane_, hsl);
    // The scales start inside their frame.
    const TSize span = PlaneSpan(plane_);
    const TPoint at = PlaneMarkAt(plane_, point, span);
    // Marks are placed by their top left corner. The cross is moved back by its reach to centre
    // it: a frame of 2, a point at 50 and a reach of 9 give 2 + 50 - 9 = 43. The arrow stays
    // beside the bar and only its height follows the point.
    if (field)
        PlaceAt(mark_, PlaneFrame + at.X - CrossReach, PlaneFrame + at.Y - CrossReach);
    else
        PlaceAt(mark_, PlaneFrame + span.Width + ArrowGap, PlaneFrame + at.Y - ArrowHalfHeight);
    Element.call<void>("setAttribute", val("aria-valuenow"), val(field ? point.Across : point.Up));
    if (field)
        Element.call<void>("setAttribute", val("aria-valuetext"), ToVal(HueSatText(hsl)));
}

int TPlanePart::HandleEvent(TEvent event, int detail, int modifiers)
{
    switch (event) {
    case TEvent::PlanePress:
        flow_.PlanePressed(plane_, {detail, modifiers});
        return 0;
    case TEvent::PartKey:
        return flow_.PlaneKey(plane_, ToKey(detail), ToShiftState(modifiers)) ? 1 : 0;
    default:
        return 0;
    }
}

TNumberBox::TNumberBox(TChooserFlow& flow, TColorBox box)
    : TPageListener(Make("input", "vcl-edit vcl-box")), flow_(flow), box_(box)
{
    // Indexed by TColorBox, so the order here has to be the enum's.
    static constexpr const char* ids[ColorBoxCount] = {"vcl-box-hue", "vcl-box-sat", "vcl-box-lum",
                                                       "vcl-box-red", "vcl-box-green", "vcl-box-blue"};
    const TColorBoxDesign& design = ColorBoxes[static_cast<std::size_t>(box)];
    const char* id = ids[static_cast<std::size_t>(box)];
    Element.set("type", val("number"));
    Element.set("id", val(id));
    // The limits bound the input's stepping; they do not keep a larger number from being typed,
    // and the flow is told of that text too.
    Element.set("min", val(0));
    Element.set("max", val(design.Max));
    Label.set("htmlFor", val(id));
    SetAccelText(Label, Element, design.Label);
    PlaceInGrid(Label, BoxLabelArea(box));
    PlaceInGrid(Element, BoxArea(box));
    Listen("text");
}

// Enter goes on to the chooser, which confirms.
int TNumberBox::HandleEvent(TEvent event, int, int)
{
    if (event == TEvent::Edited)
        flow_.BoxTyped(box_);
    else if (event == TEvent::Finished)
        flow_.BoxLeft(box_);
    return 0;
}

THexBox::THexBox(TChooserFlow& flow) : TPageListener(Make("input", "vcl-edit vcl-hex")), flow_(flow)
{
    Element.set("type", val("text"));
    Element.set("id", val("vcl-hex"));
    Element.set("spellcheck", false);
    Element.set("autocomplete", val("off"));
    Element.call<void>("setAttribute", val("aria-description"), ToVal(HexDescription));
    Label.set("htmlFor", val("vcl-hex"));
    SetAccelText(Label, Element, HexLabelText);
    PlaceInGrid(Label, HexLabelArea);
    PlaceInGrid(Element, HexArea);
    Listen("text");
}

int THexBox::HandleEvent(TEvent event, int detail, int modifiers)
{
    switch (event) {
    case TEvent::Edited:
        flow_.HexTyped();
        return 0;
    case TEvent::Finished:
        flow_.HexLeft();
        return 0;
    case TEvent::PartKey:
        // HexEnter is asked only when the key is Enter. If it declines, the key goes on to the
        // dialog like any other.
        return ToKey(detail) == TKey::Enter && flow_.HexEnter(ToShiftState(modifiers)) ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace vcl::web
