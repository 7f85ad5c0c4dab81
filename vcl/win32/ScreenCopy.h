// The screen as the pick began, in the monitors' own pixels: the thread's
// dpi-awareness scope, the pixel buffer the loupe reads and is drawn into,
// the copy of the whole screen and the monitors it covers.
#pragma once

#include "Win32Native.h" // its headers in the order that colorvalue.h and <windows.h> need

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace vcl::win32 {

// A function of user32 that older Windows lack; null there.
template <class Function>
Function FromUser32(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The thread aware of each monitor's dpi while it lives (Windows 10 1607 on;
// mingw's headers for the Windows 7 API lack the type). The program is so
// already where Windows knows per-monitor awareness v2; where it fell back to
// the system's dpi, Windows would scale coordinates and the reading of the
// screen on a monitor of another dpi, and a pixel would no longer be the
// monitor's own.
class TDpiAwareScope {
public:
    TDpiAwareScope() : set_(FromUser32<TSet>("SetThreadDpiAwarenessContext"))
    {
        if (!set_)
            return;
        previous_ = set_(Context(-4)); // per monitor, version 2
        if (!previous_)
            previous_ = set_(Context(-3)); // per monitor
    }
    ~TDpiAwareScope()
    {
        if (previous_)
            set_(previous_);
    }
    TDpiAwareScope(const TDpiAwareScope&) = delete;
    TDpiAwareScope& operator=(const TDpiAwareScope&) = delete;

private:
    using TContext = HANDLE; // DPI_AWARENESS_CONTEXT
    using TSet = TContext(WINAPI*)(TContext);
    static TContext Context(INT_PTR value) { return reinterpret_cast<TContext>(value); }

    TSet set_;
    TContext previous_ = nullptr;
};

// A window's dpi: its monitor's where the system tells it.
int DpiOf(HWND window);

struct TDcDeleter {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
using TMemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, TDcDeleter>;

// 32-bit pixels (0x00RRGGBB), row after row from the top, in a memory DC:
// what the loupe reads around the pointer, and the loupe as it is drawn.
class TPixels {
public:
    explicit TPixels(TSize size) : size_(size), dc_(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size.Width;
        info.bmiHeader.biHeight = -size.Height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dc_ || !bitmap_ || !bits)
            throw std::runtime_error("Kein Speicher für die Lupe");
        bits_ = static_cast<std::uint32_t*>(bits);
        SelectObject(dc_.get(), bitmap_.get());
    }

    TSize Size() const { return size_; }
    HDC Dc() const { return dc_.get(); }
    // GDI's drawing must be done (GdiFlush) before the bits are touched.
    std::uint32_t& At(int x, int y) { return bits_[std::size_t(y) * std::size_t(size_.Width) + std::size_t(x)]; }

private:
    TSize size_;
    TGdiObject<HBITMAP> bitmap_; // deleted after the DC that holds it
    TMemoryDC dc_;
    std::uint32_t* bits_ = nullptr;
};

// A DIB's pixel and the rules' RGB (red in the lowest byte) have red and blue swapped.
TColor SwapRedBlue(std::uint32_t c);

// The screen as it was when the pick began. The popups that carry the pick
// cover every monitor, so they show this copy, with the loupe drawn on it;
// and the pixels are read from it, so the loupe never shows in what it reads.
// An ordinary bitmap of the screen's own format: the quickest copy there is.
class TScreenCopy {
public:
    // False where the screen cannot be read: a secure desktop, access denied, no memory.
    bool Take(const RECT& screen)
    {
        origin_ = {screen.left, screen.top};
        TScreenDC dc;
        dc_.reset(CreateCompatibleDC(dc));
        bitmap_.reset(CreateCompatibleBitmap(dc, screen.right - screen.left, screen.bottom - screen.top));
        if (!dc_ || !bitmap_ || !SelectObject(dc_.get(), bitmap_.get()))
            return false;
        return BitBlt(dc_.get(), 0, 0, screen.right - screen.left, screen.bottom - screen.top, dc, screen.left,
                      screen.top, SRCCOPY)
            != FALSE;
    }

    // Copies the part at screen point from into dc at to.
    void Show(HDC dc, const RECT& to, POINT from) const
    {
        BitBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, dc_.get(), from.x - origin_.x,
               from.y - origin_.y, SRCCOPY);
    }

private:
    POINT origin_{};
    TGdiObject<HBITMAP> bitmap_;
    TMemoryDC dc_;
};

// The layer's rectangles and Win32's.
RECT ToRECT(const TRect& r);
TRect ToTRect(const RECT& r);

// The whole virtual screen, over every monitor.
RECT VirtualScreen();
// Each monitor's rectangle on the virtual screen.
std::vector<RECT> Monitors();

} // namespace vcl::win32
