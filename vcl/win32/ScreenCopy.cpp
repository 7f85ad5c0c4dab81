// Before <windows.h>, whose macros RGB and GetRValue... would rewrite colorvalue's functions.
#include "colorvalue.h"

#include "ScreenCopy.h"

namespace vcl::win32 {

namespace {

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<RECT>*>(list)->push_back(info.rcMonitor);
    // A monitor whose data cannot be read is left out; FALSE here would end the enumeration.
    return TRUE;
}

} // namespace

int DpiOf(HWND window)
{
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    // A missing function or a dpi of 0 falls through to the screen's dpi.
    if (const auto get = FromUser32<TGetDpiForWindow>("GetDpiForWindow"))
        if (const UINT dpi = get(window))
            return static_cast<int>(dpi);
    TScreenDC screen;
    return GetDeviceCaps(screen, LOGPIXELSX);
}

// 0x00112233 becomes 0x00332211; the top byte is dropped, and the same swap converts back.
TColor SwapRedBlue(std::uint32_t c) { return static_cast<TColor>((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)); }

RECT ToRECT(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
TRect ToTRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

RECT VirtualScreen()
{
    // Negative where a monitor lies left of or above the primary: from -1920, a width of 3840 ends
    // at 1920.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::vector<RECT> Monitors()
{
    std::vector<RECT> monitors;
    // Every callback runs before this returns, so the pointer to the local vector stays valid.
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

} // namespace vcl::win32
