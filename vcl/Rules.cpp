/*
 * Decides, without touching a window, what keys and focus do in a form and where a panel's edges
 * and the chooser lie. KeyAction says what a key means for the kind of control focused, and
 * KeyOutcome turns that into a click or a move to an index, found by DefaultFrame or NextControl.
 * Indexes follow the order of the span passed in, and nothing is kept between calls.
 */
#include "private/Rules.h"

namespace vcl {

namespace {

// The control at an index, or null for -1 and any other index outside.
const TFocusable* At(std::span<const TFocusable> controls, int index)
{
    return index >= 0 && index < static_cast<int>(controls.size()) ? &controls[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

// The cases are Windows virtual-key codes; a code without one becomes Other, which KeyAction
// leaves to the control.
TKey KeyFromVirtualKey(unsigned code)
{
    switch (code) {
    case 0x0D:
        return TKey::Enter;
    case 0x20:
        return TKey::Space;
    case 0x1B:
        return TKey::Escape;
    case 0x09:
        return TKey::Tab;
    case 0x25:
        return TKey::Left;
    case 0x26:
        return TKey::Up;
    case 0x27:
        return TKey::Right;
    case 0x28:
        return TKey::Down;
    case 0x21:
        return TKey::PageUp;
    case 0x22:
        return TKey::PageDown;
    case 0x73:
        return TKey::F4;
    default:
        return TKey::Other;
    }
}

TKeyAction KeyAction(TControlKind focused, TKey key, TShiftState shift)
{
    const bool plain = !shift.Shift && !shift.Ctrl && !shift.Alt;
    switch (key) {
    case TKey::Enter:
        // Only a plain Enter clicks: with Shift, Ctrl or Alt it does nothing at all.
        if (!plain)
            return TKeyAction::Nothing;
        return TKeyAction::Click;
    case TKey::Escape:
        // No cancel button, and the window does not close on it.
        return TKeyAction::Nothing;
    case TKey::Tab:
        // Ctrl+Tab and Alt+Tab are not the form's.
        if (shift.Ctrl || shift.Alt)
            return TKeyAction::ControlsOwn;
        return shift.Shift ? TKeyAction::TabPrevious : TKeyAction::TabNext;
    case TKey::Left:
    case TKey::Up:
    case TKey::Right:
    case TKey::Down:
        // The field moves its caret; buttons and the swatch have no use for
        // arrows, which walk every windowed control from them, the swatch
        // included. With Alt they are the system's.
        if (shift.Alt || (focused != TControlKind::Button && focused != TControlKind::Panel))
            return TKeyAction::ControlsOwn;
        return key == TKey::Right || key == TKey::Down ? TKeyAction::FocusNext : TKeyAction::FocusPrevious;
    case TKey::Space: // a button clicks as Space is released: its own
    case TKey::PageUp:
    case TKey::PageDown:
    case TKey::F4:
    case TKey::Other:
        break;
    }
    return TKeyAction::ControlsOwn;
}

int NextControl(std::span<const TFocusable> controls, int From, bool GoForward, bool TabStopsOnly)
{
    const int size = static_cast<int>(controls.size());
    // From outside the span, start so that the first step lands on an end: index 0 going forward,
    // size - 1 going back.
    const int at = At(controls, From) ? From : (GoForward ? size - 1 : 0);
    // One full round at most. An empty span skips the loop, and with it a remainder by 0.
    for (int step = 1; step <= size; ++step) {
        // Adding size keeps the remainder from turning negative: of 5 controls, one back from 0 is
        // (0 + 5 - 1) % 5 = 4.
        const int next = (GoForward ? at + step : at + size - step) % size;
        // Back at the start: a control is never its own next one, so a lone control gives -1.
        if (next == From)
            break;
        const TFocusable& c = controls[static_cast<std::size_t>(next)];
        if (c.CanFocus && (c.TabStop || !TabStopsOnly))
            return next;
    }
    return -1;
}

// A focused button takes the frame over from the default button. KeyOutcome clicks this same index
// on Enter, so the frame shows what Enter does.
int DefaultFrame(std::span<const TFocusable> controls, int Focused, int DefaultButton)
{
    const TFocusable* focused = At(controls, Focused);
    return focused && focused->Kind == TControlKind::Button ? Focused : DefaultButton;
}

TKeyOutcome KeyOutcome(std::span<const TFocusable> controls, int Focused, int DefaultButton, TKey key, TShiftState shift)
{
    const TFocusable* focused = At(controls, Focused);
    // With nothing focused, Other keeps the arrows from walking, while Enter and Tab still work.
    const TControlKind kind = focused ? focused->Kind : TControlKind::Other;
    const auto focus = [&](bool forward, bool tabStopsOnly) {
        const int next = NextControl(controls, Focused, forward, tabStopsOnly);
        return next < 0 ? TKeyOutcome{TKeyOutcome::Nothing} : TKeyOutcome{TKeyOutcome::Focus, next};
    };
    switch (KeyAction(kind, key, shift)) {
    case TKeyAction::ControlsOwn:
        return {TKeyOutcome::ControlsOwn};
    case TKeyAction::Nothing:
        break;
    case TKeyAction::Click: {
        // A disabled or hidden button is not clicked.
        const int button = DefaultFrame(controls, Focused, DefaultButton);
        if (const TFocusable* target = At(controls, button); target && target->CanFocus)
            return {TKeyOutcome::Click, button};
        break;
    }
    case TKeyAction::TabNext:
        return focus(true, true);
    case TKeyAction::TabPrevious:
        return focus(false, true);
    // Arrows also reach controls that are no tab stop; Tab passes over them.
    case TKeyAction::FocusNext:
        return focus(true, false);
    case TKeyAction::FocusPrevious:
        return focus(false, false);
    }
    return {TKeyOutcome::Nothing};
}

bool SelectsAllOnFocus(TControlKind kind, TFocusCause cause)
{
    return kind == TControlKind::Edit && (cause == TFocusCause::Keyboard || cause == TFocusCause::Program);
}

TBevel PanelBevel(const TRect& r)
{
    TBevel bevel;
    if (r.Width() < 2 || r.Height() < 2) {
        bevel.HasBevel = false;
        bevel.Interior = r;
        return bevel;
    }
    // The highlights stop one pixel short, leaving the top right and bottom left corners to the
    // shadows. For 0,0,10,10 the top highlight is 0,0,9,1, the right shadow 9,0,10,10 and the
    // interior 1,1,9,9.
    bevel.HighlightTop = {r.Left, r.Top, r.Right - 1, r.Top + 1};
    bevel.HighlightLeft = {r.Left, r.Top, r.Left + 1, r.Bottom - 1};
    bevel.ShadowRight = {r.Right - 1, r.Top, r.Right, r.Bottom};
    bevel.ShadowBottom = {r.Left, r.Bottom - 1, r.Right, r.Bottom};
    bevel.Interior = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    bevel.FocusMark = {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    return bevel;
}

TRect ChooserBounds(const TRect& monitor, const TRect& frame)
{
    const int left = monitor.Left + (monitor.Width() - frame.Width()) / 2;
    // A third of the spare height goes above, so the chooser sits higher than the middle: a
    // monitor 1080 high and a frame of 300 give 780 / 3 = 260.
    const int top = monitor.Top + (monitor.Height() - frame.Height()) / 3;
    return {left, top, left + frame.Width(), top + frame.Height()};
}

} // namespace vcl
