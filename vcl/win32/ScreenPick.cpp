#include "ScreenPick.h"

namespace vcl::win32 {

TPickOutcome PickFromScreen(HWND, std::chrono::milliseconds)
{
    return {};
}

} // namespace vcl::win32
