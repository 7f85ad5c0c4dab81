// How the window behaves, decided once for every platform: what a key does
// on which control, when the value field selects its text, when presses on
// the swatch make a click, the swatch's bevel, where the chooser stands.
// Each platform turns its own events into these terms and carries out the
// answer. Plain C++: no toolkit, no component, so that the rules are tested
// without any window.
#pragma once

#include <span>

#include "Scaling.h"

namespace vcl {

// The kinds of windowed control that the keys tell apart.
enum class TControlKind { Button, Edit, Panel, Other };

// How a control came by the focus.
enum class TFocusCause { Keyboard, Program, Mouse, Reactivation };

enum class TKey { Enter, Space, Escape, Tab, Left, Right, Up, Down, PageUp, PageDown, F4, Other };

// A key by its virtual-key code: Windows' own, and the page's
// KeyboardEvent.keyCode, which took over Windows' numbers.
TKey KeyFromVirtualKey(unsigned code);

struct TShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

enum class TKeyAction {
    ControlsOwn,    // the focused control (or the system) handles the key itself
    Nothing,        // the key is swallowed
    Click,          // the button with the default frame is clicked
    TabNext,        // the next tab stop takes the focus
    TabPrevious,
    FocusNext,      // the next windowed control takes the focus, tab stop or not
    FocusPrevious,
};

// A key pressed in the form while a control of that kind has the focus.
TKeyAction KeyAction(TControlKind focused, TKey key, TShiftState shift);

// A form's windowed controls in tab order, as the keys and the focus see them.
struct TFocusable {
    TControlKind Kind = TControlKind::Other;
    bool CanFocus = true; // shown and enabled
    bool TabStop = true;
};

// The control after From (before it, going back), round the ends, that can
// take the focus, and with TabStopsOnly only a tab stop; -1 when there is none
// but From. From -1 the walk starts at the first control (going back, at the last).
int NextControl(std::span<const TFocusable> controls, int From, bool GoForward, bool TabStopsOnly);

// The control that has the focus when the window first becomes active: the first tab stop.
inline int FirstFocus(std::span<const TFocusable> controls) { return NextControl(controls, -1, true, true); }

// The button that shows the default frame, and that Enter clicks, while
// Focused has the focus: a focused button itself, else the default button.
int DefaultFrame(std::span<const TFocusable> controls, int Focused, int DefaultButton);

// What a key does in a form: which control is clicked or takes the focus
// (as the keyboard gives it).
struct TKeyOutcome {
    enum TWhat { ControlsOwn, Nothing, Click, Focus };
    TWhat What = ControlsOwn;
    int Target = -1;
    bool operator==(const TKeyOutcome&) const = default;
};
TKeyOutcome KeyOutcome(std::span<const TFocusable> controls, int Focused, int DefaultButton, TKey key, TShiftState shift);

// The value field selects its whole text when the keyboard or the program
// focuses it; a mouse press places the caret, and reactivating the window
// keeps what was there.
bool SelectsAllOnFocus(TControlKind kind, TFocusCause cause);

enum class TMouseButton { Left, Right, Other };

// When presses and releases on the swatch make a click: a left press and a
// left release inside it; the second press of a double click starts none, so
// a double click counts once; anything that takes the mouse away ends it.
class TClickTracker {
public:
    void Press(TMouseButton button, bool doubleClick) { pressed_ = button == TMouseButton::Left && !doubleClick; }
    // True when this release completes a click.
    bool Release(TMouseButton button, bool inside)
    {
        const bool click = pressed_ && button == TMouseButton::Left && inside;
        pressed_ = false;
        return click;
    }
    void Cancel() { pressed_ = false; }
    bool Pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

// The swatch's classic raised bevel, one pixel wide, within its client
// rectangle: highlight along the top and the left, shadow along the right and
// the bottom, the shadow taking the top-right and bottom-left corner pixels.
// The interior is filled with the color; the focus mark lies one pixel
// inside it. Too small for a bevel, the whole rectangle is the interior.
struct TBevel {
    TRect HighlightTop, HighlightLeft, ShadowRight, ShadowBottom;
    TRect Interior;
    TRect FocusMark;
    bool HasBevel = true;
};
TBevel PanelBevel(const TRect& client);

// Where the chooser stands on a monitor (its full rectangle, not its work
// area), given the frame it would have: the same size, centred across the
// monitor, its top at a third of the height left over. Division truncates
// toward zero, also for a chooser larger than the monitor.
TRect ChooserBounds(const TRect& monitor, const TRect& frame);

} // namespace vcl
