#include "Dialogs.h"

#include "Native.h"
#include "private/ChooserRules.h"
#include "private/HexRules.h"
#include "private/PickRules.h"
#include "webcolor.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vcl {

using web::val;

namespace {

// Waits, while the page runs on, until the dialog closes; true when it
// closed through OK.
EM_ASYNC_JS(int, vcl_web_dialog_closed, (emscripten::EM_VAL dialog), {
    return (await Module['vclPage'].closed(Emval.toValue(dialog))) === 'ok' ? 1 : 0;
});

using web::Make;
using web::Px;

void PlaceAt(const val& element, int left, int top)
{
    element["style"].set("left", Px(left));
    element["style"].set("top", Px(top));
}

// A text with "&" before the key that Alt reaches its control by: the text
// without it, the key underlined as on the desktop, and the key as the
// control's accessKey.
void SetAccelText(val& shows, val& control, std::u16string_view text)
{
    const std::size_t amp = text.find(u'&');
    if (amp == text.npos || amp + 1 >= text.size()) {
        shows.set("textContent", web::ToVal(String(text)));
        return;
    }
    const String key(text.substr(amp + 1, 1));
    val underlined = Make("u", "");
    underlined.set("textContent", web::ToVal(key));
    shows.set("textContent", val(""));
    shows.call<void>("append", web::ToVal(String(text.substr(0, amp))), underlined,
                     web::ToVal(String(text.substr(amp + 2))));
    control.set("accessKey", web::ToVal(key));
}

bool HasFocus(const val& element) { return web::Document()["activeElement"] == element; }

// A whole number of up to three digits, as a number box takes it.
std::optional<int> BoxNumber(const String& text)
{
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

class TWebChooser;

// A button of the chooser's own that acts when clicked.
class TActButton : public TPageListener {
public:
    TActButton(std::u16string_view text, const char* id, std::function<void()> act)
        : TPageListener(Make("button", "vcl-button")), act_(std::move(act))
    {
        Element.set("type", val("button"));
        Element.set("id", val(id));
        SetAccelText(Element, Element, text);
        Listen("click");
    }
    int HandleEvent(web::TEvent event, int, int) override
    {
        if (event == web::TEvent::Click)
            act_();
        return 0;
    }

private:
    std::function<void()> act_;
};

// A grid of wells, the basic colors or the 16 custom ones, each where the
// chooser's rules put it, with the mark round the chosen well and the
// keyboard on one; it hands clicks and keys to the chooser's rules.
class TWellGrid : public TPageListener {
public:
    TWellGrid(TWebChooser& chooser, TWellGroup group, const char* id);

    int HandleEvent(web::TEvent event, int detail, int modifiers) override;
    void Show(const TChooserState& state);

private:
    TWebChooser& chooser_;
    TWellGroup group_;
    val mark_ = Make("div", "vcl-well-mark");
    // What the page shows: Show tells it only what changed.
    std::string shownColors_;
    int shownMarked_ = -2;
    int shownCursor_ = -2;
};

// "Vom Bildschirm": a pick through the browser's EyeDropper, where the
// browser has one; else greyed, its tooltip saying why.
class TPickPart : public TPageListener {
public:
    explicit TPickPart(TWebChooser& chooser);
    int HandleEvent(web::TEvent event, int detail, int modifiers) override;

private:
    TWebChooser& chooser_;
};

// The hue/saturation field or the luminance bar: a slider whose scales are
// a canvas, painted with what the rules say each pixel shows, and its mark
// where the rules put it; it hands presses, drags and keys to the rules.
class TPlanePart : public TPageListener {
public:
    TPlanePart(TWebChooser& chooser, TPlane plane);
    int HandleEvent(web::TEvent event, int detail, int modifiers) override;
    void Show(const TChooserState& state);

private:
    void Paint(colorvalue::THsl shown);

    TWebChooser& chooser_;
    TPlane plane_;
    TSize span_;
    val canvas_ = Make("canvas", "vcl-plane-scales");
    val mark_;
    std::optional<colorvalue::THsl> painted_;
};

// A number box of the defining part: a number typed defines its part of the color.
class TNumberBox : public TPageListener {
public:
    TNumberBox(TWebChooser& chooser, TColorBox box);
    int HandleEvent(web::TEvent event, int detail, int modifiers) override;
    void Show(const TChooserState& state);

    val Label = Make("label", "vcl-box-label");

private:
    TWebChooser& chooser_;
    TColorBox box_;
};

// "Hex:", on its rules: six digits as typed, three when finished; a text
// that is no color gives way to the color when the field is left, and Enter
// on it confirms nothing.
class THexBox : public TPageListener {
public:
    explicit THexBox(TWebChooser& chooser);
    int HandleEvent(web::TEvent event, int detail, int modifiers) override;
    void Show(TColor rgb);
    void Focus();

    val Label = Make("label", "vcl-box-label vcl-hex-label");

private:
    void Take(THexMoment moment);

    TWebChooser& chooser_;
};

// The defining part, built when "Farben definieren >>" is pressed: the
// field and the bar, the preview, the number boxes, "Hex:" and "Farben
// hinzufügen". It shows the state it is given; its parts report to the rules.
class TDefinePart {
public:
    explicit TDefinePart(TWebChooser& chooser);
    void Show(const TChooserState& state);
    void FocusField() { field_.Element.call<void>("focus"); }
    void FocusHex() { hex_.Focus(); }

    val Element = Make("div", "vcl-define");

private:
    TPlanePart field_;
    TPlanePart bar_;
    val preview_ = Make("div", "vcl-preview");
    std::vector<std::unique_ptr<TNumberBox>> boxes_;
    THexBox hex_;
    TActButton add_;
};

// The chooser in the page: a modal dialog of the page, placed by the
// chooser's rule within the page, its parts one element each, showing what
// TChooserState holds after every act of the user: the basic and the custom
// wells, "Farben definieren >>" and its part, "Vom Bildschirm"; OK and Enter
// confirm, Abbrechen and Escape cancel.
class TWebChooser : public TChooserFlow {
public:
    explicit TWebChooser(const TChooserRequest& request)
    {
        State().Open(request.Color, request.Slots);
        dialog_.call<void>("setAttribute", val("aria-labelledby"), val("vcl-chooser-caption"));
        val caption = Make("div", "vcl-caption");
        caption.set("id", val("vcl-chooser-caption"));
        caption.set("textContent", web::ToVal(String(ChooserCaption)));
        form_.set("method", val("dialog"));
        basic_ = std::make_unique<TWellGrid>(*this, TWellGroup::Basic, "vcl-basic-colors");
        custom_ = std::make_unique<TWellGrid>(*this, TWellGroup::Custom, "vcl-custom-colors");
        defineButton_ = std::make_unique<TActButton>(DefineButtonText, "vcl-define-button", [this] { Expand(); });
        defineButton_->Element["classList"].call<void>("add", val("vcl-define-button"));
        pick_ = std::make_unique<TPickPart>(*this);
        val buttons = Buttons();
        val first = Make("div", "vcl-chooser-first");
        first.call<void>("append", Label(BasicColorsLabel, "vcl-basic-colors", basic_->Element), basic_->Element,
                         Label(CustomColorsLabel, "vcl-custom-colors", custom_->Element), custom_->Element,
                         defineButton_->Element, pick_->Element, buttons);
        form_.call<void>("append", first);
        dialog_.call<void>("append", caption, form_);
        // The keyboard starts on the basic wells.
        basic_->Element.set("autofocus", true);
        web::Page().call<void>("keepFocus", dialog_, buttons["firstElementChild"]);
        web::Document()["body"].call<void>("appendChild", dialog_);
        ShowState();
    }

    ~TWebChooser() { dialog_.call<void>("remove"); }

    TWebChooser(const TWebChooser&) = delete;
    TWebChooser& operator=(const TWebChooser&) = delete;

    // Shows the dialog and waits for the user; true when confirmed.
    bool Execute()
    {
        dialog_.call<void>("showModal");
        Place();
        return vcl_web_dialog_closed(dialog_.as_handle()) != 0;
    }

    void Confirm() { web::Page().call<void>("finish", dialog_, val("ok")); }

    // A key that a part leaves to the dialog: Enter, for its default button OK.
    int LeftToDialog(TKey key, TShiftState shift)
    {
        if (KeyAction(TControlKind::Other, key, shift) != TKeyAction::Click)
            return 0;
        Confirm();
        return 1;
    }

private:
    void ShowWells(const TChooserState& state) override
    {
        basic_->Show(state);
        custom_->Show(state);
    }
    void BuildDefinePart() override
    {
        define_ = std::make_unique<TDefinePart>(*this);
        form_.call<void>("append", define_->Element);
    }
    void ShowDefined(const TChooserState& state) override { define_->Show(state); }
    void FocusDefineField() override { define_->FocusField(); }
    void FocusHex() override { define_->FocusHex(); }
    void DisableDefineButton() override { defineButton_->Element.set("disabled", true); }

    // Alt and the label's key reach the wells, as on the desktop.
    static val Label(std::u16string_view text, const char* forId, val grid)
    {
        val label = Make("div", "vcl-wells-label");
        label.set("id", val(std::string(forId) + "-label"));
        SetAccelText(label, grid, text);
        return label;
    }

    static val Buttons()
    {
        val row = Make("div", "vcl-dialog-buttons");
        val ok = Make("button", "vcl-button vcl-default");
        ok.set("textContent", web::ToVal(String(OkText)));
        ok.set("value", val("ok"));
        val cancel = Make("button", "vcl-button");
        cancel.set("textContent", web::ToVal(String(CancelText)));
        cancel.set("value", val("cancel"));
        row.call<void>("append", ok, cancel);
        return row;
    }

    // Within the page, as a desktop chooser stands on its monitor.
    void Place()
    {
        const val window = val::global("window");
        const TRect page{0, 0, window["innerWidth"].as<int>(), window["innerHeight"].as<int>()};
        const TRect frame{0, 0, dialog_["offsetWidth"].as<int>(), dialog_["offsetHeight"].as<int>()};
        const TRect at = ChooserBounds(page, frame);
        dialog_["style"].set("left", Px(at.Left));
        dialog_["style"].set("top", Px(at.Top));
    }

    val dialog_ = Make("dialog", "vcl-chooser");
    val form_ = Make("form", "vcl-chooser-body");
    std::unique_ptr<TWellGrid> basic_;
    std::unique_ptr<TWellGrid> custom_;
    std::unique_ptr<TActButton> defineButton_;
    std::unique_ptr<TPickPart> pick_;
    // Null until the flow builds it.
    std::unique_ptr<TDefinePart> define_;
};

TWellGrid::TWellGrid(TWebChooser& chooser, TWellGroup group, const char* id)
    : TPageListener(Make("div", "vcl-wells")), chooser_(chooser), group_(group)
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
    web::Page().call<void>("wells", Element, val(emscripten::typed_memory_view(rects.size(), rects.data())), WellColumns);
    Element.call<void>("append", mark_);
    Listen("grid");
}

int TWellGrid::HandleEvent(web::TEvent event, int detail, int modifiers)
{
    TChooserState& state = chooser_.State();
    switch (event) {
    case web::TEvent::GridClick: {
        const int index = WellAt(group_, {detail, modifiers});
        if (index < 0)
            return 0;
        state.ChooseWell(group_, index);
        chooser_.ShowState();
        return 0;
    }
    case web::TEvent::GridKey: {
        const TKey key = web::ToKey(detail);
        const TShiftState shift = web::ToShiftState(modifiers);
        if (!PartHearsKey(shift))
            return 0;
        const bool kept = state.WellKey(group_, key);
        chooser_.ShowState();
        if (kept)
            return 1;
        // Enter, which the grid leaves to the dialog after choosing or not.
        return chooser_.LeftToDialog(key, shift);
    }
    default:
        return 0;
    }
}

void TWellGrid::Show(const TChooserState& state)
{
    std::string colors;
    for (int i = 0; i < WellCount(group_); ++i)
        colors += web::CssColor(state.WellColor(group_, i)) + ' ';
    const int marked = state.Marked(group_);
    const int cursor = state.Cursor(group_);
    if (colors == shownColors_ && marked == shownMarked_ && cursor == shownCursor_)
        return;
    // The wells' colors and names only when they changed, which the basic
    // ones never do and the custom ones only as a color is added.
    String names;
    if (colors != shownColors_)
        for (int i = 0; i < WellCount(group_); ++i)
            names += ColorName(state.WellColor(group_, i)) + u'\n';
    web::Page().call<void>("showWells", Element, val(colors != shownColors_ ? colors : std::string()),
                           web::ToVal(names), marked, cursor);
    shownColors_ = std::move(colors);
    shownMarked_ = marked;
    shownCursor_ = cursor;
    mark_.set("hidden", marked < 0);
    if (marked >= 0) {
        // Two pixels wide, centred on the mark's edges.
        const TRect r = WellFace(marked).Mark;
        val style = mark_["style"];
        style.set("left", Px(r.Left - 1));
        style.set("top", Px(r.Top - 1));
        style.set("width", Px(r.Width() + 2));
        style.set("height", Px(r.Height() + 2));
    }
}

TPickPart::TPickPart(TWebChooser& chooser) : TPageListener(Make("button", "vcl-button vcl-pick")), chooser_(chooser)
{
    Element.set("type", val("button"));
    Element.set("id", val("vcl-pick"));
    SetAccelText(Element, Element, PickButtonText);
    if (!web::Page().call<bool>("canPick")) {
        Element.set("disabled", true);
        Element.set("title", web::ToVal(u"Nicht verfügbar: Dieser Browser kann keine Farbe vom Bildschirm "
                                        u"aufnehmen (er kennt kein EyeDropper)."));
        return;
    }
    Element.set("title", web::ToVal(PickButtonHint));
    Listen("eyedropper");
}

int TPickPart::HandleEvent(web::TEvent event, int detail, int)
{
    if (event != web::TEvent::Picked)
        return 0;
    // The browser's "#rrggbb", read as the web writes it; a cancel takes nothing.
    if (detail != 0)
        if (const auto color = colorvalue::WebHexToColor(web::ToString(Element["dataset"]["picked"])))
            chooser_.TakePicked(*color);
    return 0;
}

// The field is the same at every color; the bar changes only up it, so it
// is one column of pixels, stretched across.
TPlanePart::TPlanePart(TWebChooser& chooser, TPlane plane)
    : TPageListener(Make("div", plane == TPlane::HueSat ? "vcl-plane vcl-hue-sat" : "vcl-plane vcl-lum"))
    , chooser_(chooser)
    , plane_(plane)
    , span_(plane == TPlane::HueSat ? TSize{200, 190} : TSize{14, 190})
    , mark_(Make("div", plane == TPlane::HueSat ? "vcl-cross" : "vcl-lum-arrow"))
{
    const bool field = plane == TPlane::HueSat;
    const TPlanePoint max = PlaneMax(plane);
    Element.set("id", val(field ? "vcl-hue-sat" : "vcl-lum"));
    Element.set("tabIndex", 0);
    Element.call<void>("setAttribute", val("role"), val("slider"));
    Element.call<void>("setAttribute", val("aria-label"), web::ToVal(field ? HueSatFieldName : LuminanceBarName));
    Element.call<void>("setAttribute", val("aria-valuemin"), val(0));
    Element.call<void>("setAttribute", val("aria-valuemax"), val(field ? max.Across : max.Up));
    if (!field)
        Element.call<void>("setAttribute", val("aria-orientation"), val("vertical"));
    canvas_.set("width", field ? span_.Width : 1);
    canvas_.set("height", span_.Height);
    canvas_["style"].set("width", Px(span_.Width));
    canvas_["style"].set("height", Px(span_.Height));
    Element.call<void>("append", canvas_, mark_);
    Listen("plane");
}

void TPlanePart::Paint(colorvalue::THsl shown)
{
    const int width = canvas_["width"].as<int>();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * span_.Height * 4));
    std::uint8_t* pixel = pixels.data();
    for (int y = 0; y < span_.Height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TColor rgb = PlaneColorAt(plane_, shown, {x, y}, span_);
            *pixel++ = static_cast<std::uint8_t>(colorvalue::GetRValue(rgb));
            *pixel++ = static_cast<std::uint8_t>(colorvalue::GetGValue(rgb));
            *pixel++ = static_cast<std::uint8_t>(colorvalue::GetBValue(rgb));
            *pixel++ = 255;
        }
    }
    web::Page().call<void>("paint", canvas_, val(emscripten::typed_memory_view(pixels.size(), pixels.data())));
}

void TPlanePart::Show(const TChooserState& state)
{
    const colorvalue::THsl hsl = state.Hsl();
    const bool field = plane_ == TPlane::HueSat;
    if (!painted_ || (!field && (painted_->Hue != hsl.Hue || painted_->Sat != hsl.Sat))) {
        Paint(hsl);
        painted_ = hsl;
    }
    const TPlanePoint point = PlanePoint(plane_, hsl);
    // The scales start one pixel in, inside their frame.
    const TPoint at = PlaneMarkAt(plane_, point, span_);
    if (field)
        PlaceAt(mark_, 1 + at.X - 9, 1 + at.Y - 9);
    else
        PlaceAt(mark_, 1 + span_.Width + 2, 1 + at.Y - 5);
    Element.call<void>("setAttribute", val("aria-valuenow"), val(field ? point.Across : point.Up));
    if (field)
        Element.call<void>("setAttribute", val("aria-valuetext"), web::ToVal(HueSatText(hsl)));
}

int TPlanePart::HandleEvent(web::TEvent event, int detail, int modifiers)
{
    TChooserState& state = chooser_.State();
    switch (event) {
    case web::TEvent::PlanePick:
        state.PickPlane(plane_, PlanePointAt(plane_, {detail, modifiers}, span_));
        chooser_.ShowState();
        return 0;
    case web::TEvent::PartKey: {
        const TKey key = web::ToKey(detail);
        const TShiftState shift = web::ToShiftState(modifiers);
        if (!PartHearsKey(shift))
            return 0;
        if (!state.PlaneKey(plane_, key))
            return chooser_.LeftToDialog(key, shift);
        chooser_.ShowState();
        return 1;
    }
    default:
        return 0;
    }
}

TNumberBox::TNumberBox(TWebChooser& chooser, TColorBox box)
    : TPageListener(Make("input", "vcl-edit vcl-box")), chooser_(chooser), box_(box)
{
    static constexpr const char* ids[ColorBoxCount] = {"vcl-box-hue", "vcl-box-sat", "vcl-box-lum",
                                                       "vcl-box-red", "vcl-box-green", "vcl-box-blue"};
    const TColorBoxDesign& design = ColorBoxes[static_cast<std::size_t>(box)];
    const char* id = ids[static_cast<std::size_t>(box)];
    Element.set("type", val("number"));
    Element.set("id", val(id));
    Element.set("min", val(0));
    Element.set("max", val(design.Max));
    Label.set("htmlFor", val(id));
    SetAccelText(Label, Element, design.Label);
    Listen("text");
}

int TNumberBox::HandleEvent(web::TEvent event, int, int)
{
    switch (event) {
    case web::TEvent::Edited:
        if (const auto number = BoxNumber(web::ToString(Element["value"]))) {
            chooser_.State().DefineBox(box_, *number);
            chooser_.ShowState();
        }
        return 0;
    case web::TEvent::Finished:
        Show(chooser_.State());
        return 0;
    default:
        // Enter is the form's: it confirms.
        return 0;
    }
}

void TNumberBox::Show(const TChooserState& state)
{
    const int value = state.BoxValue(box_);
    if (BoxNumber(web::ToString(Element["value"])) != value)
        Element.set("value", val(std::to_string(value)));
}

THexBox::THexBox(TWebChooser& chooser) : TPageListener(Make("input", "vcl-edit vcl-hex")), chooser_(chooser)
{
    Element.set("type", val("text"));
    Element.set("id", val("vcl-hex"));
    Element.set("spellcheck", false);
    Element.set("autocomplete", val("off"));
    Element.call<void>("setAttribute", val("aria-description"), web::ToVal(HexDescription));
    Label.set("htmlFor", val("vcl-hex"));
    SetAccelText(Label, Element, HexLabelText);
    Listen("text");
}

void THexBox::Take(THexMoment moment)
{
    TChooserState& state = chooser_.State();
    if (const auto color = HexDefines(web::ToString(Element["value"]), moment, state.Color())) {
        state.DefineColor(*color);
        chooser_.ShowState();
    }
}

int THexBox::HandleEvent(web::TEvent event, int detail, int modifiers)
{
    switch (event) {
    case web::TEvent::Edited:
        Take(THexMoment::Typing);
        return 0;
    case web::TEvent::Finished:
        Take(THexMoment::Finished);
        Show(chooser_.State().Color());
        return 0;
    case web::TEvent::PartKey:
        if (web::ToKey(detail) != TKey::Enter || !PartHearsKey(web::ToShiftState(modifiers)))
            return 0;
        Take(THexMoment::Finished);
        // Taken, Enter goes on to the form, which confirms; else the field
        // shows the color again, selected, and the dialog stays.
        if (HexEnterConfirms(web::ToString(Element["value"])))
            return 0;
        Show(chooser_.State().Color());
        Element.call<void>("select");
        return 1;
    default:
        return 0;
    }
}

void THexBox::Show(TColor rgb)
{
    if (HexShowsColorAgain(web::ToString(Element["value"]), HasFocus(Element), rgb))
        Element.set("value", web::ToVal(colorvalue::ColorToWebHex(rgb)));
}

void THexBox::Focus()
{
    Element.call<void>("focus");
    Element.call<void>("select");
}

TDefinePart::TDefinePart(TWebChooser& chooser)
    : field_(chooser, TPlane::HueSat)
    , bar_(chooser, TPlane::Luminance)
    , hex_(chooser)
    , add_(AddCustomColorText, "vcl-add", [&chooser] {
        chooser.State().AddCustomColor();
        chooser.ShowState();
    })
{
    val planes = Make("div", "vcl-planes");
    planes.call<void>("append", field_.Element, bar_.Element);

    // Its caption names the preview.
    val caption = Make("div", "vcl-preview-caption");
    caption.set("id", val("vcl-preview-caption"));
    caption.set("textContent", web::ToVal(PreviewText));
    preview_.set("id", val("vcl-preview"));
    preview_.call<void>("setAttribute", val("role"), val("img"));
    preview_.call<void>("setAttribute", val("aria-labelledby"), val("vcl-preview-caption"));

    // Three rows of boxes, hue, saturation, luminance beside red, green,
    // blue, right of the preview; "Hex:" under them.
    val grid = Make("div", "vcl-define-grid");
    grid.call<void>("append", preview_, caption);
    for (int b = 0; b < ColorBoxCount; ++b) {
        auto& box = *boxes_.emplace_back(std::make_unique<TNumberBox>(chooser, TColorBox(b)));
        const int row = b % 3 + 1, column = 2 + b / 3 * 2;
        box.Label["style"].set("gridArea", val(std::to_string(row) + " / " + std::to_string(column)));
        box.Element["style"].set("gridArea", val(std::to_string(row) + " / " + std::to_string(column + 1)));
        grid.call<void>("append", box.Label, box.Element);
    }
    grid.call<void>("append", hex_.Label, hex_.Element);
    Element.call<void>("append", planes, grid, add_.Element);
}

void TDefinePart::Show(const TChooserState& state)
{
    field_.Show(state);
    bar_.Show(state);
    preview_["style"].set("backgroundColor", val(web::CssColor(state.Color())));
    preview_.call<void>("setAttribute", val("aria-description"), web::ToVal(ColorName(state.Color())));
    for (const auto& box : boxes_)
        box->Show(state);
    hex_.Show(state.Color());
}

} // namespace

bool ShowColorChooser(TChooserRequest& request)
{
    TWebChooser chooser(request);
    if (!chooser.Execute())
        return false;
    request.Color = chooser.State().Color();
    request.Slots = chooser.State().CustomColors();
    return true;
}

} // namespace vcl
