/*
 * Talks to the X server over Qt's own xcb connection. Replies go through Take, which frees them on
 * every return path, and a missing one becomes a plain result: cells left as filled, the point
 * 0,0, a key that is up, or a refused grab. Reading pixels takes the longest path: find the root's
 * screen, clip the square to it, fetch one image and decode it by its visual's masks. On success
 * Grab leaves both grabs in place, for Ungrab to release later.
 */
#include "XServer.h"

#include <QGuiApplication>
#include <QRect>
#include <QtGui/qguiapplication_platform.h>

#include <bit>
#include <cstring>

namespace vcl::x11 {

namespace {

const xcb_screen_t* ScreenOfRoot(xcb_connection_t* c, xcb_window_t root)
{
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root)
            return it.data;
    return nullptr;
}

// Bits per pixel of the server's images of that depth.
int BitsPerPixel(xcb_connection_t* c, std::uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data->bits_per_pixel;
    return 0;
}

const xcb_visualtype_t* Visual(const xcb_screen_t& s, xcb_visualid_t id)
{
    for (auto d = xcb_screen_allowed_depths_iterator(&s); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == id)
                return v.data;
    return nullptr;
}

// One channel of a pixel, by its mask, scaled to 0..255.
int Channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (!mask)
        return 0;
    // Shifts the channel down to bit 0, then scales it; adding half of max rounds to the nearest.
    // With the 10-bit mask 0x3FF00000, a value of 512 out of 1023 gives (130560 + 511) / 1023 =
    // 128.
    const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const std::uint32_t max = mask >> std::countr_zero(mask);
    return int((value * 255 + max / 2) / max);
}

} // namespace

xcb_connection_t* Connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

void ReadAround(xcb_connection_t* c, xcb_window_t root, QPoint p, TLoupeCells& cells)
{
    // Filled first, so that each early return below leaves a complete grid.
    cells.fill(BeyondScreen);
    const xcb_screen_t* screen = ScreenOfRoot(c, root);
    if (!screen)
        return;
    const xcb_screen_t& s = *screen;
    const QPoint corner = p - QPoint(LoupeRadius, LoupeRadius);
    // The server refuses an image request that reaches past the screen's edge, so the square is
    // clipped before asking.
    const QRect area =
        QRect(corner, QSize(LoupeSide, LoupeSide)).intersected(QRect(0, 0, s.width_in_pixels, s.height_in_pixels));
    if (area.isEmpty())
        return;
    const auto image = Take(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s.root, std::int16_t(area.x()), std::int16_t(area.y()),
                      std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u),
        nullptr));
    const xcb_visualtype_t* visual = image ? Visual(s, image->visual) : nullptr;
    // Every true-color desktop of our time keeps a pixel in 32 bits.
    if (!visual || BitsPerPixel(c, image->depth) != 32)
        return;
    const std::uint8_t* data = xcb_get_image_data(image.get());
    // Pixels arrive in the server's byte order, which can differ from ours when the display is
    // remote.
    const bool swap = xcb_get_setup(c)->image_byte_order != (std::endian::native == std::endian::little
                                                                 ? XCB_IMAGE_ORDER_LSB_FIRST
                                                                 : XCB_IMAGE_ORDER_MSB_FIRST);
    const int rowBytes = area.width() * 4; // 32-bit pixels always fill the scanline pad
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, data + y * rowBytes + x * 4, 4);
            if (swap)
                pixel = __builtin_bswap32(pixel);
            // The clipped area may start inside the grid. With p at 0,0 the corner is -LoupeRadius
            // both ways, so the first pixel read lands in row and column LoupeRadius, and the
            // cells before it keep BeyondScreen.
            const int cell = (area.y() - corner.y() + y) * LoupeSide + area.x() - corner.x() + x;
            cells[std::size_t(cell)] = colorvalue::RGB(Channel(pixel, visual->red_mask),
                                                       Channel(pixel, visual->green_mask),
                                                       Channel(pixel, visual->blue_mask));
        }
}

// Qt rounds the pointer's position to logical pixels, so at a scale factor
// above 1 it cannot tell the device pixel under the pointer; the X server can.
QPoint PointerOn(xcb_connection_t* c, xcb_window_t root)
{
    const auto reply = Take(xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr));
    return reply ? QPoint(reply->root_x, reply->root_y) : QPoint();
}

bool KeyDown(xcb_connection_t* c, quint32 keycode)
{
    const auto keys = Take(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr));
    // The keymap is 32 bytes with one bit per keycode: 38 is bit 6 of byte 4. The limit of 256
    // keeps the index inside it.
    return keys && keycode < 256 && (keys->keys[keycode / 8] & (1u << (keycode % 8)));
}

void Ungrab(xcb_connection_t* c, bool pointer, bool keyboard)
{
    if (pointer)
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    if (keyboard)
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    // xcb only queues requests; without the flush the desktop could stay grabbed until something
    // else is sent.
    xcb_flush(c);
}

std::optional<THeldInput> Grab(xcb_connection_t* c, xcb_window_t window)
{
    // Both requests go out before either reply is read, so the two grabs cost one round trip.
    const auto pointerCookie = xcb_grab_pointer(
        c, 0, window, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    const auto keyboardCookie =
        xcb_grab_keyboard(c, 0, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const auto pointer = Take(xcb_grab_pointer_reply(c, pointerCookie, nullptr));
    const auto keyboard = Take(xcb_grab_keyboard_reply(c, keyboardCookie, nullptr));
    const bool pointerOurs = pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS;
    const bool keyboardOurs = keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS;
    if (pointerOurs && keyboardOurs)
        return std::nullopt;
    // Gives back only the grab that was won; if both were refused, the pointer is the one
    // reported.
    Ungrab(c, pointerOurs, keyboardOurs);
    return !pointerOurs ? THeldInput::Pointer : THeldInput::Keyboard;
}

} // namespace vcl::x11
