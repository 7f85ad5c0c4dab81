// How soon the Windows loupe shows and how closely it follows the pointer,
// under Wine: over a screen painted with a pattern in which neighbouring
// pixels differ (paint_window ... pattern, from the screen's corner), the
// main thread runs picks while a second thread moves the pointer and watches
// the screen for the loupe's centre cell showing the pixel under it. The
// floor, measured the same way in turn with the picks: the least a pick can
// do, copy the screen into an ordinary memory bitmap, show it on one topmost
// popup per monitor, and paint the centre cell where the loupe has it.
//
//   pick_bench [MOVES] [STARTS]   MOVES pointer moves in one pick (default
//                                 300), STARTS picks started of each (default 20)
// Prints the median and quartiles in milliseconds of a pick's start to the
// loupe shown, and of a pointer move to the loupe repainted there, for the
// pick and the floor, and their ratios.
#include "figures.h"
#include "PopupPick.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using vcl::win32::PickFromScreen;

double Now()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / frequency;
}

// The pattern of paint_window at a screen point.
COLORREF PatternAt(POINT p)
{
    return RGB(p.x % 256, p.y % 256, (p.x + p.y) % 2 ? 0xC0 : 0x40);
}

// The middle of the loupe's centre cell, at 96 dpi, for the pointer at p.
POINT CentreCell(POINT p)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &info);
    const RECT& m = info.rcMonitor;
    const vcl::TRect loupe = vcl::LoupeBounds({m.left, m.top, m.right, m.bottom}, p.x, p.y, vcl::LoupeSize);
    const int middle = 1 + vcl::LoupeRadius * vcl::LoupeZoom + vcl::LoupeZoom / 2;
    return {loupe.Left + middle, loupe.Top + middle};
}

// Waits until the screen shows the loupe for the pointer at p; false after five seconds.
bool AwaitLoupe(HDC screen, POINT p, DWORD pause)
{
    const POINT cell = CentreCell(p);
    const COLORREF want = PatternAt(p);
    const double deadline = Now() + 5000;
    COLORREF seen;
    while ((seen = GetPixel(screen, cell.x, cell.y)) != want) {
        Sleep(pause);
        if (Now() > deadline) {
            std::printf("at %ld,%ld the screen shows %06lx, not %06lx\n", cell.x, cell.y,
                        static_cast<unsigned long>(seen), static_cast<unsigned long>(want));
            return false;
        }
    }
    return true;
}

// Waits until the screen shows the pattern again where the last loupe stood:
// a pick reads the screen as it is when it begins.
void AwaitPattern(HDC screen, POINT p)
{
    const POINT cell = CentreCell(p);
    while (GetPixel(screen, cell.x, cell.y) != PatternAt(cell))
        Sleep(1);
}

// The floor: the screen's copy on a popup per monitor, and the loupe's centre
// cell painted for the pointer. Ends with a right click.
namespace floor_pick {

HDC copy;
POINT origin;
POINT pointer;
bool over;

RECT CellAround(POINT p)
{
    const POINT c = CentreCell(p);
    return {c.x - vcl::LoupeZoom / 2, c.y - vcl::LoupeZoom / 2, c.x + vcl::LoupeZoom / 2 + 1, c.y + vcl::LoupeZoom / 2 + 1};
}

void InvalidateCell(HWND window, POINT p)
{
    RECT cell = CellAround(p), on;
    GetWindowRect(window, &on);
    OffsetRect(&cell, -on.left, -on.top);
    InvalidateRect(window, &cell, FALSE);
}

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT on;
        GetWindowRect(window, &on);
        const RECT& r = paint.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, copy, on.left + r.left - origin.x,
               on.top + r.top - origin.y, SRCCOPY);
        RECT cell = CellAround(pointer);
        OffsetRect(&cell, -on.left, -on.top);
        HBRUSH brush = CreateSolidBrush(GetPixel(copy, pointer.x - origin.x, pointer.y - origin.y));
        FillRect(dc, &cell, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_MOUSEMOVE: {
        POINT now;
        GetCursorPos(&now);
        if (now.x != pointer.x || now.y != pointer.y) {
            InvalidateCell(window, pointer);
            pointer = now;
            InvalidateCell(window, pointer);
            UpdateWindow(window);
        }
        return 0;
    }
    case WM_RBUTTONDOWN:
        over = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL CALLBACK Cover(HMONITOR monitor, HDC, LPRECT, LPARAM windows)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& m = info.rcMonitor;
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"PickFloor", L"", WS_POPUP, m.left, m.top, m.right - m.left,
                        m.bottom - m.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    return TRUE;
}

void Run()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    HDC screen = GetDC(nullptr);
    copy = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, left, top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    origin = {left, top};
    GetCursorPos(&pointer);
    over = false;
    std::vector<HWND> windows;
    EnumDisplayMonitors(nullptr, nullptr, Cover, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows)
        ShowWindow(window, SW_SHOW);
    SetForegroundWindow(windows.front());
    for (HWND window : windows)
        UpdateWindow(window);
    MSG message;
    while (!over && GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    for (HWND window : windows)
        DestroyWindow(window);
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
}

} // namespace floor_pick

// Ends the pick as a right click does: it goes to the popup under the pointer.
void RightClick()
{
    INPUT clicks[2]{};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, clicks, sizeof clicks[0]);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    const int moves = argc > 1 ? _wtoi(argv[1]) : 300;
    const int starts = argc > 2 ? _wtoi(argv[2]) : 20;
    // The window that a pick returns to, as to the dialog, out of the way of the moves.
    HWND owner = CreateWindowExW(0, L"STATIC", L"pick_bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 120,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(owner);
    WNDCLASSW floorClass{};
    floorClass.lpfnWndProc = floor_pick::Proc;
    floorClass.hInstance = GetModuleHandleW(nullptr);
    floorClass.hCursor = LoadCursorW(nullptr, IDC_CROSS);
    floorClass.lpszClassName = L"PickFloor";
    RegisterClassW(&floorClass);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    std::printf("Screen: %dx%d\n", width, height);

    // Runs alternate: the pick (even), the floor (odd); the first of each also moves.
    const int runs = 2 * starts;
    std::atomic<double> started{0};
    std::vector<double> shown[2], followed[2];
    std::atomic<bool> failed{false};
    std::thread watcher([&] {
        HDC screen = GetDC(nullptr);
        for (int run = 0; run < runs && !failed; ++run) {
            const int which = run % 2;
            const POINT first{width / 2 + run, height / 2 + run};
            while (started.load() == 0)
                Sleep(1);
            if (!AwaitLoupe(screen, first, 1)) {
                std::printf("the %s's loupe did not show within five seconds\n", which ? "floor" : "pick");
                failed = true;
            } else
                shown[which].push_back(Now() - started.load());
            // Moves of a few pixels, as a hand moves, over the whole screen, in the first runs only.
            for (int i = 0; run < 2 && i < moves && !failed; ++i) {
                const POINT to{400 + (i * 7) % (width - 800), 400 + (i * 37 / 5) % (height - 800)};
                const double from = Now();
                SetCursorPos(to.x, to.y);
                if (!AwaitLoupe(screen, to, 0)) {
                    std::printf("the %s's loupe did not follow to %ld,%ld within five seconds\n",
                                which ? "floor" : "pick", to.x, to.y);
                    failed = true;
                } else
                    followed[which].push_back(Now() - from);
            }
            started = 0;
            RightClick();
        }
        ReleaseDC(nullptr, screen);
    });
    HDC screen = GetDC(nullptr);
    for (int run = 0; run < runs && !failed; ++run) {
        const POINT first{width / 2 + run, height / 2 + run};
        SetCursorPos(first.x, first.y);
        while (started.load() != 0)
            Sleep(1);
        AwaitPattern(screen, first);
        started = Now();
        if (run % 2 == 0)
            PickFromScreen(owner, std::chrono::minutes(1));
        else
            floor_pick::Run();
    }
    watcher.join();
    ReleaseDC(nullptr, screen);
    DestroyWindow(owner);
    if (failed || shown[0].empty() || shown[1].empty() || followed[0].empty() || followed[1].empty())
        return 1;
    const char* names[2] = {"pick ", "floor"};
    Figures start[2], move[2];
    for (int which = 0; which < 2; ++which) {
        start[which] = Summarise(shown[which]);
        move[which] = Summarise(followed[which]);
        std::printf("%s  start to loupe shown (%zu): median %.1f ms (quartiles %.1f-%.1f); "
                    "pointer move to loupe repainted (%zu): median %.2f ms (quartiles %.2f-%.2f)\n",
                    names[which], shown[which].size(), start[which].median, start[which].low, start[which].high,
                    followed[which].size(), move[which].median, move[which].low, move[which].high);
    }
    std::printf("pick / floor: start %.2f (goal at most 1.1), move %.2f (goal at most 1.1)\n",
                start[0].median / start[1].median, move[0].median / move[1].median);
    return 0;
}
