// The window's rules without any window: what each key does from each
// control, the walk of the focus, when the field selects its text, when
// presses on the swatch make a click, the bevel, where the chooser stands,
// what the chooser's "Hex:" field makes of a text.
#include "private/HexRules.h"
#include "private/Rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vcl;

// The main window's controls in tab order: the swatch is no tab stop.
enum Index { Button1, Edit1, Panel1, Button2 };
// The order must match the enumerators above, because the rules take and return positions in this
// list. The swatch can take the focus but is no tab stop, which is why the arrows reach it and Tab
// does not.
const std::vector<TFocusable> Window = {
    {TControlKind::Button}, {TControlKind::Edit}, {TControlKind::Panel, true, false}, {TControlKind::Button}};

constexpr TShiftState Plain{};
constexpr TShiftState Shift{.Shift = true};
constexpr TShiftState Ctrl{.Ctrl = true};
constexpr TShiftState Alt{.Alt = true};

// The key is left to the focused control. This differs from Swallowed(), where the key has no
// effect and the control does not get it either.
TKeyOutcome Own() { return {TKeyOutcome::ControlsOwn}; }
TKeyOutcome Swallowed() { return {TKeyOutcome::Nothing}; }
TKeyOutcome Clicks(int button) { return {TKeyOutcome::Click, button}; }
TKeyOutcome Focuses(int control) { return {TKeyOutcome::Focus, control}; }

// One key press: the position of the focused control, or -1 for none, the key with its modifiers,
// and what must come of it.
struct KeyCase {
    std::string name;
    int focused;
    TKey key;
    TShiftState shift;
    TKeyOutcome outcome;
};

TEST(Keys, WhatEachKeyDoesFromEachControl)
{
    // The walks follow the positions in Window. Tab from Edit1 (1) passes over Panel1 (2) to
    // Button2 (3), and the next Tab wraps to Button1 (0). Left from Button2 stops at Panel1, since
    // arrows do not ask for a tab stop. Enter with a modifier is swallowed, even on a button,
    // while Ctrl+Tab, Alt+Tab and Alt+Right are passed on.
    const KeyCase cases[] = {
        {"Enter on the default button", Button1, TKey::Enter, Plain, Clicks(Button1)},
        {"Enter on the other button clicks it", Button2, TKey::Enter, Plain, Clicks(Button2)},
        {"Enter in the field clicks the default button", Edit1, TKey::Enter, Plain, Clicks(Button1)},
        {"Enter on the swatch clicks the default button", Panel1, TKey::Enter, Plain, Clicks(Button1)},
        {"Shift+Enter does nothing", Edit1, TKey::Enter, Shift, Swallowed()},
        {"Ctrl+Enter does nothing", Button2, TKey::Enter, Ctrl, Swallowed()},
        {"Alt+Enter does nothing", Button1, TKey::Enter, Alt, Swallowed()},
        {"Space is the button's own", Button2, TKey::Space, Plain, Own()},
        {"Space in the field types", Edit1, TKey::Space, Plain, Own()},
        {"Escape does nothing", Button1, TKey::Escape, Plain, Swallowed()},
        {"Escape in the field does nothing", Edit1, TKey::Escape, Plain, Swallowed()},
        {"Tab to the field", Button1, TKey::Tab, Plain, Focuses(Edit1)},
        {"Tab skips the swatch", Edit1, TKey::Tab, Plain, Focuses(Button2)},
        {"Tab wraps", Button2, TKey::Tab, Plain, Focuses(Button1)},
        {"Shift+Tab wraps", Button1, TKey::Tab, Shift, Focuses(Button2)},
        {"Shift+Tab skips the swatch", Button2, TKey::Tab, Shift, Focuses(Edit1)},
        {"Tab from the swatch goes on in tab order", Panel1, TKey::Tab, Plain, Focuses(Button2)},
        {"Ctrl+Tab is not the form's", Button1, TKey::Tab, Ctrl, Own()},
        {"Alt+Tab is the desktop's", Button1, TKey::Tab, Alt, Own()},
        {"Right on a button", Button1, TKey::Right, Plain, Focuses(Edit1)},
        {"Down on a button walks on", Button1, TKey::Down, Plain, Focuses(Edit1)},
        {"Left on the last button reaches the swatch", Button2, TKey::Left, Plain, Focuses(Panel1)},
        {"Up on the swatch", Panel1, TKey::Up, Plain, Focuses(Edit1)},
        {"Right on the swatch", Panel1, TKey::Right, Plain, Focuses(Button2)},
        {"Up on the first button wraps", Button1, TKey::Up, Plain, Focuses(Button2)},
        {"Shift+Right on a button moves too", Button1, TKey::Right, Shift, Focuses(Edit1)},
        {"Alt+Right is the system's", Button1, TKey::Right, Alt, Own()},
        {"arrows in the field move its caret", Edit1, TKey::Left, Plain, Own()},
        {"Up in the field moves its caret", Edit1, TKey::Up, Plain, Own()},
        {"a letter is the control's own", Edit1, TKey::Other, Plain, Own()},
        {"Page Up is the control's own", Button1, TKey::PageUp, Plain, Own()},
        {"Enter with no control focused clicks the default", -1, TKey::Enter, Plain, Clicks(Button1)},
        {"Tab with no control focused goes to the first", -1, TKey::Tab, Plain, Focuses(Button1)},
    };
    // Button1 is the default button in every case, so a click on it from another control shows
    // that the rule fell back to the default.
    for (const KeyCase& c : cases)
        EXPECT_EQ(KeyOutcome(Window, c.focused, Button1, c.key, c.shift), c.outcome) << c.name;
}

TEST(Keys, ControlsThatCannotTakeTheFocusAreSkippedAndNotClicked)
{
    // A copy, because Window is shared by the tests and constant.
    std::vector<TFocusable> controls = Window;
    controls[Edit1].CanFocus = false;
    // Tab now passes over both Edit1, which cannot take the focus, and Panel1, which is no tab
    // stop. Right passes over Edit1 only and stops at Panel1.
    EXPECT_EQ(KeyOutcome(controls, Button1, Button1, TKey::Tab, Plain), Focuses(Button2));
    EXPECT_EQ(KeyOutcome(controls, Button1, Button1, TKey::Right, Plain), Focuses(Panel1));
    // With the default button unable to take the focus, Enter on the swatch has nothing to click;
    // it is swallowed and does not go to Button2 instead.
    controls[Button1].CanFocus = false;
    EXPECT_EQ(KeyOutcome(controls, Panel1, Button1, TKey::Enter, Plain), Swallowed());
    // Alone in the form: nowhere to go.
    const std::vector<TFocusable> alone = {{TControlKind::Button}};
    // The walk comes back to where it started, and that counts as no move at all, not as focusing
    // the same control again.
    EXPECT_EQ(KeyOutcome(alone, 0, 0, TKey::Tab, Plain), Swallowed());
}

TEST(Focus, FirstFocusAndTheDefaultFrame)
{
    EXPECT_EQ(FirstFocus(Window), Button1);
    std::vector<TFocusable> controls = Window;
    // The first focus goes to the first tab stop, so without this flag Button1 is passed over
    // although it could take the focus.
    controls[Button1].TabStop = false;
    EXPECT_EQ(FirstFocus(controls), Edit1);

    // A focused button has the default frame itself. With the field, the swatch or nothing
    // focused, the frame goes back to the form's default button.
    EXPECT_EQ(DefaultFrame(Window, Button1, Button1), Button1);
    EXPECT_EQ(DefaultFrame(Window, Button2, Button1), Button2);
    EXPECT_EQ(DefaultFrame(Window, Edit1, Button1), Button1);
    EXPECT_EQ(DefaultFrame(Window, Panel1, Button1), Button1);
    EXPECT_EQ(DefaultFrame(Window, -1, Button1), Button1);
}

TEST(Focus, TheFieldSelectsItsTextWhenTheKeyboardOrTheProgramFocusesIt)
{
    // Both the kind of control and the cause count. A mouse press must leave the caret where it
    // was put, and a window that becomes active again must not replace the selection the field
    // had.
    EXPECT_TRUE(SelectsAllOnFocus(TControlKind::Edit, TFocusCause::Keyboard));
    EXPECT_TRUE(SelectsAllOnFocus(TControlKind::Edit, TFocusCause::Program));
    EXPECT_FALSE(SelectsAllOnFocus(TControlKind::Edit, TFocusCause::Mouse));
    EXPECT_FALSE(SelectsAllOnFocus(TControlKind::Edit, TFocusCause::Reactivation));
    EXPECT_FALSE(SelectsAllOnFocus(TControlKind::Button, TFocusCause::Keyboard));
}

// The steps of a mouse story. DoublePress is the second press of a double click, which arrives in
// place of an ordinary press; inside and outside tell where the button was let go.
enum class Act { Press, DoublePress, RightPress, ReleaseInside, ReleaseOutside, RightRelease, Cancel };

struct ClickCase {
    std::string name;
    std::vector<Act> acts;
    int clicks;
};

TEST(Swatch, PressesAndReleasesThatMakeAClick)
{
    // A click needs a plain left press followed by a left release inside, with nothing in between
    // that ends the press. In the double click the first pair gives 1, and the second press starts
    // nothing, so its release adds 0. A right press or a cancel ends the press under way, so the
    // left release after it gives 0 as well.
    const ClickCase cases[] = {
        {"press and release inside", {Act::Press, Act::ReleaseInside}, 1},
        {"released outside", {Act::Press, Act::ReleaseOutside}, 0},
        {"a double click counts once", {Act::Press, Act::ReleaseInside, Act::DoublePress, Act::ReleaseInside}, 1},
        {"released outside, then the double click's second half",
         {Act::Press, Act::ReleaseOutside, Act::DoublePress, Act::ReleaseInside}, 0},
        {"the right button", {Act::RightPress, Act::RightRelease}, 0},
        {"a right press in between", {Act::Press, Act::RightPress, Act::ReleaseInside}, 0},
        {"the mouse taken away", {Act::Press, Act::Cancel, Act::ReleaseInside}, 0},
        {"a release alone", {Act::ReleaseInside}, 0},
        {"two clicks", {Act::Press, Act::ReleaseInside, Act::Press, Act::ReleaseInside}, 2},
    };
    for (const ClickCase& c : cases) {
        // A new tracker for each case, as it remembers the press between calls.
        TClickTracker tracker;
        int clicks = 0;
        for (Act act : c.acts) {
            // The flag given to Press() tells whether it is the second half of a double click; the
            // one given to Release() tells whether the pointer is inside.
            switch (act) {
            case Act::Press: tracker.Press(TMouseButton::Left, false); break;
            case Act::DoublePress: tracker.Press(TMouseButton::Left, true); break;
            case Act::RightPress: tracker.Press(TMouseButton::Other, false); break;
            // Release() tells whether a click was completed, and adding the result counts it as 1
            // or 0.
            case Act::ReleaseInside: clicks += tracker.Release(TMouseButton::Left, true); break;
            case Act::ReleaseOutside: clicks += tracker.Release(TMouseButton::Left, false); break;
            case Act::RightRelease: clicks += tracker.Release(TMouseButton::Other, true); break;
            case Act::Cancel: tracker.Cancel(); break;
            }
        }
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST(Swatch, TheClassicRaisedBevel)
{
    // Right and bottom edges are exclusive, so the last column of this panel is 185 and the last
    // row 40.
    const TBevel bevel = PanelBevel({0, 0, 186, 41});
    ASSERT_TRUE(bevel.HasBevel);
    // Counts the left and top edges as inside and the right and bottom ones as outside, so
    // neighboring rectangles share no pixel.
    const auto in = [](const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
    const auto highlight = [&](int x, int y) { return in(bevel.HighlightTop, x, y) || in(bevel.HighlightLeft, x, y); };
    const auto shadow = [&](int x, int y) { return in(bevel.ShadowRight, x, y) || in(bevel.ShadowBottom, x, y); };
    // Each pixel of the edge in exactly one of the two; the corners where
    // they meet belong to the shadow.
    for (int x = 0; x < 186; ++x)
        for (int y : {0, 40})
            EXPECT_NE(highlight(x, y), shadow(x, y)) << x << "," << y;
    // Comparing the two answers for inequality is an exclusive or: it fails for a pixel that
    // neither part covers as well as for one that both cover.
    for (int y = 0; y < 41; ++y)
        for (int x : {0, 185})
            EXPECT_NE(highlight(x, y), shadow(x, y)) << x << "," << y;
    // Only the top left corner is highlight. The top right and bottom left ones, where the two
    // parts meet, are shadow like the bottom right one.
    EXPECT_TRUE(highlight(0, 0));
    EXPECT_TRUE(shadow(185, 0));
    EXPECT_TRUE(shadow(0, 40));
    EXPECT_TRUE(shadow(185, 40));
    // The bevel takes one pixel from each side, and the focus mark lies one pixel further in.
    EXPECT_EQ(bevel.Interior, (TRect{1, 1, 185, 40}));
    EXPECT_EQ(bevel.FocusMark, (TRect{2, 2, 184, 39}));

    // One pixel wide, this panel has no room for a left and a right edge side by side, so there is
    // no bevel and the interior is the whole rectangle.
    const TBevel thin = PanelBevel({10, 10, 11, 30});
    EXPECT_FALSE(thin.HasBevel);
    EXPECT_EQ(thin.Interior, (TRect{10, 10, 11, 30}));
}

TEST(Chooser, StandsCentredAtAThirdOfItsMonitor)
{
    struct Case {
        std::string name;
        TRect monitor, frame, place;
    };
    // Half of the spare width goes to the left and a third of the spare height above: (1280 - 230)
    // / 2 is 525 and (1024 - 331) / 3 is 231. Only the frame's size counts, not its old position,
    // and the monitor's origin is added: -1280 + 525 is -755. For the oversized frame, -31 / 2
    // gives -15 and -31 / 3 gives -10, where rounding down would give -16 and -11.
    const Case cases[] = {
        {"the primary", {0, 0, 1280, 1024}, {5, 7, 5 + 230, 7 + 331}, {525, 231, 755, 562}},
        {"left of the primary", {-1280, 0, 0, 1024}, {0, 0, 230, 331}, {-755, 231, -525, 562}},
        {"larger than its monitor: truncated toward zero", {0, 0, 200, 300}, {0, 0, 231, 331}, {-15, -10, 216, 321}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooserBounds(c.monitor, c.frame), c.place) << c.name;
}

} // namespace

// Each text at each moment, from the current color #123456 (0x563412 as a
// value): the color it defines, whether the field then shows the color again
// (with the focus), and whether Enter confirms.
TEST(Chooser, HexFieldTexts)
{
    // Red is in the lowest byte, the reverse of the order in the text, so #FF8000 becomes
    // 0x0080FF.
    constexpr colorvalue::TColor Current = 0x563412;
    // Six digits take effect while typing, with or without the "#", in either case and with spaces
    // around them. Three digits wait until the text is finished, because #F00 may still be the
    // start of a longer text; each digit is then doubled, giving #FF0000, or 0x0000FF. A text
    // naming the current color defines nothing new and is left as typed, yet Enter confirms it.
    // Anything else defines no color, is rewritten and is not confirmed.
    const struct {
        std::u16string text;
        std::optional<colorvalue::TColor> typing, finished;
        bool rewritten, enterConfirms;
    } cases[] = {
        {u"#FF8000", 0x0080FF, 0x0080FF, true, true},
        {u"  00ff7f ", 0x7FFF00, 0x7FFF00, true, true},
        {u"#F00", std::nullopt, 0x0000FF, true, true},
        {u"#123456", std::nullopt, std::nullopt, false, true}, // names the color already
        {u"123456", std::nullopt, std::nullopt, false, true},
        {u"#12345", std::nullopt, std::nullopt, true, false},
        {u"#12345G", std::nullopt, std::nullopt, true, false},
        {u"$563412", std::nullopt, std::nullopt, true, false},
        {u"", std::nullopt, std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        // Copying unit by unit into a narrow string works because the texts are plain ASCII; the
        // name is only for failure messages.
        const std::string name(c.text.begin(), c.text.end());
        EXPECT_EQ(HexDefines(c.text, THexMoment::Typing, Current), c.typing) << name;
        EXPECT_EQ(HexDefines(c.text, THexMoment::Finished, Current), c.finished) << name;
        // The flag tells whether the field has the focus. With it, only a text that already names
        // the current color is left alone; without it, every text gives way to the field's own
        // form.
        EXPECT_EQ(HexShowsColorAgain(c.text, true, Current), c.rewritten) << name;
        EXPECT_TRUE(HexShowsColorAgain(c.text, false, Current)) << name << ": without the focus the field shows its own form";
        // Depends on the text alone, not on the current color: #F00 confirms although it defines
        // nothing while typing, and #12345 does not.
        EXPECT_EQ(HexEnterConfirms(c.text), c.enterConfirms) << name;
    }
}
