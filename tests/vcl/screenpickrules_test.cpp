// The pick's rules, as every platform's loupe applies them: which acts end a
// pick and how, the arrows' steps, and where the loupe stands.
#include "private/LoupePick.h"
#include "private/PickRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

using namespace vcl;
using Response = TPickActs::Response;
using colorvalue::TColor;

namespace {

// A release carries a code and no TKey, so a case must release a key with the code it was pressed
// with. For these tests it matters only that the codes differ from each other.
constexpr std::uint32_t EnterCode = 36, EscapeCode = 9, OtherCode = 50, F4Code = 70;

// A key press as a platform reports it. The time lets the rules recognise a repeat that arrives as
// a release and a press of the same moment; the flag serves platforms that mark repeats
// themselves.
struct KeyDown {
    TKey key;
    std::uint32_t code;
    std::uint64_t time;
    bool repeat = false;
    TShiftState shift{};
};
// Names the key by its code alone, so the rules must remember which code began the ending act.
struct KeyUp {
    std::uint32_t code;
    std::uint64_t time;
    bool repeat = false;
    // Set when the key is reported as released although it is still held, as happens during
    // auto-repeat; such a release must not end the pick.
    bool stillDown = false;
};
struct ButtonDown {
    TMouseButton button;
    // The second press of a double click belongs to an earlier click, so it must not begin a new
    // act.
    bool secondOfDoubleClick = false;
};
struct ButtonUp {
    TMouseButton button;
};
using Act = std::variant<KeyDown, KeyUp, ButtonDown, ButtonUp>;

// One act with the answer it must get at that very moment. The answer depends on the steps before
// it, so steps cannot be reordered freely.
struct Step {
    Act act;
    Response response;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
    bool takes; // once ended
};

// Feeds one act to the rules and returns their answer. The visitor holds a reference, so the state
// in acts carries over from step to step.
Response Apply(TPickActs& acts, const Act& act)
{
    struct {
        TPickActs& acts;
        Response operator()(const KeyDown& a) { return acts.KeyPressed(a.key, a.code, a.time, a.repeat, a.shift); }
        Response operator()(const KeyUp& a) { return acts.KeyReleased(a.code, a.time, a.repeat, a.stillDown); }
        Response operator()(const ButtonDown& a) { return acts.ButtonPressed(a.button, a.secondOfDoubleClick); }
        Response operator()(const ButtonUp& a) { return acts.ButtonReleased(a.button); }
    } visit{acts};
    // std::visit needs an overload for every alternative of Act: a new kind of act without one
    // does not compile.
    return std::visit(visit, act);
}

// Each case is one pick from its start to its End. Traced for the ending key's repeats: Enter at
// 10 begins the act; the release at 300 says the key is still down, the press at 300 comes at the
// same moment, and the release at 330 is marked as a repeat, so all three give None. Releases of
// another key or button give None too, and the plain release at 400 ends the pick. A shared moment
// counts only for the same key: after Enter's release at 60, Escape pressed at 60 does begin.
const Case Cases[] = {
    {"Enter takes once released",
     {{KeyDown{TKey::Enter, EnterCode, 10}, Response::Begin}, {KeyUp{EnterCode, 20}, Response::End}},
     true},
    {"Escape cancels once released",
     {{KeyDown{TKey::Escape, EscapeCode, 10}, Response::Begin}, {KeyUp{EscapeCode, 20}, Response::End}},
     false},
    {"a left click takes", {{ButtonDown{TMouseButton::Left}, Response::Begin}, {ButtonUp{TMouseButton::Left}, Response::End}}, true},
    {"a right click cancels",
     {{ButtonDown{TMouseButton::Right}, Response::Begin}, {ButtonUp{TMouseButton::Right}, Response::End}},
     false},
    {"arrows move, held or not",
     {{KeyDown{TKey::Up, 111, 5}, Response::Move},
      {KeyDown{TKey::Up, 111, 6, true}, Response::Move},
      {KeyDown{TKey::Left, 113, 7}, Response::Move},
      {KeyDown{TKey::Enter, EnterCode, 8}, Response::Begin},
      {KeyUp{EnterCode, 9}, Response::End}},
     true},
    {"a key held since before the pick: its repeats begin nothing",
     {{KeyDown{TKey::Enter, EnterCode, 10, true}, Response::None},
      {KeyUp{EnterCode, 10, true, true}, Response::None},
      {KeyDown{TKey::Enter, EnterCode, 40}, Response::Begin},
      {KeyUp{EnterCode, 50}, Response::End}},
     true},
    {"a repeat seen as a release and a press of one moment begins nothing",
     {{KeyUp{EnterCode, 30}, Response::None},
      {KeyDown{TKey::Enter, EnterCode, 30}, Response::None},
      {KeyUp{EnterCode, 60}, Response::None},
      {KeyDown{TKey::Escape, EscapeCode, 60}, Response::Begin},
      {KeyUp{EscapeCode, 70}, Response::End}},
     false},
    {"the ending key's repeats do not end the pick, its release does",
     {{KeyDown{TKey::Enter, EnterCode, 10}, Response::Begin},
      {KeyUp{EnterCode, 300, false, true}, Response::None},
      {KeyDown{TKey::Enter, EnterCode, 300}, Response::None},
      {KeyUp{EnterCode, 330, true}, Response::None},
      {KeyUp{OtherCode, 340}, Response::None},
      {ButtonUp{TMouseButton::Left}, Response::None},
      {KeyUp{EnterCode, 400}, Response::End}},
     true},
    {"the release of the click that started the pick ends nothing",
     {{ButtonUp{TMouseButton::Left}, Response::None},
      {ButtonDown{TMouseButton::Left}, Response::Begin},
      {ButtonUp{TMouseButton::Left}, Response::End}},
     true},
    {"the second half of a double click begins nothing",
     {{ButtonDown{TMouseButton::Left, true}, Response::None},
      {ButtonUp{TMouseButton::Left}, Response::None},
      {ButtonDown{TMouseButton::Right}, Response::Begin},
      {ButtonUp{TMouseButton::Right}, Response::End}},
     false},
    {"the middle button does nothing",
     {{ButtonDown{TMouseButton::Other}, Response::None},
      {ButtonUp{TMouseButton::Other}, Response::None},
      {ButtonDown{TMouseButton::Left}, Response::Begin},
      {ButtonUp{TMouseButton::Left}, Response::End}},
     true},
    {"once begun, the act is the pick's until it ends",
     {{ButtonDown{TMouseButton::Left}, Response::Begin},
      {KeyDown{TKey::Right, 114, 5}, Response::None},
      {KeyDown{TKey::Escape, EscapeCode, 6}, Response::None},
      {KeyUp{EscapeCode, 7}, Response::None},
      {ButtonDown{TMouseButton::Right}, Response::None},
      {ButtonUp{TMouseButton::Right}, Response::None},
      {ButtonUp{TMouseButton::Left}, Response::End},
      {ButtonDown{TMouseButton::Left}, Response::None},
      {KeyDown{TKey::Down, 116, 8}, Response::None}},
     true},
    {"Alt+F4 closes the pick at once, even while Enter is held to take",
     {{KeyDown{TKey::F4, F4Code, 5}, Response::None},
      {KeyDown{TKey::Enter, EnterCode, 6}, Response::Begin},
      {KeyDown{TKey::F4, F4Code, 7, false, {.Alt = true}}, Response::End},
      {KeyUp{EnterCode, 8}, Response::None},
      {ButtonDown{TMouseButton::Left}, Response::None}},
     false},
};

} // namespace

TEST(PickActs, OnlyDeliberateActsEndAPick)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // Fresh rules for each case, because begun and ended acts are remembered and would leak
        // into the next one.
        TPickActs acts;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // Counts from one, so a failure names the step as one would count it in the table.
            // EXPECT lets the later steps run after a mismatch.
            SCOPED_TRACE("step " + std::to_string(i + 1));
            EXPECT_EQ(Apply(acts, c.steps[i].act), c.steps[i].response);
        }
        // Asked only after the last step, so acts that follow the End are covered too: they must
        // not turn a cancelled pick into a taken one, or the reverse.
        EXPECT_EQ(acts.Takes(), c.takes);
    }
}

// The y axis points down, so Up is -1 and Down is +1.
TEST(PickActs, ArrowsMoveByOnePixel)
{
    EXPECT_EQ(ArrowStep(TKey::Left), (TPixelStep{-1, 0}));
    EXPECT_EQ(ArrowStep(TKey::Right), (TPixelStep{1, 0}));
    EXPECT_EQ(ArrowStep(TKey::Up), (TPixelStep{0, -1}));
    EXPECT_EQ(ArrowStep(TKey::Down), (TPixelStep{0, 1}));
    // Keys that are no arrows must yield the empty step, so they cannot shift the pointer.
    for (TKey key : {TKey::Enter, TKey::Escape, TKey::Other})
        EXPECT_EQ(ArrowStep(key), TPixelStep{});
}

// The comparison converts units, so it holds whatever unit the limit is declared in. The time-out
// message in EndsWithoutAColor states the same 60 seconds.
TEST(PickActs, IdleForAMinute) { EXPECT_EQ(PickIdleLimit, std::chrono::seconds(60)); }

// The refused pick names the input that another program holds.
TEST(PickNotes, NameTheHeldInput)
{
    // The whole sentence is compared, since it is what the user reads. The two notes differ only
    // in naming the mouse or the keyboard.
    EXPECT_EQ(PickRefusedNote(THeldInput::Pointer),
              u"Vom Bildschirm geht gerade nicht: Ein anderes Programm hält die Maus. Bitte später noch einmal versuchen.");
    EXPECT_EQ(PickRefusedNote(THeldInput::Keyboard), u"Vom Bildschirm geht gerade nicht: Ein anderes Programm hält "
                                                     u"die Tastatur. Bitte später noch einmal versuchen.");
}

// A started second counts as a whole one: 300 ms is reported as 1 and 1500 ms as 2, so the note
// does not claim 0 seconds. One second takes the singular "Sekunde", two the plural.
TEST(PickNotes, SayHowLongInWholeSeconds)
{
    using std::chrono::milliseconds;
    EXPECT_EQ(PickTimedOutNote(milliseconds(300)), u"Vom Bildschirm ist nach 1 Sekunde ohne Eingabe beendet worden.");
    EXPECT_EQ(PickTimedOutNote(milliseconds(1500)), u"Vom Bildschirm ist nach 2 Sekunden ohne Eingabe beendet worden.");
}

// The loupe is 137 x 157; it stands 24 pixels right of and below the pointer
// where the monitor has room.
TEST(LoupeBounds, BesideThePointerOnItsMonitor)
{
    constexpr TSize loupe{137, 157};
    // Monitors lie in one shared desktop: the second begins where the first ends, and one lies
    // left of the origin with negative coordinates. Right and bottom edges are exclusive, so x =
    // 1024 belongs to the second monitor.
    const TRect left{0, 0, 1024, 768}, right{1024, 0, 2048, 768}, negative{-1280, 0, 0, 1024}, tiny{0, 0, 200, 200};
    // Expected corners are spelled out as pointer, gap of 24 and loupe size. At x = 863 the loupe
    // ends at 863 + 24 + 137 = 1024 and just fits; at 864 it would end at 1025, so it flips to 864
    // - 24 - 137 = 703. Each axis flips by itself. On the 200 x 200 monitor neither side has room
    // (261 to the right, -61 to the left), so the loupe goes to the monitor's own corner.
    const struct {
        const char* name;
        TRect monitor;
        int x, y;
        int left, top;
    } rows[] = {
        {"room right and below", left, 500, 400, 524, 424},
        {"near the right edge: left of it", left, 1000, 400, 1000 - 24 - 137, 424},
        {"just fits on the right", left, 1024 - 24 - 137, 400, 1024 - 137, 424},
        {"one pixel short on the right", left, 1024 - 24 - 137 + 1, 400, 1024 - 24 - 137 + 1 - 24 - 137, 424},
        {"near the bottom: above it", left, 500, 760, 524, 760 - 24 - 157},
        {"bottom right corner", left, 1023, 767, 1023 - 24 - 137, 767 - 24 - 157},
        {"top left corner", left, 0, 0, 24, 24},
        {"second monitor, near its left edge: right of the pointer", right, 1029, 520, 1053, 544},
        {"second monitor, near its right edge", right, 2040, 100, 2040 - 24 - 137, 124},
        {"left of the origin, near its right edge", negative, -10, 500, -10 - 24 - 137, 524},
        {"left of the origin, near its left edge", negative, -1275, 500, -1275 + 24, 524},
        {"a monitor too small for either side", tiny, 100, 100, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The size must stay 137 x 157 in every row: the loupe is moved to fit and not cut.
        EXPECT_EQ(LoupeBounds(r.monitor, r.x, r.y, loupe), (TRect{r.left, r.top, r.left + 137, r.top + 157}));
    }
}

// The loupe's face at two zooms: the cells, the centre cell with its rings
// and the frame grow together, and the loupe around them.
TEST(LoupeFace, GrowsWithTheDpi)
{
    // At 96 dpi the frame is 1 wide and 15 cells of 9 follow, so the cells run from 1 to 136. The
    // centre cell starts after seven cells, at 1 + 63 = 64. The caption adds 20, the lower frame
    // 1, which makes 157. At 144 dpi the same sum is 2 + 15 * 14 = 212, then 30 and 2, which makes
    // 244.
    const struct {
        int dpi;
        TLoupeMetrics metrics;
        TLoupeFace face;
    } rows[] = {
        {96, {9, 1, 20, 11, {137, 157}}, {{1, 1, 136, 136}, {64, 64, 73, 73}, {1, 136, 136, 156}}},
        {144, {14, 2, 30, 17, {214, 244}}, {{2, 2, 212, 212}, {100, 100, 114, 114}, {2, 212, 212, 242}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dpi);
        const TLoupeMetrics m = LoupeMetricsAt(r.dpi);
        EXPECT_EQ(m, r.metrics);
        // Built from the computed metrics; its parts are compared one by one so that a failure
        // shows which part is off.
        const TLoupeFace face = LoupeFace(m);
        EXPECT_EQ(face.Cells, r.face.Cells);
        EXPECT_EQ(face.Centre, r.face.Centre);
        EXPECT_EQ(face.Caption, r.face.Caption);
    }
    // Ties the constant to the computed metrics, so that changing one without the other is
    // noticed.
    EXPECT_EQ(LoupeMetricsAt(96).Size, LoupeSize);
}

namespace {

// A platform for the common pick: a screen of 64 x 48 pixels whose every
// pixel differs, drawn on a canvas that keeps what each pixel was filled with.
class TFakePick : public TLoupePick {
public:
    static constexpr int ScreenWidth = 64, ScreenHeight = 48;
    // The largest values are 63 * 3 = 189 and 47 * 5 = 235. Both fit in a byte, so no two pixels
    // of this screen share a color and a wrong cell shows. A larger screen would need other
    // factors.
    static TColor ScreenAt(int x, int y) { return colorvalue::RGB(x * 3, y * 5, 200); }

    // The limit given to the base is the one the time-out note reports; no clock runs here, tests
    // call IdleOver themselves.
    explicit TFakePick(int dpi = 96) : TLoupePick(std::chrono::seconds(60)), dpi_(dpi) {}

    // Stands for the system's pointer: tests write it to move the mouse, and the pick writes it
    // through MovePointer.
    TPoint pointer{30, 20};
    // One color per pixel, row by row in the loupe's width; empty until Paint has run.
    std::vector<TColor> canvas;
    std::u16string caption;
    std::vector<std::string> calls; // the primitives that change state, in order
    // Counted apart from the calls, so that restarts do not disturb the order checked there.
    int idleRestarts = 0;
    // A list and not a single value, so that a pick which ended twice would show.
    std::vector<TPickOutcome> outcomes;

    // Both coordinates must lie within the loupe. At 96 dpi the pixel (0, 1) is at index 137, one
    // full row in.
    TColor At(int x, int y) const { return canvas[std::size_t(y * Metrics().Size.Width + x)]; }
    void Paint()
    {
        // Fills the canvas with a value that the painting must not use, so that a pixel left out
        // can be told from a painted one. The size is taken from the metrics, so Begin comes
        // first.
        canvas.assign(std::size_t(Metrics().Size.Width * Metrics().Size.Height), 0x7F000000);
        PaintLoupe();
    }

protected:
    // The same point fills both positions, and the monitor is the whole fake screen. The
    // constructor's dpi reaches the base class by this way alone.
    TPointer PointerNow() override { return {pointer, pointer, {0, 0, ScreenWidth, ScreenHeight}, dpi_}; }
    void ReadAround(TPoint p, TLoupeCells& cells) override
    {
        for (int y = 0; y < LoupeSide; ++y)
            for (int x = 0; x < LoupeSide; ++x) {
                // The cell at (LoupeRadius, LoupeRadius) is the point itself. With the pointer at
                // (0, 0) the cell (0, 0) stands for (-7, -7), which is beyond the screen.
                const int sx = p.X - LoupeRadius + x, sy = p.Y - LoupeRadius + y;
                cells[std::size_t(y * LoupeSide + x)] =
                    sx < 0 || sy < 0 || sx >= ScreenWidth || sy >= ScreenHeight ? BeyondScreen : ScreenAt(sx, sy);
            }
    }
    // Writes the point back, so the next PointerNow reports where the arrow key went.
    void MovePointer(TPoint p) override { pointer = p; }
    void RestartIdle(std::chrono::milliseconds) override { ++idleRestarts; }
    void ReleaseInput() override { calls.push_back("release"); }
    void FillRectangle(const TRect& r, TColor color) override
    {
        // Right and bottom are exclusive. at() throws if an index falls outside the canvas, so
        // painting past its end fails the test.
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                canvas.at(std::size_t(y * Metrics().Size.Width + x)) = color;
    }
    // Keeps the text but draws no pixels: the caption's area must therefore be covered by a filled
    // rectangle for the paint test to pass.
    void WriteText(const TRect&, std::u16string_view text, int, TColor) override { caption = text; }
    void ShowLoupe(const TRect&) override { calls.push_back("show"); }
    void HideLoupe() override { calls.push_back("hide"); }
    // Recorded among the calls as well, so that its place after the release and the hiding can be
    // checked.
    void Ended(const TPickOutcome& outcome) override
    {
        calls.push_back("ended");
        outcomes.push_back(outcome);
    }

private:
    int dpi_;
};

constexpr std::uint32_t Enter = 36, Escape = 9;

} // namespace

// Every pixel of the loupe is painted: the frame, the cells with the screen's
// pixels, the rings around the centre cell, the caption with its value.
TEST(LoupePick, PaintsTheWholeFace)
{
    // Two zooms, because cell size, ring width and frame width all differ between them.
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        TFakePick pick(dpi);
        // Begin reads the pointer and its monitor's dpi; the metrics and the cells painted next
        // depend on that.
        pick.Begin();
        pick.Paint();
        const TLoupeMetrics& m = pick.Metrics();
        const TLoupeFace face = LoupeFace(m);
        // ASSERT stops at the first bare pixel; otherwise a large gap would report thousands of
        // failures.
        for (TColor c : pick.canvas)
            ASSERT_NE(c, 0x7F000000) << "a pixel of the loupe left unpainted";
        // Opposite corners of the loupe belong to the frame, the caption's first pixel already to
        // its background.
        EXPECT_EQ(pick.At(0, 0), colorvalue::clInfoText);
        EXPECT_EQ(pick.At(m.Size.Width - 1, m.Size.Height - 1), colorvalue::clInfoText);
        EXPECT_EQ(pick.At(face.Caption.Left, face.Caption.Top), colorvalue::clInfoBk);
        // The centre cell is the pointer's pixel, whole; its rings are as wide as the frame.
        const TRect& c = face.Centre;
        for (int y = c.Top; y < c.Bottom; ++y)
            for (int x = c.Left; x < c.Right; ++x)
                ASSERT_EQ(pick.At(x, y), TFakePick::ScreenAt(30, 20));
        // The white ring lies at distances 1 to Ring from the centre cell, the black one at Ring +
        // 1 to 2 * Ring. At 96 dpi the cell starts at 64, so white is at 63 and black at 62.
        for (int i = 1; i <= m.Ring; ++i) {
            EXPECT_EQ(pick.At(c.Left - i, c.Top + 1), colorvalue::clWhite);
            EXPECT_EQ(pick.At(c.Right - 1 + i, c.Bottom - 1), colorvalue::clWhite);
            EXPECT_EQ(pick.At(c.Left - m.Ring - i, c.Top - m.Ring - i), colorvalue::clBlack);
            EXPECT_EQ(pick.At(c.Right - 1 + m.Ring + i, c.Bottom - 1 + m.Ring + i), colorvalue::clBlack);
        }
        // The first pixel past both rings shows the neighbouring cell again: at 96 dpi that is 61,
        // within the cell that spans 55 to 63. The rings cover part of the neighbours and leave
        // the rest visible.
        EXPECT_EQ(pick.At(c.Left - 2 * m.Ring - 1, c.Top), TFakePick::ScreenAt(30 - 1, 20));
        // The last column and row of cells, right and below the centre.
        EXPECT_EQ(pick.At(face.Cells.Right - 1, face.Cells.Bottom - 1), TFakePick::ScreenAt(30 + 7, 20 + 7));
        EXPECT_EQ(pick.caption, LoupeCaption(TFakePick::ScreenAt(30, 20)));
    }
}

// Beyond the screen a cell is hatched: two colors in it, unlike any pixel.
TEST(LoupePick, BeyondTheScreenLooksLikeNoPixel)
{
    TFakePick pick;
    // In the screen's corner, cells left of or above the centre have no pixel behind them.
    pick.pointer = {0, 0};
    pick.Begin();
    pick.Paint();
    const TLoupeFace face = LoupeFace(pick.Metrics());
    // Collects the colors found in one cell: a screen pixel gives one, the hatching two. LoupeZoom
    // is the cell size at 96 dpi, the fake's default.
    const auto cell = [&](int col, int row) {
        std::set<TColor> seen;
        for (int y = 0; y < LoupeZoom; ++y)
            for (int x = 0; x < LoupeZoom; ++x)
                seen.insert(pick.At(face.Cells.Left + col * LoupeZoom + x, face.Cells.Top + row * LoupeZoom + y));
        return seen;
    };
    // The sets are compared whole, so a third color, or a hatch that shows just one, fails.
    EXPECT_EQ(cell(0, 0), (std::set<TColor>{colorvalue::clInfoBk, colorvalue::clInfoText}));
    // This cell stands for (-1, 3): being outside in one direction is enough. Three rows below the
    // centre it is also clear of the rings.
    EXPECT_EQ(cell(LoupeRadius - 1, LoupeRadius + 3), (std::set<TColor>{colorvalue::clInfoBk, colorvalue::clInfoText}));
    EXPECT_EQ(cell(LoupeRadius + 3, LoupeRadius + 3), (std::set<TColor>{TFakePick::ScreenAt(3, 3)}));
}

TEST(LoupePick, TakesThePixelWhereTheEndingActBegan)
{
    TFakePick pick;
    pick.Begin();
    // The arrows move the pointer by a pixel, and the loupe follows.
    pick.KeyPressed(TKey::Right, 114, 1, false);
    // Right and Down take the pointer from (30, 20) to (31, 21), one pixel for each press.
    pick.KeyPressed(TKey::Down, 116, 2, false);
    EXPECT_EQ(pick.Centre(), TFakePick::ScreenAt(31, 21));
    // The press begins the ending act and fixes the color; the release only reports it.
    pick.ButtonPressed(TMouseButton::Left, false);
    // From the press on, the loupe no longer follows: the pixel is the press's.
    pick.pointer = {5, 5};
    pick.PointerMoved();
    EXPECT_EQ(pick.Centre(), TFakePick::ScreenAt(31, 21));
    EXPECT_TRUE(pick.outcomes.empty()) << "a pick ends only as its act is released";
    pick.ButtonReleased(TMouseButton::Left);
    ASSERT_EQ(pick.outcomes.size(), 1u);
    EXPECT_EQ(pick.outcomes[0], (TPickOutcome{TPickOutcome::TEnding::Taken, TFakePick::ScreenAt(31, 21), {}}));
    // Input and loupe gone before the platform hears of the end, and nothing after it.
    EXPECT_EQ(std::vector<std::string>(pick.calls.end() - 3, pick.calls.end()),
              (std::vector<std::string>{"release", "hide", "ended"}));
    // After the end, a key, the idle limit and a cancel from outside must all stay without effect;
    // a second outcome would be a second report to the platform.
    pick.KeyPressed(TKey::Enter, Enter, 9, false);
    pick.KeyReleased(Enter, 10, false, false);
    pick.IdleOver();
    pick.Cancel();
    EXPECT_EQ(pick.outcomes.size(), 1u);
}

TEST(LoupePick, EndsWithoutAColor)
{
    // A time-out differs from a cancelled pick by its ending and by a note for the user. The 60
    // seconds come from the limit the fake passes to its base.
    const auto timedOut = TPickOutcome{TPickOutcome::TEnding::TimedOut, 0,
                                       u"Vom Bildschirm ist nach 60 Sekunden ohne Eingabe beendet worden."};
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the rows capture nothing.
        void (*act)(TFakePick&);
        TPickOutcome outcome;
    } rows[] = {
        {"Escape", [](TFakePick& p) { p.KeyPressed(TKey::Escape, Escape, 1, false), p.KeyReleased(Escape, 2, false, false); }, {}},
        {"a right click", [](TFakePick& p) { p.ButtonPressed(TMouseButton::Right, false), p.ButtonReleased(TMouseButton::Right); }, {}},
        {"from outside", [](TFakePick& p) { p.Cancel(); }, {}},
        {"left alone", [](TFakePick& p) { p.IdleOver(); }, timedOut},
        {"Alt+F4 while Enter takes",
         [](TFakePick& p) { p.KeyPressed(TKey::Enter, Enter, 1, false), p.KeyPressed(TKey::F4, 70, 2, false, {.Alt = true}); },
         {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TFakePick pick;
        pick.Begin();
        r.act(pick);
        // Compares the whole list, so exactly one outcome is allowed. A row with {} expects the
        // default outcome: no color and no note.
        EXPECT_EQ(pick.outcomes, std::vector<TPickOutcome>{r.outcome});
        // Also holds for Alt+F4, where Enter was pressed and its release is still to come.
        EXPECT_TRUE(pick.Over());
    }
}

// Any act or move keeps a pick alive; a move that moves nothing is no act.
TEST(LoupePick, MovesAloneKeepItAlive)
{
    TFakePick pick;
    pick.Begin();
    // Taken after Begin, so the test does not depend on how often starting itself restarts the
    // idle time.
    const int restarts = pick.idleRestarts;
    // The pointer is where it was, as when a platform reports a move without a change; counting it
    // would keep an abandoned pick open.
    pick.PointerMoved();
    EXPECT_EQ(pick.idleRestarts, restarts);
    pick.pointer = {31, 20};
    pick.PointerMoved();
    // Exactly one restart for one real move, and the centre follows it.
    EXPECT_EQ(pick.idleRestarts, restarts + 1);
    EXPECT_EQ(pick.Centre(), TFakePick::ScreenAt(31, 20));
}
