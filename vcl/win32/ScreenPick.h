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
// sent the keyboard to another program, which ends the pick as Cancelled. A
// pick that cannot read the screen does not begin: Refused, with the note why.
TPickOutcome PickFromScreen(HWND owner, std::chrono::milliseconds idleLimit = PickIdleLimit);

// Ends the pick that runs over `owner`, if one does, as Cancelled, before
// `owner`'s procedure handles a message that Windows gave it during the pick
// (sent from anywhere, or posted): `owner` is enabled and active when this
// returns, so that the message then acts as it would without a pick. The
// pick's windows go once `owner` has acted on it; if that ended `owner`, the
// keyboard stays where Windows then gave it.
void EndPickOver(HWND owner);

} // namespace vcl::win32
