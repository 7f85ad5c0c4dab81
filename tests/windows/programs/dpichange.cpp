// The main window told by Windows, in its own process, that its dpi has
// changed, as when it is dragged onto a monitor of another scaling: asked
// first for its size at the new dpi (WM_GETDPISCALEDSIZE), then told
// (WM_DPICHANGED) with the rectangle that Windows then suggests, at the same
// top left corner with that size. Prints the window at three steps, each
// ended by a line "--": as it was made; at DPI; back at the dpi it was made
// at. Each step: every child as `wininfo controls` prints it, without the
// style (CLASS X Y WIDTH HEIGHT TEXT), then "client WIDTH HEIGHT" and
// "window X Y WIDTH HEIGHT".
//
// Usage: dpichange DPI
#include "Win32Native.h"
#include "Unit2.h"
#include "utf8.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// WM_GETDPISCALEDSIZE: the headers declare it only for Windows 10 1703 on.
constexpr UINT GetDpiScaledSize = 0x02E4;

BOOL CALLBACK PrintChild(HWND child, LPARAM parent)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&r), 2);
    wchar_t name[64] = L"";
    wchar_t text[256] = L"";
    GetClassNameW(child, name, 64);
    GetWindowTextW(child, text, 256);
    std::printf("%s %ld %ld %ld %ld %s\n", Utf8(name).c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top,
                Utf8(text).c_str());
    return TRUE;
}

void Print(HWND window)
{
    EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(window));
    RECT r;
    GetClientRect(window, &r);
    std::printf("client %ld %ld\n", r.right, r.bottom);
    GetWindowRect(window, &r);
    std::printf("window %ld %ld %ld %ld\n--\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void DpiChanged(HWND window, int dpi)
{
    RECT suggested;
    GetWindowRect(window, &suggested);
    SIZE size{suggested.right - suggested.left, suggested.bottom - suggested.top};
    SendMessageW(window, GetDpiScaledSize, static_cast<WPARAM>(dpi), reinterpret_cast<LPARAM>(&size));
    suggested.right = suggested.left + size.cx;
    suggested.bottom = suggested.top + size.cy;
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const int dpi = std::atoi(argv[1]);
    vcl::TApplication app(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form2);
    HWND window = vcl::NativeOf(*Form2).Handle;
    HDC screen = GetDC(nullptr);
    const int first = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    Print(window);
    DpiChanged(window, dpi);
    Print(window);
    DpiChanged(window, first);
    Print(window);
    std::fflush(stdout);
    return 0;
}
