// Taking a color from anywhere on the screen, for the system's color dialog:
// a loupe beside the pointer on every monitor, under the rules that the Linux
// loupe follows too (private/PickRules.h).
#pragma once

#include "private/PickRules.h"

#include <windows.h>

#include <chrono>

namespace vcl::win32 {

struct TPickOutcome {
    enum class End {
        Taken,     // Color is the pixel the user took
        Cancelled, // Escape or a right click
        TimedOut,  // left alone for the idle limit
    };
    End Ending = End::Cancelled;
    COLORREF Color = 0;
};

// Runs a pick modally over the dialog `owner` and returns once it has ended
// and its ending key or button is released; the keyboard is then back in
// `owner`'s focused control. A pick that cannot begin (no memory for the
// screen's copy) says so in the program's error box and is Cancelled.
TPickOutcome PickFromScreen(HWND owner, std::chrono::milliseconds idleLimit = PickIdleLimit);

} // namespace vcl::win32
