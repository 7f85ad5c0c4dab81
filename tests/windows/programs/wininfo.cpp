// Tells the Windows tests what Win32 says of a running program's windows,
// from outside it, as any other program could ask. Prints one answer a line.
//
//   wininfo client TITLE    the client area on the screen: X Y WIDTH HEIGHT
//   wininfo window TITLE    the whole window on the screen: X Y WIDTH HEIGHT
//   wininfo monitor TITLE   the full rectangle of the monitor nearest to it: X Y WIDTH HEIGHT
//   wininfo workarea TITLE  that monitor's work area: X Y WIDTH HEIGHT
//   wininfo controls TITLE  each child: CLASS X Y WIDTH HEIGHT (in the client area) STYLE TEXT
//   wininfo names TITLE     each child, in Z order, as the system's default accessible
//                           objects name it: CLASS NAME; a button or label by its text, an
//                           edit by the label right before it (its & marks as a reader says them)
//   wininfo focus TITLE     the control with the keyboard focus in its thread: CLASS TEXT
//   wininfo state TITLE     normal, maximized or minimized; enabled or disabled; owner or no-owner
//   wininfo monitors        each monitor's full rectangle, as EnumDisplayMonitors gives them: X Y WIDTH HEIGHT
//   wininfo tips            the text of each balloon or tooltip shown on the screen
//   wininfo active          the title of the window that has the keyboard (the foreground window), or none
//   wininfo close TITLE     asks the window to close (WM_CLOSE), as the taskbar's menu does
//   wininfo send TITLE ACT  sends the window ACT and waits for its answer; post TITLE ACT
//   wininfo post TITLE ACT  posts it: ACT is close (WM_CLOSE), sysclose (WM_SYSCOMMAND
//                           with SC_CLOSE), ok or cancel (WM_COMMAND with IDOK or IDCANCEL),
//                           as another program may end a dialog
//   wininfo moveall TITLE X Y  moves every visible window with that title to X,Y, as Wine
//                           moves a window after the window manager; then prints where each
//                           is: X Y WIDTH HEIGHT
//   wininfo clipboard       the text on the clipboard, as Windows programs see it
//   wininfo syscolor INDEX  GetSysColor of that index as #rrggbb
//   wininfo dpi             the screen's dpi as a program gets it
//   wininfo text FACE HEIGHT TEXT   TEXT's extent in that font, and the font's
//                           text height: WIDTH HEIGHT TMHEIGHT
// TITLE is the top-level window's exact title. Exits with 3 when no window has
// it (or the clipboard cannot be opened), with 2 on a wrong use: any other
// failure is Wine's, not an answer.
#include "utf8.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void PrintRect(const RECT& r)
{
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Another program's control: GetWindowText would not ask it for its text.
// A program busy on a loaded machine may take its time to answer: an empty
// text for a slow answer would look like a control that is not there.
std::string Text(HWND window)
{
    wchar_t text[256] = L"";
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 20000, &copied);
    return Utf8(text);
}

std::string ClassAndText(HWND window)
{
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return Utf8(name) + " " + Text(window);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM parent)
{
    if (GetParent(child) != reinterpret_cast<HWND>(parent))
        return TRUE;
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&r), 2);
    wchar_t name[64] = L"";
    GetClassNameW(child, name, 64);
    std::printf("%s %ld %ld %ld %ld 0x%08lx %s\n", Utf8(name).c_str(), r.left, r.top, r.right - r.left,
                r.bottom - r.top, static_cast<unsigned long>(GetWindowLongW(child, GWL_STYLE)), Text(child).c_str());
    return TRUE;
}

// A text as a screen reader says it: "&&" is "&", a single "&" marks the accelerator.
std::string Spoken(const std::string& text)
{
    std::string spoken;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i == text.size())
            break;
        spoken += text[i];
    }
    return spoken;
}

bool IsClass(HWND window, const wchar_t* name)
{
    wchar_t actual[64] = L"";
    GetClassNameW(window, actual, 64);
    return lstrcmpiW(actual, name) == 0;
}

// An edit has no text of its own for a name: the default objects take the
// label that comes right before it in Z order.
BOOL CALLBACK PrintName(HWND child, LPARAM parent)
{
    if (GetParent(child) != reinterpret_cast<HWND>(parent))
        return TRUE;
    HWND named = child;
    if (IsClass(child, L"Edit")) {
        named = GetWindow(child, GW_HWNDPREV);
        if (named && !IsClass(named, L"Static"))
            named = nullptr;
    }
    wchar_t name[64] = L"";
    GetClassNameW(child, name, 64);
    std::printf("%s %s\n", Utf8(name).c_str(), named ? Spoken(Text(named)).c_str() : "");
    return TRUE;
}

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        PrintRect(info.rcMonitor);
    return TRUE;
}

struct TMoveAll {
    const wchar_t* Title;
    POINT To;
};

BOOL CALLBACK MoveTitled(HWND window, LPARAM move)
{
    const auto& all = *reinterpret_cast<const TMoveAll*>(move);
    wchar_t title[256] = L"";
    GetWindowTextW(window, title, 256);
    if (IsWindowVisible(window) && std::wcscmp(title, all.Title) == 0) {
        SetWindowPos(window, nullptr, all.To.x, all.To.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT r;
        GetWindowRect(window, &r);
        PrintRect(r);
    }
    return TRUE;
}

// A tooltip answers WM_GETTEXT with the text it shows, as screen readers read it.
BOOL CALLBACK PrintTip(HWND window, LPARAM)
{
    if (IsWindowVisible(window) && IsClass(window, L"tooltips_class32"))
        std::printf("%s\n", Text(window).c_str());
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 2)
        return 2;
    const std::wstring what = argv[1];
    if (what == L"dpi") {
        HDC screen = GetDC(nullptr);
        std::printf("%d\n", GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
        return 0;
    }
    if (what == L"text" && argc == 5) {
        HFONT font = CreateFontW(_wtoi(argv[3]), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, argv[2]);
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, font);
        SIZE size{};
        GetTextExtentPoint32W(screen, argv[4], static_cast<int>(std::wcslen(argv[4])), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen, &metrics);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        DeleteObject(font);
        std::printf("%ld %ld %ld\n", size.cx, size.cy, metrics.tmHeight);
        return 0;
    }
    if (what == L"clipboard") {
        if (!OpenClipboard(nullptr))
            return 3;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
                std::printf("%s\n", Utf8(text).c_str());
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return 0;
    }
    if (what == L"syscolor" && argc == 3) {
        const COLORREF c = GetSysColor(_wtoi(argv[2]));
        std::printf("#%02x%02x%02x\n", GetRValue(c), GetGValue(c), GetBValue(c));
        return 0;
    }
    if (what == L"monitors") {
        EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
        return 0;
    }
    if (what == L"tips") {
        EnumWindows(PrintTip, 0);
        return 0;
    }
    if (what == L"active") {
        HWND active = GetForegroundWindow();
        wchar_t title[256] = L"";
        if (active)
            GetWindowTextW(active, title, 256);
        std::printf("%s\n", active ? Utf8(title).c_str() : "none");
        return 0;
    }
    if (what == L"moveall" && argc == 5) {
        TMoveAll all{argv[2], {_wtoi(argv[3]), _wtoi(argv[4])}};
        EnumWindows(MoveTitled, reinterpret_cast<LPARAM>(&all));
        return 0;
    }
    if ((what == L"send" || what == L"post") && argc == 4) {
        HWND window = FindWindowW(nullptr, argv[2]);
        if (!window)
            return 3;
        const std::wstring act = argv[3];
        UINT message = WM_COMMAND;
        WPARAM wParam = 0;
        if (act == L"close")
            message = WM_CLOSE;
        else if (act == L"sysclose")
            message = WM_SYSCOMMAND, wParam = SC_CLOSE;
        else if (act == L"ok" || act == L"cancel")
            wParam = act == L"ok" ? IDOK : IDCANCEL;
        else
            return 2;
        if (what == L"post")
            return PostMessageW(window, message, wParam, 0) ? 0 : 1;
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(window, message, wParam, 0, SMTO_NORMAL, 20000, &result) ? 0 : 1;
    }
    if (argc != 3)
        return 2;
    HWND window = FindWindowW(nullptr, argv[2]);
    if (!window)
        return 3;
    RECT r;
    if (what == L"client") {
        GetClientRect(window, &r);
        MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
        PrintRect(r);
    } else if (what == L"window") {
        GetWindowRect(window, &r);
        PrintRect(r);
    } else if (what == L"monitor" || what == L"workarea") {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
        PrintRect(what == L"monitor" ? info.rcMonitor : info.rcWork);
    } else if (what == L"controls") {
        EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(window));
    } else if (what == L"names") {
        EnumChildWindows(window, PrintName, reinterpret_cast<LPARAM>(window));
    } else if (what == L"focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndFocus)
            std::printf("none\n");
        else
            std::printf("%s\n", ClassAndText(info.hwndFocus).c_str());
    } else if (what == L"close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
    } else if (what == L"state") {
        std::printf("%s %s %s\n", IsIconic(window) ? "minimized" : IsZoomed(window) ? "maximized" : "normal",
                    IsWindowEnabled(window) ? "enabled" : "disabled",
                    GetWindow(window, GW_OWNER) ? "owner" : "no-owner");
    } else {
        return 2;
    }
    return 0;
}
