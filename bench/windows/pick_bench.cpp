// How soon the Windows loupe shows and how closely it follows the pointer,
// under Wine: over a screen painted with a pattern in which neighbouring
// pixels differ (paint_window ... pattern, from the screen's corner), the
// main thread runs picks while a second thread moves the pointer and watches
// the screen for the loupe's centre cell showing the pixel under it.
//
//   pick_bench [MOVES] [STARTS]   MOVES pointer moves in one pick (default
//                                 300), STARTS picks started (default 20)
// Prints the median and quartiles in milliseconds of a pick's start to the
// loupe shown, and of a pointer move to the loupe repainted there.
#include "figures.h"
#include "ScreenPick.h"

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
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    std::printf("Screen: %dx%d\n", width, height);

    std::atomic<double> started{0};
    std::vector<double> shown, followed;
    std::atomic<bool> failed{false};
    std::thread watcher([&] {
        HDC screen = GetDC(nullptr);
        for (int run = 0; run < starts && !failed; ++run) {
            const POINT first{width / 2 + run, height / 2 + run};
            while (started.load() == 0)
                Sleep(1);
            if (!AwaitLoupe(screen, first, 1)) {
                std::printf("the loupe did not show within five seconds\n");
                failed = true;
            } else
                shown.push_back(Now() - started.load());
            // Moves of a few pixels, as a hand moves, over the whole screen, in the first pick only.
            for (int i = 0; run == 0 && i < moves && !failed; ++i) {
                const POINT to{400 + (i * 7) % (width - 800), 400 + (i * 37 / 5) % (height - 800)};
                const double from = Now();
                SetCursorPos(to.x, to.y);
                if (!AwaitLoupe(screen, to, 0)) {
                    std::printf("the loupe did not follow to %ld,%ld within five seconds\n", to.x, to.y);
                    failed = true;
                } else
                    followed.push_back(Now() - from);
            }
            started = 0;
            RightClick();
        }
        ReleaseDC(nullptr, screen);
    });
    HDC screen = GetDC(nullptr);
    for (int run = 0; run < starts && !failed; ++run) {
        const POINT first{width / 2 + run, height / 2 + run};
        SetCursorPos(first.x, first.y);
        while (started.load() != 0)
            Sleep(1);
        AwaitPattern(screen, first);
        started = Now();
        PickFromScreen(owner, std::chrono::minutes(1));
    }
    watcher.join();
    ReleaseDC(nullptr, screen);
    DestroyWindow(owner);
    if (failed || shown.empty() || followed.empty())
        return 1;
    const Figures start = Summarise(shown), move = Summarise(followed);
    std::printf("Start to loupe shown (%zu picks): median %.1f ms (quartiles %.1f-%.1f); goal at most 100 ms\n",
                shown.size(), start.median, start.low, start.high);
    std::printf("Pointer move to loupe repainted (%zu moves): median %.2f ms (quartiles %.2f-%.2f); goal at most 2 ms\n",
                followed.size(), move.median, move.low, move.high);
    return 0;
}
