// Taking a color from anywhere on the screen, for the system's color dialog:
// the pick that every platform runs (private/LoupePick.h), on Win32's screen,
// pointer and windows.
#pragma once

#include "private/PickRules.h"

#include <windows.h>

#include <chrono>

namespace vcl::win32 {

// Runs a pick modally over the dialog `owner`, which is disabled meanwhile,
// and returns once it has ended and its ending key or button is released.
// The keyboard is then back in `owner`'s focused control, unless the user
// sent it to another program, which ends the pick as Cancelled. A close of
// `owner` that came during the pick ends it and is handled after it. A pick
// that cannot read the screen does not begin: Refused, with the note why.
TPickOutcome PickFromScreen(HWND owner, std::chrono::milliseconds idleLimit = PickIdleLimit);

} // namespace vcl::win32
