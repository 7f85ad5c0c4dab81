// The color chooser's rules without any window: the keys in the wells and
// where the mark goes, where "Farben hinzufügen" puts a color, the field's
// and the bar's keys, scales and pixels, and the color as the user gives it.
#include "private/ChooserFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vcl;
using colorvalue::RGB;
using colorvalue::TColor;
using colorvalue::THsl;

constexpr auto Basic = TWellGroup::Basic;
constexpr auto Custom = TWellGroup::Custom;

// TColor holds red in its lowest byte and blue in the third, and so do the custom slots: 0x563412
// below is red 0x12, green 0x34, blue 0x56.
constexpr TColor Red = RGB(255, 0, 0), Green = RGB(0, 255, 0), White = RGB(255, 255, 255);

// Opened on a color, with custom colors in slots B (magenta), C and E (red).
TChooserState Opened(TColor preset)
{
    colorvalue::CustomColorSlots slots;
    slots.fill(colorvalue::UnsetCustomColor);
    slots[1] = 0xFF00FF;
    slots[2] = 0x563412;
    // Red is also basic well 8, so this slot lets a test see which group gets the mark when both
    // hold the color.
    slots[4] = static_cast<std::uint32_t>(Red);
    TChooserState state;
    state.Open(preset, slots);
    return state;
}

std::string Name(THsl h)
{
    return std::to_string(h.Hue) + "," + std::to_string(h.Sat) + "," + std::to_string(h.Lum);
}

// The marked well's index in each group, or -1 where none is marked. No row below expects a mark
// in both groups at once.
struct Marks {
    int basic;
    int custom;
};

void ExpectMarks(const TChooserState& state, Marks marks, const std::string& name)
{
    EXPECT_EQ(state.Marked(Basic), marks.basic) << name;
    EXPECT_EQ(state.Marked(Custom), marks.custom) << name;
}

// From black, the first well of the last basic row, which is marked.
TEST(Wells, KeysMoveTheKeyboardAndChoose)
{
    using enum TKey;
    // The basic wells are six rows of eight, so Up and Down change the index by 8 and Left and
    // Right by 1, without wrapping. Black is well 40: Up and Right lead to 32 and 33, eight Rights
    // after an Up stop at 39, and six Ups stop at 0. In the custom group the keyboard starts at 0,
    // so Down, Down, Right gives 8, 8, 9; that slot is unset and is chosen as white.
    const struct {
        std::string name;
        TWellGroup group;
        std::vector<TKey> keys;
        int cursor;
        Marks marks;
        TColor color;
    } cases[] = {
        {"the keyboard starts on the mark", Basic, {}, 40, {40, -1}, 0},
        {"an arrow moves the keyboard, not the mark", Basic, {Up}, 32, {40, -1}, 0},
        {"Space chooses", Basic, {Up, Right, Space}, 33, {33, -1}, RGB(0x80, 0x40, 0x00)},
        {"Enter after the arrows chooses", Basic, {Up, Up, Enter}, 24, {24, -1}, RGB(0x80, 0x00, 0x00)},
        {"Enter alone chooses nothing", Basic, {Enter}, 40, {40, -1}, 0},
        {"arrows stop at the edges", Basic, {Left, Down, Right}, 41, {40, -1}, 0},
        {"Right stops at a row's end", Basic, {Up, Right, Right, Right, Right, Right, Right, Right, Right}, 39, {40, -1}, 0},
        {"Up stops at the top", Basic, {Up, Up, Up, Up, Up, Up}, 0, {40, -1}, 0},
        {"other keys do nothing", Basic, {Escape, Tab, PageUp, Other}, 40, {40, -1}, 0},
        {"the custom wells are two rows", Custom, {Down, Down, Right, Space}, 9, {-1, 9}, White},
        {"a custom well chosen", Custom, {Right, Space}, 1, {-1, 1}, RGB(255, 0, 255)},
    };
    for (const auto& c : cases) {
        TChooserState state = Opened(0);
        // Enter is answered with false even where it has just chosen a well, so that it can go on
        // to the dialog. The arrows and Space are answered with true, also at an edge where
        // nothing moves.
        for (TKey key : c.keys)
            EXPECT_EQ(state.WellKey(c.group, key), key == Left || key == Right || key == Up || key == Down || key == Space)
                << c.name;
        EXPECT_EQ(state.Cursor(c.group), c.cursor) << c.name;
        ExpectMarks(state, c.marks, c.name);
        EXPECT_EQ(state.Color(), c.color) << c.name;
        EXPECT_EQ(state.Hsl(), colorvalue::ColorToHsl(c.color)) << c.name;
    }
}

// Opening on a color marks its well, a basic one before a custom one; a
// color defined any other way marks none, even one that a well shows.
TEST(Wells, TheMarkFollowsAChosenColorOnly)
{
    // Red is 0, 240, 120 in hue, saturation and luminance. The last two rows ask for what already
    // stands, the point 0, 240 and Up at saturation 240, so the color does not change and well 8
    // keeps its mark. Hue 80 with the same other parts is green, which well 18 shows, yet defining
    // it marks nothing. The acts are plain function pointers, so their lambdas must not capture.
    const struct {
        std::string name;
        TColor preset;
        void (*act)(TChooserState&);
        Marks marks;
    } cases[] = {
        {"a basic color", Green, nullptr, {18, -1}},
        {"a custom color", 0x563412, nullptr, {-1, 2}},
        {"basic and custom: the basic well", Red, nullptr, {8, -1}},
        {"neither", 0x123456, nullptr, {-1, -1}},
        {"a custom well clicked", Green, [](TChooserState& s) { s.ChooseWell(Custom, 4); }, {-1, 4}},
        {"then Enter in the basic wells after arrows before the click",
         Green,
         [](TChooserState& s) {
             // Up moves the basic keyboard from 18 to 10 and leaves Enter something to choose. The
             // click in the other group drops that, or Enter would choose well 10 and take the
             // mark away from custom well 4.
             s.WellKey(Basic, TKey::Up);
             s.ChooseWell(Custom, 4);
             s.WellKey(Basic, TKey::Enter);
         },
         {-1, 4}},
        {"defined by its numbers", 0x123456, [](TChooserState& s) { s.DefineColor(Red); }, {-1, -1}},
        {"defined by hue, saturation and luminance", Red, [](TChooserState& s) { s.DefineHsl({80, 240, 120}); }, {-1, -1}},
        {"picked on the field", Red, [](TChooserState& s) { s.DefinePlanePoint(TPlane::HueSat, {80, 240}); }, {-1, -1}},
        {"the point already shown", Red, [](TChooserState& s) { s.DefinePlanePoint(TPlane::HueSat, {0, 240}); }, {8, -1}},
        {"a key at the scale's end", Red, [](TChooserState& s) { s.PlaneKey(TPlane::HueSat, TKey::Up); }, {8, -1}},
    };
    for (const auto& c : cases) {
        TChooserState state = Opened(c.preset);
        if (c.act)
            c.act(state);
        ExpectMarks(state, c.marks, c.name);
    }
    // The keyboard goes along with a mark, and stays where it was without one.
    TChooserState state = Opened(Green);
    state.SetColor(0x123456);
    EXPECT_EQ(state.Cursor(Basic), 18);
}

TEST(CustomColors, AddingFillsTheSlotTheKeyboardIsOnThenMovesOn)
{
    TChooserState state = Opened(Red);
    EXPECT_EQ(state.WellColor(Custom, 0), White) << "an unset slot shows white";
    state.AddCustomColor();
    // The color goes into slot 0 although slot 4 already holds the same red: adding looks for no
    // duplicate.
    EXPECT_EQ(state.CustomColors()[0], 0x0000FFu);
    ExpectMarks(state, {-1, 0}, "the added well is marked");
    EXPECT_EQ(state.Cursor(Custom), 1);
    EXPECT_EQ(state.Color(), Red);

    // A clicked custom well is where the next one goes.
    state.ChooseWell(Custom, 5);
    // Choosing a basic well makes the color green but does not move the custom group's keyboard,
    // which stays at 5 and so decides the slot.
    state.ChooseWell(Basic, 18);
    state.AddCustomColor();
    EXPECT_EQ(state.CustomColors()[5], 0x00FF00u);
    EXPECT_EQ(state.Cursor(Custom), 6);

    // Round all 16 and on to the first again.
    for (int i = 0; i < 11; ++i)
        state.AddCustomColor();
    // From 6, ten additions fill slots 6 to 15 and the eleventh wraps round to slot 0, where green
    // replaces the red added first.
    EXPECT_EQ(state.Cursor(Custom), 1);
    EXPECT_EQ(state.CustomColors()[0], 0x00FF00u);

    // A slot's value is kept whole; its well shows the low 24 bits.
    TChooserState opened;
    colorvalue::CustomColorSlots slots;
    slots.fill(0x12345678);
    opened.Open(0, slots);
    opened.AddCustomColor();
    EXPECT_EQ(opened.CustomColors()[0], 0u);
    EXPECT_EQ(opened.CustomColors()[1], 0x12345678u);
    EXPECT_EQ(opened.WellColor(Custom, 1), 0x345678);
}

// Each key once from a point: whether the plane keeps it, and the color after it.
TEST(Planes, KeysStepWithinTheScales)
{
    using enum TKey;
    constexpr auto Field = TPlane::HueSat;
    constexpr auto Bar = TPlane::Luminance;
    // Hue runs from 0 to 239, saturation and luminance from 0 to 240. The arrows step by 1 and the
    // bar's page keys by 10, cut at the ends: 235 + 10 gives 240, and 5 - 10 gives 0. Hue does not
    // wrap, so Right at 239 stays there. A key that belongs to the plane is kept even when it can
    // move nothing, as Left at hue 0.
    const struct {
        TPlane plane;
        THsl from;
        TKey key;
        bool kept;
        THsl to;
    } cases[] = {
        {Field, {100, 100, 60}, Left, true, {99, 100, 60}},
        {Field, {100, 100, 60}, Right, true, {101, 100, 60}},
        {Field, {100, 100, 60}, Up, true, {100, 101, 60}},
        {Field, {100, 100, 60}, Down, true, {100, 99, 60}},
        {Field, {0, 100, 60}, Left, true, {0, 100, 60}},
        {Field, {239, 100, 60}, Right, true, {239, 100, 60}},
        {Field, {100, 240, 60}, Up, true, {100, 240, 60}},
        {Field, {100, 0, 60}, Down, true, {100, 0, 60}},
        {Field, {100, 100, 60}, PageUp, false, {100, 100, 60}},
        {Field, {100, 100, 60}, Space, false, {100, 100, 60}},
        {Bar, {100, 100, 60}, Up, true, {100, 100, 61}},
        {Bar, {100, 100, 60}, Down, true, {100, 100, 59}},
        {Bar, {100, 100, 60}, PageUp, true, {100, 100, 70}},
        {Bar, {100, 100, 60}, PageDown, true, {100, 100, 50}},
        {Bar, {100, 100, 235}, PageUp, true, {100, 100, 240}},
        {Bar, {100, 100, 5}, PageDown, true, {100, 100, 0}},
        {Bar, {100, 100, 60}, Left, false, {100, 100, 60}},
        {Bar, {100, 100, 60}, Right, false, {100, 100, 60}},
    };
    for (const auto& c : cases) {
        const std::string name = (c.plane == Field ? "field " : "bar ") + Name(c.from) + " key " + std::to_string(int(c.key));
        TChooserState state;
        // Set by its parts and not by a color: a gray such as {100, 0, 60} would lose its hue on
        // the way through the channels.
        state.DefineHsl(c.from);
        EXPECT_EQ(PlaneKeeps(c.plane, c.key), c.kept) << name;
        EXPECT_EQ(state.PlaneKey(c.plane, c.key), c.kept) << name;
        EXPECT_EQ(state.Hsl(), c.to) << name;
        EXPECT_EQ(state.Color(), colorvalue::HslToColor(c.to)) << name;
    }
}

// What the user gives stays as given: a gray keeps the hue it was given,
// and a point off the scales is taken at their ends.
TEST(Planes, PicksKeepTheOtherPartAndStayOnTheScales)
{
    TChooserState state;
    state.DefineHsl({40, 0, 120});
    EXPECT_EQ(state.Hsl(), (THsl{40, 0, 120}));
    // Luminance 120 of 240 is 127.5 of 255, which rounds to 128.
    EXPECT_EQ(state.Color(), RGB(128, 128, 128));
    state.DefinePlanePoint(TPlane::Luminance, {5, 180});
    // The point's first part, 5, is ignored here, because the bar defines luminance alone.
    EXPECT_EQ(state.Hsl(), (THsl{40, 0, 180}));
    state.DefinePlanePoint(TPlane::HueSat, {300, 250});
    // The field leaves luminance at 180 and cuts 300 to 239 and 250 to 240.
    EXPECT_EQ(state.Hsl(), (THsl{239, 240, 180}));
    state.DefinePlanePoint(TPlane::HueSat, {-1, -1});
    EXPECT_EQ(state.Hsl(), (THsl{0, 0, 180}));
    state.DefineHsl({-5, 300, 241});
    EXPECT_EQ(state.Hsl(), (THsl{0, 240, 240}));
    // A color defined by its channels has the hue read from it.
    state.DefineColor(RGB(128, 128, 128));
    // A gray has no hue of its own, and reading one gives 160, not the 0 that stood before. Its
    // 128 of 255 is about 120.47 of 240, read as 120.
    EXPECT_EQ(state.Hsl(), (THsl{160, 0, 120}));
}

// The field spans 200 x 190 pixels, the bar 14 x 190: the scales' ends lie
// on the first and last pixels, the top of each up at the top.
TEST(Planes, PixelsAndPoints)
{
    constexpr TSize Field{200, 190}, Bar{14, 190};
    // The last pixel, not the span, is the far end of a scale. On the field, x 66 is 66 * 239 /
    // 199 = 79.3, so hue 79; on the bar, y 94 is (189 - 94) * 240 / 189 = 120.6, so luminance 121.
    // A point on the bar has 0 as its first part whatever its x.
    const struct {
        std::string name;
        TPlane plane;
        TSize span;
        TPoint at;
        TPlanePoint point;
        TColor painted;
    } cases[] = {
        {"field, top left: red", TPlane::HueSat, Field, {0, 0}, {0, 240}, Red},
        {"field, top right: just below red", TPlane::HueSat, Field, {199, 0}, {239, 240}, RGB(255, 0, 6)},
        {"field, bottom: gray", TPlane::HueSat, Field, {100, 189}, {120, 0}, RGB(128, 128, 128)},
        {"field, a third across: green", TPlane::HueSat, Field, {66, 0}, {79, 240}, RGB(6, 255, 0)},
        {"field, beyond its edges", TPlane::HueSat, Field, {-3, 400}, {0, 0}, RGB(128, 128, 128)},
        {"bar, top: white", TPlane::Luminance, Bar, {0, 0}, {0, 240}, White},
        {"bar, bottom: black", TPlane::Luminance, Bar, {13, 189}, {0, 0}, 0},
        {"bar, the middle in the shown hue", TPlane::Luminance, Bar, {7, 94}, {0, 121}, RGB(2, 2, 255)},
    };
    // The bar takes its hue and saturation from this color. Its luminance of 30 must not darken
    // the field, which is painted at luminance 120 and so shows full red at the top left.
    const THsl shown{160, 240, 30};
    for (const auto& c : cases) {
        EXPECT_EQ(PlanePointAt(c.plane, c.at, c.span), c.point) << c.name;
        EXPECT_EQ(PlaneColorAt(c.plane, shown, c.at, c.span), c.painted) << c.name;
    }
    EXPECT_EQ(PlaneMarkAt(TPlane::HueSat, {0, 240}, Field), (TPoint{0, 0}));
    EXPECT_EQ(PlaneMarkAt(TPlane::HueSat, {239, 0}, Field), (TPoint{199, 189}));
    // Luminance 120 lies 94.5 pixels down and is marked at 95. On 190 pixels some of the 241
    // values must share one, which is why the round trip below starts at a span of 241.
    EXPECT_EQ(PlaneMarkAt(TPlane::Luminance, {0, 120}, Bar), (TPoint{0, 95}));

    // With a pixel or more for each step, every value's mark reads back as it.
    for (int span : {241, 480})
        for (int value = 0; value <= 240; ++value)
            EXPECT_EQ(ScaleAt(ScaleOffset(value, span, 240), span, 240), value) << span;
}

TEST(Wells, WhereEachWellStands)
{
    // Cells are 24 x 20 pixels, eight to a row: (191, 119) is column 7 of row 5, so 5 * 8 + 7 =
    // 47. One pixel further right is no well, and not the first of the next row.
    const struct {
        TWellGroup group;
        TPoint at;
        int well;
    } cases[] = {
        {Basic, {0, 0}, 0},     {Basic, {23, 19}, 0},   {Basic, {24, 0}, 1},    {Basic, {0, 20}, 8},
        {Basic, {191, 119}, 47}, {Basic, {192, 0}, -1}, {Basic, {0, 120}, -1},  {Basic, {-1, 5}, -1},
        {Custom, {191, 39}, 15}, {Custom, {0, 40}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WellAt(c.group, c.at), c.well) << c.at.X << "," << c.at.Y;
    // Well 9 is column 1 of row 1, so its cell starts at (24, 20). The rectangles give left, top,
    // right and bottom: the well is 17 x 13 pixels, and the mark lies two pixels inside the cell
    // on each side.
    const TWellFace face = WellFace(9);
    EXPECT_EQ(face.Cell, (TRect{24, 20, 48, 40}));
    EXPECT_EQ(face.Well, (TRect{27, 23, 44, 36}));
    EXPECT_EQ(face.Mark, (TRect{26, 22, 46, 38}));
    EXPECT_EQ(WellGridSize(Custom), (TSize{192, 40}));
}

} // namespace

// A number typed into a box changes that part within its scale; the other
// two of its kind stay as shown, so a gray keeps the hue it was given.
TEST(NumberBoxes, ABoxChangesItsPartOnly)
{
    // Each row starts from hue 40, saturation 0, luminance 120, a gray with 128 in each channel. A
    // channel's box makes a new color, and hue, saturation and luminance are then read from it:
    // red 255 gives 255, 128, 128, so the hue becomes 0, the saturation 240, and the luminance
    // (255 + 128) / 2 of 255, which is 180 of 240.
    const struct {
        TColorBox box;
        int value;
        THsl hsl;
        TColor rgb;
    } cases[] = {
        {TColorBox::Hue, 80, {80, 0, 120}, RGB(128, 128, 128)},
        {TColorBox::Sat, 240, {40, 240, 120}, RGB(255, 255, 0)},
        {TColorBox::Lum, 300, {40, 0, 240}, White},
        {TColorBox::Hue, 240, {239, 0, 120}, RGB(128, 128, 128)},
        {TColorBox::Red, 255, {0, 240, 180}, RGB(255, 128, 128)},
        {TColorBox::Green, -3, {200, 240, 60}, RGB(128, 0, 128)},
        {TColorBox::Blue, 999, {160, 240, 180}, RGB(128, 128, 255)},
    };
    for (const auto& c : cases) {
        const std::string name = "box " + std::to_string(int(c.box)) + " = " + std::to_string(c.value);
        TChooserState state;
        state.DefineHsl({40, 0, 120});
        state.DefineBox(c.box, c.value);
        EXPECT_EQ(state.Color(), c.rgb) << name;
        // Expected from the box's own Max, as the scales differ in length: hue 240 reads back as
        // 239, luminance 300 as 240 and blue 999 as 255.
        EXPECT_EQ(state.BoxValue(c.box), std::clamp(c.value, 0, ColorBoxes[std::size_t(c.box)].Max)) << name;
        EXPECT_EQ(state.Hsl(), c.hsl) << name;
    }
}

namespace {

// A platform for the common flow: each primitive writes down what a person
// would see, and each act reported as a part reports it.
class TFakeChooser : public TChooserFlow {
public:
    // The state is opened before ShowState, which has to show it. Virtual calls made from this
    // body reach the overrides below, and the fields they write to are initialised by then.
    TFakeChooser()
    {
        colorvalue::CustomColorSlots slots;
        slots.fill(colorvalue::UnsetCustomColor);
        State().Open(clBlackColor, slots);
        ShowState();
    }

    std::array<std::u16string, ColorBoxCount> boxes;
    std::u16string hex;
    bool hexSelected = false;
    // Where the keyboard is: "wells", "box", "hex" or "field". It does not tell which box.
    std::string focus = "wells";
    bool built = false;
    bool defineButtonEnabled = true;
    // Empty while the chooser is open, then true for confirmed and false for cancelled.
    std::optional<bool> closed;

    // As typed: the keyboard in the box or in "Hex:", then its new text.
    void Type(TColorBox box, std::u16string text)
    {
        // BoxTyped is given no text, so the new text must be in place before the call, for the
        // flow to read it through BoxText.
        focus = "box";
        boxes[std::size_t(box)] = std::move(text);
        BoxTyped(box);
    }
    void TypeHex(std::u16string text)
    {
        // Set before HexTyped, so that HexFocused already answers true. Text typed there keeps its
        // form, as "c0ffee" does in the rows below.
        focus = "hex";
        hex = std::move(text);
        hexSelected = false;
        HexTyped();
    }

private:
    static constexpr TColor clBlackColor = 0;

    // Drawing the wells and planes is not recorded; the rows check the state behind them instead.
    void ShowWells(const TChooserState&) override {}
    void BuildDefinePart() override
    {
        EXPECT_FALSE(built) << "the defining part is built once";
        built = true;
    }
    void ShowPlanes(const TChooserState&) override {}
    std::u16string BoxText(TColorBox box) const override { return boxes[std::size_t(box)]; }
    void ShowBox(TColorBox box, int value) override { boxes[std::size_t(box)] = colorvalue::IntToStr(value); }
    std::u16string HexText() const override { return hex; }
    bool HexFocused() const override { return focus == "hex"; }
    void SetHexText(std::u16string_view text) override
    {
        hex = text;
        // New text drops the selection, so a flow that selected first and set the text afterwards
        // would fail the rows that expect hexSelected.
        hexSelected = false;
    }
    void SelectHex() override { hexSelected = true; }
    void FocusDefineField() override { focus = "field"; }
    void FocusHex() override { focus = "hex"; }
    void DisableDefineButton() override { defineButtonEnabled = false; }
    void Close(bool confirmed) override
    {
        EXPECT_FALSE(closed.has_value()) << "the chooser closes once";
        closed = confirmed;
    }
};

// Turns each UTF-16 unit into one char, which fits the ASCII digits and signs compared here and
// gives a failure message readable text.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

constexpr TShiftState Plain{}, WithShift{.Shift = true}, WithCtrl{.Ctrl = true}, WithAlt{.Alt = true};
constexpr auto LumBox = TColorBox::Lum, RedBox = TColorBox::Red;

} // namespace

// Each of the user's acts, as a platform's part reports it, from a chooser
// opened on black: what the chooser's color is then, what "Hex:" and a box
// show, where the keyboard is, whether the last key stayed in its part, and
// whether the chooser closed.
TEST(ChooserFlow, EachActAsAPartReportsIt)
{
    using enum TKey;
    // For kept and closed, a value left out is still compared: nullopt means that the row reports
    // no key's answer and that the chooser must still be open. A null hex, focus or lumBox is not
    // compared, and hexSelected counts just where hex is given.
    const struct {
        const char* name;
        // The acts; the last key's answer, when the row is about a key.
        std::optional<bool> (*acts)(TFakeChooser&);
        TColor color;
        std::optional<bool> kept = std::nullopt;
        std::optional<bool> closed = std::nullopt;
        const char16_t* hex = nullptr;
        bool hexSelected = false;
        const char* focus = nullptr;
        // Catches a typed text that is left standing: 999 must turn into 240 in the box even when
        // the luminance was 240 already and the color did not change.
        const char16_t* lumBox = nullptr;
    } rows[] = {
        // The wells: the third well of the second row (cells 24 x 20).
        {"a well clicked", [](TFakeChooser& c) { return c.WellClicked(Basic, {3 * 24 + 5, 20 + 5}), std::optional<bool>{}; },
         RGB(0x00, 0xFF, 0x40)},
        {"a click right of the wells", [](TFakeChooser& c) { return c.WellClicked(Basic, {8 * 24 + 1, 5}), std::optional<bool>{}; },
         0},
        // Black is the first well of the last row; Up reaches 0x400000, Right then 0x804000.
        {"Shift and Ctrl change nothing about a well's key",
         [](TFakeChooser& c) {
             c.WellKey(Basic, Up, WithShift);
             c.WellKey(Basic, Right, WithCtrl);
             return std::optional{c.WellKey(Basic, Space, WithCtrl)};
         },
         RGB(0x80, 0x40, 0x00), true},
        {"with Alt a well's key is the dialog's",
         [](TFakeChooser& c) {
             // Up with Alt is not taken, so Right goes from 40 to 41; Space with Alt then chooses
             // nothing there, and the color stays black.
             c.WellKey(Basic, Up, WithAlt);
             c.WellKey(Basic, Right, WithCtrl);
             return std::optional{c.WellKey(Basic, Space, WithAlt)};
         },
         0, false},
        {"Enter after the arrows chooses, then goes on and confirms",
         [](TFakeChooser& c) {
             c.WellKey(Basic, Up, Plain);
             // The answer false hands the key on, which the call to ChooserKey then plays out; its
             // last argument says that the keyboard is not on a button. The well is chosen before
             // the chooser closes, so the confirmed color is the new one.
             const bool kept = c.WellKey(Basic, Enter, Plain);
             c.ChooserKey(Enter, Plain, false);
             return std::optional{kept};
         },
         RGB(0x40, 0x00, 0x00), false, true},
        // The defining part.
        {"Expand: the field has the keyboard", [](TFakeChooser& c) { return c.Expand(), std::optional<bool>{}; }, 0,
         std::nullopt, std::nullopt, u"#000000", false, "field", u"0"},
        {"a press on the field's top left at middle luminance",
         [](TFakeChooser& c) {
             c.Expand();
             // Black has luminance 0, at which each point of the field gives black again. With 120
             // set first, the press at hue 0 and saturation 240 gives red.
             c.Type(LumBox, u"120");
             c.PlanePressed(TPlane::HueSat, {0, 0});
             return std::optional<bool>{};
         },
         RGB(255, 0, 0), std::nullopt, std::nullopt, u"#FF0000", false, "box", u"120"},
        {"a plane's key with Alt is the dialog's",
         [](TFakeChooser& c) { return c.Expand(), std::optional{c.PlaneKey(TPlane::Luminance, Up, WithAlt)}; }, 0, false},
        {"a plane's key with Ctrl steps",
         [](TFakeChooser& c) { return c.Expand(), std::optional{c.PlaneKey(TPlane::Luminance, PageUp, WithCtrl)}; },
         RGB(11, 11, 11), true, std::nullopt, u"#0B0B0B", false, "field", u"10"},
        {"a number past the scale: the top, shown in the box",
         [](TFakeChooser& c) { return c.Expand(), c.Type(LumBox, u"999"), std::optional<bool>{}; }, White, std::nullopt,
         std::nullopt, u"#FFFFFF", false, "box", u"240"},
        {"past the scale where the top stands already",
         [](TFakeChooser& c) { return c.Expand(), c.Type(LumBox, u"240"), c.Type(LumBox, u"999"), std::optional<bool>{}; }, White,
         std::nullopt, std::nullopt, u"#FFFFFF", false, "box", u"240"},
        {"an emptied box defines nothing; left, it shows the number again",
         [](TFakeChooser& c) {
             c.Expand();
             c.Type(RedBox, u"");
             c.BoxLeft(RedBox);
             return std::optional<bool>{};
         },
         0, std::nullopt, std::nullopt, u"#000000", false, "box", u"0"},
        {"a box follows what another defines", [](TFakeChooser& c) { return c.Expand(), c.Type(RedBox, u"255"), std::optional<bool>{}; },
         RGB(255, 0, 0), std::nullopt, std::nullopt, u"#FF0000", false, "box", u"120"},
        // "Hex:".
        {"Hex: six digits as typed, the text as it stands",
         [](TFakeChooser& c) { return c.Expand(), c.TypeHex(u"c0ffee"), std::optional<bool>{}; }, RGB(0xC0, 0xFF, 0xEE),
         std::nullopt, std::nullopt, u"c0ffee", false, "hex"},
        {"Hex: three digits once left, shown in full",
         [](TFakeChooser& c) {
             c.Expand();
             c.TypeHex(u"#123");
             // The keyboard moves away before HexLeft is called, so that HexFocused answers false
             // by then. Each of the three digits is doubled: #123 becomes #112233.
             c.focus = "field";
             c.HexLeft();
             return std::optional<bool>{};
         },
         RGB(0x11, 0x22, 0x33), std::nullopt, std::nullopt, u"#112233", false, "field"},
        {"Hex: Enter on no color stays, showing the color again, selected",
         [](TFakeChooser& c) { return c.Expand(), c.TypeHex(u"#12345"), std::optional{c.HexEnter(Plain)}; }, 0, true,
         std::nullopt, u"#000000", true, "hex"},
        {"Hex: Enter on a color takes it and goes on to confirm",
         [](TFakeChooser& c) {
             c.Expand();
             c.TypeHex(u"#F00");
             // Typing three digits defines nothing yet, as they may be the start of six. Enter
             // takes them as FF0000 and answers false, so that the same key goes on to confirm.
             const bool kept = c.HexEnter(Plain);
             c.ChooserKey(Enter, Plain, false);
             return std::optional{kept};
         },
         RGB(255, 0, 0), false, true},
        {"Hex: Alt+Enter is the dialog's, and does nothing",
         [](TFakeChooser& c) {
             c.Expand();
             c.TypeHex(u"#F00");
             // Here the three digits are not taken: the color is still black, the text stands as
             // typed and the chooser stays open.
             const bool kept = c.HexEnter(WithAlt);
             c.ChooserKey(Enter, WithAlt, false);
             return std::optional{kept};
         },
         0, false, std::nullopt, u"#F00", false, "hex"},
        {"Hex: a half-typed text stays while an act changes no color",
         [](TFakeChooser& c) {
             c.Expand();
             c.TypeHex(u"#12");
             // Adding black to a custom slot and moving the keyboard with Up both leave the color
             // black, so nothing writes over the unfinished text.
             c.AddCustomColor();
             c.WellKey(Basic, Up, Plain);
             return std::optional<bool>{};
         },
         0, std::nullopt, std::nullopt, u"#12", false, "hex"},
        {"a color from the screen: defined, Hex: has the keyboard and all of it selected",
         [](TFakeChooser& c) { return c.TakePicked(RGB(0x12, 0x34, 0x56)), std::optional<bool>{}; }, RGB(0x12, 0x34, 0x56),
         std::nullopt, std::nullopt, u"#123456", true, "hex"},
        // Closing.
        {"OK", [](TFakeChooser& c) { return c.Ok(), std::optional<bool>{}; }, 0, std::nullopt, true},
        {"Abbrechen", [](TFakeChooser& c) { return c.Cancel(), std::optional<bool>{}; }, 0, std::nullopt, false},
        {"Escape cancels", [](TFakeChooser& c) { return std::optional{c.ChooserKey(Escape, Plain, false)}; }, 0, true, false},
        {"Escape with Shift does nothing, and is kept from the platform's own cancel",
         [](TFakeChooser& c) { return std::optional{c.ChooserKey(Escape, WithShift, false)}; }, 0, true},
        {"Enter with Ctrl does nothing", [](TFakeChooser& c) { return std::optional{c.ChooserKey(Enter, WithCtrl, false)}; }, 0,
         false},
        {"Enter on a button is the button's", [](TFakeChooser& c) { return std::optional{c.ChooserKey(Enter, Plain, true)}; },
         0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new chooser for each row, opened on black with the custom slots unset, so that no row
        // depends on the one before.
        TFakeChooser chooser;
        const std::optional<bool> kept = r.acts(chooser);
        EXPECT_EQ(chooser.State().Color(), r.color);
        EXPECT_EQ(kept, r.kept);
        EXPECT_EQ(chooser.closed, r.closed);
        if (r.hex) {
            EXPECT_EQ(Narrow(chooser.hex), Narrow(r.hex));
            EXPECT_EQ(chooser.hexSelected, r.hexSelected);
        }
        if (r.focus) {
            EXPECT_EQ(chooser.focus, r.focus);
        }
        if (r.lumBox) {
            EXPECT_EQ(Narrow(chooser.boxes[std::size_t(LumBox)]), Narrow(r.lumBox));
        }
        // Holds for each row, whether it expands the chooser or not: the button is disabled
        // exactly when the defining part has been built.
        EXPECT_EQ(chooser.built, !chooser.defineButtonEnabled);
    }
}
