// A window painted in a known way, for the screen picking tests: one color,
// or a pattern in which every pixel differs from its neighbours.
//
// Usage: paint_window X Y WIDTH HEIGHT (#RRGGBB | pattern) [below]
// The window is placed exactly (no window manager may move it) and kept
// painted until the helper is killed; "ready" on stdout once it is on screen.
// It stays above the windows that a window manager stacks, unless "below"
// puts it beneath all windows, as a desktop's normal window is beneath
// the ones that stay on top.
// In the pattern, the pixel at (x, y) of the window is red x mod 256,
// green y mod 256, blue 0xC0 where x + y is odd and 0x40 where it is even.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

unsigned long PatternPixel(int x, int y)
{
    const unsigned long blue = (x + y) % 2 ? 0xC0 : 0x40;
    return static_cast<unsigned long>(x % 256) << 16 | static_cast<unsigned long>(y % 256) << 8 | blue;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 6 && !(argc == 7 && std::strcmp(argv[6], "below") == 0)) {
        std::fprintf(stderr, "usage: paint_window X Y WIDTH HEIGHT (#RRGGBB | pattern) [below]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const bool pattern = std::strcmp(argv[5], "pattern") == 0;
    unsigned long color = 0;
    if (!pattern && (argv[5][0] != '#' || std::strlen(argv[5]) != 7)) {
        std::fprintf(stderr, "paint_window: not a color: %s\n", argv[5]);
        return 2;
    }
    if (!pattern)
        color = std::strtoul(argv[5] + 1, nullptr, 16);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "paint_window: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    if (DefaultDepth(display, screen) != 24 || visual->red_mask != 0xFF0000) {
        std::fprintf(stderr, "paint_window: wants a 24-bit true-color screen\n");
        return 1;
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = color;
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    const Window window = XCreateWindow(display, RootWindow(display, screen), x, y, unsigned(width), unsigned(height), 0,
                                        CopyFromParent, InputOutput, CopyFromParent,
                                        CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XImage* image = nullptr;
    if (pattern) {
        image = XCreateImage(display, visual, 24, ZPixmap, 0, nullptr, unsigned(width), unsigned(height), 32, 0);
        image->data = static_cast<char*>(std::malloc(std::size_t(image->bytes_per_line) * std::size_t(height)));
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px)
                XPutPixel(image, px, py, PatternPixel(px, py));
    }
    const GC gc = XCreateGC(display, window, 0, nullptr);
    if (argc == 7) {
        XMapWindow(display, window);
        XLowerWindow(display, window);
    } else {
        XMapRaised(display, window);
    }

    bool announced = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != Expose)
            continue;
        if (image)
            XPutImage(display, window, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height));
        XSync(display, False);
        if (!announced && event.xexpose.count == 0) {
            announced = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}
