// Before <windows.h>, whose macros RGB and GetRValue... would rewrite colorvalue's functions.
#include "colorvalue.h"

#include "LoupePopup.h"
#include "PopupPick.h"

#include <stdexcept>

namespace vcl::win32 {

namespace {

const wchar_t* CursorId(TPickPointer pointer)
{
    switch (pointer) {
    case TPickPointer::Cross:
        break;
    }
    return IDC_CROSS;
}

struct TIconAsked {
    int Pixels;
    HICON Icon = nullptr;
};

BOOL CALLBACK LoadFirstIcon(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR asked)
{
    auto& icon = *reinterpret_cast<TIconAsked*>(asked);
    icon.Icon = static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, icon.Pixels, icon.Pixels, LR_SHARED));
    return FALSE; // the first one is the program's
}

// The program's icon, as Explorer shows it: its first icon resource, at a
// system metric's size; null in a program without one.
HICON ProgramIcon(int metric)
{
    TIconAsked asked{GetSystemMetrics(metric)};
    EnumResourceNamesW(Instance(), RT_GROUP_ICON, LoadFirstIcon, reinterpret_cast<LONG_PTR>(&asked));
    return asked.Icon;
}

} // namespace

TMonitorPopup::TMonitorPopup(TPopupPick& pick, const RECT& monitor, bool keyboard) : pick_(pick), monitor_(monitor)
{
    // Owned by no window: the window manager under Wine would hand the
    // keyboard, when the pick ends, to the top of the owners' chain, the
    // disabled main window, rather than back to the dialog. The popup with
    // the keyboard is an ordinary window, which the window manager gives
    // the keyboard, and so tells when the user takes it elsewhere; the
    // others are tool windows, without a taskbar button of their own.
    if (!CreateWindowExW(WS_EX_TOPMOST | (keyboard ? 0 : WS_EX_TOOLWINDOW), PopupClass,
                         Wide(LoupeName), WS_POPUP, monitor.left, monitor.top,
                         monitor.right - monitor.left, monitor.bottom - monitor.top, nullptr, nullptr, Instance(), this))
        throw std::runtime_error("Das Fenster der Farbauswahl konnte nicht erzeugt werden");
    dpi_ = DpiOf(Handle);
    loupe_.emplace(LoupeMetricsAt(dpi_).Size);
}

LRESULT TMonitorPopup::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(Handle, WM_PAINT, OnPaint);
        HANDLE_MSG(Handle, WM_ERASEBKGND, OnEraseBkgnd);
        HANDLE_MSG(Handle, WM_KEYDOWN, OnKey);
        HANDLE_MSG(Handle, WM_KEYUP, OnKey);
        HANDLE_MSG(Handle, WM_SYSKEYUP, OnKey);
        HANDLE_MSG(Handle, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(Handle, WM_ACTIVATEAPP, OnActivateApp);
    case WM_SYSKEYDOWN:
        // The keys are the pick's, Alt's included: no menu.
        HANDLE_WM_SYSKEYDOWN(Handle, wParam, lParam, OnKey);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE; // the keyboard stays with the popup that has it
    case WM_WINDOWPOSCHANGING: {
        // A popup stays over its monitor. Under Wine a window manager may
        // place a full-screen window on another monitor for a moment, and
        // Wine moves the window after it; the pointer's moves over this
        // monitor would then go to the disabled dialog, and the pick would
        // neither follow them nor count them as input.
        auto& pos = *reinterpret_cast<WINDOWPOS*>(lParam);
        pos.x = monitor_.left;
        pos.y = monitor_.top;
        pos.cx = monitor_.right - monitor_.left;
        pos.cy = monitor_.bottom - monitor_.top;
        return 0;
    }
    case WM_MOUSEMOVE:
        pick_.PointerMoved();
        return 0;
    case WM_TIMER:
        if (wParam == IdleTimer)
            pick_.IdleOver();
        return 0;
    case WM_CLOSE:
        pick_.Cancel();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        // The release comes here wherever the pointer has gone, over
        // another monitor's popup too: it ends the pick.
        SetCapture(Handle);
        pick_.Pressed(ToMouseButton(message), {monitor_.left + GET_X_LPARAM(lParam), monitor_.top + GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
        if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2)) && GetCapture() == Handle)
            ReleaseCapture();
        pick_.ButtonReleased(ToMouseButton(message));
        return 0;
    }
    return DefWindowProcW(Handle, message, wParam, lParam);
}

void TMonitorPopup::OnPaint(HWND hwnd)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    pick_.Paint(*this, dc, paint.rcPaint);
    EndPaint(hwnd, &paint);
}

void TMonitorPopup::OnKey(HWND, UINT vk, BOOL down, int, UINT flags)
{
    pick_.Key(vk, down != FALSE, (flags & KF_REPEAT) != 0);
}

void TMonitorPopup::OnActivate(HWND, UINT state, HWND other, BOOL)
{
    if (state == WA_INACTIVE)
        pick_.Deactivated(other);
}

void TMonitorPopup::OnActivateApp(HWND, BOOL activate, DWORD)
{
    if (!activate)
        pick_.Deactivated(nullptr);
}

void TMonitorPopup::Invalidate(const TRect& screen)
{
    RECT r = ToRECT(screen);
    OffsetRect(&r, -monitor_.left, -monitor_.top);
    InvalidateRect(Handle, &r, FALSE);
}

TPopupClass::TPopupClass()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = TMonitorPopup::Proc;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, CursorId(LoupePointer));
    windowClass.hIcon = ProgramIcon(SM_CXICON);
    windowClass.hIconSm = ProgramIcon(SM_CXSMICON);
    windowClass.lpszClassName = PopupClass;
    if (!RegisterClassExW(&windowClass))
        throw std::runtime_error("Die Fensterklasse der Farbauswahl konnte nicht angelegt werden");
}

} // namespace vcl::win32
