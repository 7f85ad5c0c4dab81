// The popup over one monitor that carries the pick: it shows the screen's
// copy and the loupe, and hands the pick every act of the user; and the
// window class of the popups, registered while a pick runs.
#pragma once

#include "Win32Native.h" // its headers in the order that colorvalue.h and <windows.h> need
#include "ScreenCopy.h"

#include <optional>

namespace vcl::win32 {

constexpr wchar_t PopupClass[] = L"DoverarScreenPick";
// The pick's idle timer, on its first popup.
constexpr UINT_PTR IdleTimer = 1;

class TPopupPick;

// The popup over one monitor: shows the screen's copy there and, while the
// pointer is on that monitor, the loupe; hands every act to the pick.
class TMonitorPopup : public TWindowClass<TMonitorPopup, TMonitorPopup> {
public:
    TMonitorPopup(TPopupPick& pick, const RECT& monitor, bool keyboard);
    ~TMonitorPopup()
    {
        if (Handle)
            DestroyWindow(Handle);
    }
    TMonitorPopup(const TMonitorPopup&) = delete;
    TMonitorPopup& operator=(const TMonitorPopup&) = delete;

    const RECT& Monitor() const { return monitor_; }
    int Dpi() const { return dpi_; }
    TPixels& Loupe() { return *loupe_; }
    // Repaints what lies under a rectangle of the screen.
    void Invalidate(const TRect& screen);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND Handle = nullptr;

private:
    void OnPaint(HWND hwnd);
    BOOL OnEraseBkgnd(HWND, HDC) { return TRUE; } // the copy covers it all
    void OnKey(HWND hwnd, UINT vk, BOOL down, int repeat, UINT flags);
    void OnActivate(HWND hwnd, UINT state, HWND other, BOOL minimized);
    void OnActivateApp(HWND hwnd, BOOL activate, DWORD thread);

    TPopupPick& pick_;
    RECT monitor_;
    int dpi_ = TDesignScaling::DesignDpi;
    std::optional<TPixels> loupe_; // drawn here, then shown at once
};

// The window class of the popups, registered while a pick runs. The
// popup with the keyboard is in Alt+Tab and on the taskbar while the pick
// runs: with the program's icon.
class TPopupClass {
public:
    TPopupClass();
    ~TPopupClass() { UnregisterClassW(PopupClass, Instance()); }
    TPopupClass(const TPopupClass&) = delete;
    TPopupClass& operator=(const TPopupClass&) = delete;
};

} // namespace vcl::win32
