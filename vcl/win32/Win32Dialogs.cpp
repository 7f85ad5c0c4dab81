#include "Dialogs.h"

#include "ChooserHook.h"
#include "Forms.h"
#include "Win32Native.h"
#include "customcolors.h"
#include "private/PickRules.h"

#include <vector>

namespace vcl {

namespace {

// A callback of the system's calling convention (stdcall on 32-bit Windows), which no lambda has.
BOOL CALLBACK CollectTakingInput(HWND window, LPARAM list)
{
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The program's other top-level windows that take input: disabled while the
// chooser is open, as its owner is.
std::vector<HWND> DisableOtherWindows(HWND owner)
{
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), CollectTakingInput, reinterpret_cast<LPARAM>(&disabled));
    std::erase(disabled, owner);
    for (HWND window : disabled)
        EnableWindow(window, FALSE);
    return disabled;
}

} // namespace

bool ShowColorChooser(TChooserRequest& request) { return ShowColorChooser(request, PickIdleLimit); }

bool ShowColorChooser(TChooserRequest& request, std::chrono::milliseconds pickIdleLimit)
{
    COLORREF custom[colorvalue::CustomColorCount];
    for (int i = 0; i < colorvalue::CustomColorCount; ++i)
        custom[i] = request.Slots[static_cast<std::size_t>(i)];

    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = request.Owner ? NativeOf(*request.Owner).Handle : nullptr;
    choose.rgbResult = static_cast<COLORREF>(request.Color);
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_ENABLEHOOK;
    win32::TChooserHook hook(pickIdleLimit);
    choose.lCustData = reinterpret_cast<LPARAM>(&hook);
    choose.lpfnHook = win32::TChooserHook::Proc;

    // Not shown at all when the system cannot show it: as cancelled.
    const auto chooseColor = Application ? NativeOf(*Application).LoadChooseColor() : nullptr;
    if (!chooseColor)
        return false;
    const std::vector<HWND> disabled = DisableOtherWindows(choose.hwndOwner);
    const bool confirmed = chooseColor(&choose);
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    if (!confirmed)
        return false;

    request.Color = static_cast<TColor>(choose.rgbResult);
    for (int i = 0; i < colorvalue::CustomColorCount; ++i)
        request.Slots[static_cast<std::size_t>(i)] = custom[i];
    return true;
}

} // namespace vcl
