#include "ScreenLoupe.h"

#include "Native.h"
#include "SysUtils.h"
#include "private/ChooserColors.h"
#include "private/Layer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace vcl {

namespace {

Qt::CursorShape ToCursorShape(TPickPointer pointer)
{
    switch (pointer) {
    case TPickPointer::Cross:
        break;
    }
    return Qt::CrossCursor;
}


template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> Take(T* reply)
{
    return Reply<T>(reply, &std::free);
}

// The loupe exists only on the xcb platform, which always has a connection.
xcb_connection_t* Connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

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
    const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const std::uint32_t max = mask >> std::countr_zero(mask);
    return int((value * 255 + max / 2) / max);
}

// The pixels of the X screen whose root is root around p (in the root's
// pixels), read with one request.
void ReadAround(xcb_connection_t* c, xcb_window_t root, QPoint p, TLoupeCells& cells)
{
    cells.fill(BeyondScreen);
    const xcb_screen_t* screen = ScreenOfRoot(c, root);
    if (!screen)
        return;
    const xcb_screen_t& s = *screen;
    const QPoint corner = p - QPoint(LoupeRadius, LoupeRadius);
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

// A screen's area in device pixels: Qt keeps a screen's top left corner and
// scales its size.
QRect DeviceGeometry(const QScreen& s)
{
    return QRect(s.geometry().topLeft(), s.geometry().size() * s.devicePixelRatio());
}

// Whether the key is down now, as the X server sees it: a repeat's release
// leaves it down.
bool KeyDown(xcb_connection_t* c, quint32 keycode)
{
    const auto keys = Take(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr));
    return keys && keycode < 256 && (keys->keys[keycode / 8] & (1u << (keycode % 8)));
}

void Ungrab(xcb_connection_t* c, bool pointer, bool keyboard)
{
    if (pointer)
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    if (keyboard)
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_flush(c);
}

// Asks the X server for the pointer and the keyboard, on behalf of window;
// nothing when both are ours, else which another program holds. Nothing is
// left grabbed when one is refused.
std::optional<THeldInput> Grab(xcb_connection_t* c, xcb_window_t window)
{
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
    Ungrab(c, pointerOurs, keyboardOurs);
    return !pointerOurs ? THeldInput::Pointer : THeldInput::Keyboard;
}

} // namespace

TScreenLoupe::TScreenLoupe(QWidget* parent, std::uint32_t root, std::chrono::milliseconds idleLimit)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), TLoupePick(idleLimit),
      root_(root)
{
    setObjectName(QStringLiteral("screenLoupe"));
    setAccessibleName(QString::fromStdU16String(LoupeName));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    idle_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, [this] { IdleOver(); });
}

void TScreenLoupe::start()
{
    Begin();
    // Qt's own grabs route the events to the loupe; the server's answer was
    // read before, and the grabs were never let go in between.
    grabMouse(QCursor(ToCursorShape(LoupePointer)));
    grabKeyboard();
}

// Qt places windows in its own coordinates, in which a screen keeps its top
// left corner and has its size divided by the scale factor; the loupe is
// drawn at 96 dpi there, and Qt scales it.
TLoupePick::TPointer TScreenLoupe::PointerNow()
{
    const QPoint device = PointerOn(Connection(), root_);
    // The screens of this X screen; in Qt's coordinates its root starts at 0,0.
    QScreen* screen = parentWidget()->screen();
    for (QScreen* s : screen->virtualSiblings())
        if (DeviceGeometry(*s).contains(device))
            screen = s;
    const QRect g = screen->geometry();
    const QPoint at = g.topLeft() + (QPointF(device - g.topLeft()) / screen->devicePixelRatio()).toPoint();
    return {{device.x(), device.y()}, {at.x(), at.y()}, qt::ToTRect(g), TDesignScaling::DesignDpi};
}

void TScreenLoupe::ReadAround(TPoint pixel, TLoupeCells& cells)
{
    vcl::ReadAround(Connection(), root_, {pixel.X, pixel.Y}, cells);
}

void TScreenLoupe::MovePointer(TPoint pixel)
{
    xcb_connection_t* c = Connection();
    xcb_warp_pointer(c, XCB_NONE, root_, 0, 0, 0, 0, std::int16_t(pixel.X), std::int16_t(pixel.Y));
    xcb_flush(c);
}

void TScreenLoupe::RestartIdle(std::chrono::milliseconds limit)
{
    idle_.setInterval(limit);
    idle_.start();
}

void TScreenLoupe::ReleaseInput()
{
    idle_.stop();
    releaseKeyboard();
    releaseMouse();
    Ungrab(Connection(), true, true);
}

void TScreenLoupe::FillRectangle(const TRect& r, colorvalue::TColor color)
{
    painter_->fillRect(qt::ToQRect(r), qt::ToQColor(PaintColor(color)));
}

void TScreenLoupe::WriteText(const TRect& r, std::u16string_view text, int fontHeight, colorvalue::TColor color)
{
    font_.setPixelSize(fontHeight);
    painter_->setFont(font_);
    painter_->setPen(qt::ToQColor(PaintColor(color)));
    painter_->drawText(qt::ToQRect(r), Qt::AlignCenter, qt::ToQString(text));
}

void TScreenLoupe::ShowLoupe(const TRect& bounds)
{
    setFixedSize(bounds.Width(), bounds.Height());
    move(bounds.Left, bounds.Top);
    // A screen reader says the color under the pointer as it moves.
    if (const QString told = qt::ToQString(ColorName(Centre())); accessibleDescription() != told)
        setAccessibleDescription(told);
    if (isHidden())
        show();
    repaint();
}

void TScreenLoupe::HideLoupe() { hide(); }

void TScreenLoupe::Ended(const TPickOutcome& outcome) { emit finished(outcome); }

void TScreenLoupe::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    painter_ = &p;
    PaintLoupe();
    painter_ = nullptr;
}

void TScreenLoupe::mouseMoveEvent(QMouseEvent*) { PointerMoved(); }

void TScreenLoupe::mousePressEvent(QMouseEvent* event)
{
    ButtonPressed(qt::ToMouseButton(event->button()), event->flags() & Qt::MouseEventCreatedDoubleClick);
}

// Qt's second press of a double click, which takes nothing.
void TScreenLoupe::mouseDoubleClickEvent(QMouseEvent*) {}

void TScreenLoupe::mouseReleaseEvent(QMouseEvent* event) { ButtonReleased(qt::ToMouseButton(event->button())); }

// The keyboard is ours while picking: nothing reaches the dialog.
void TScreenLoupe::keyPressEvent(QKeyEvent* event)
{
    KeyPressed(qt::ToKey(event->key()), event->nativeScanCode(), event->timestamp(), event->isAutoRepeat(),
               qt::ToShiftState(*event));
}

// Qt does not always see a repeat's release as one; the X server knows
// whether the key is still down.
void TScreenLoupe::keyReleaseEvent(QKeyEvent* event)
{
    const quint32 code = event->nativeScanCode();
    KeyReleased(code, event->timestamp(), event->isAutoRepeat(), KeyDown(Connection(), code));
}

TX11ColorPick::TX11ColorPick(QWidget* dialog, std::chrono::milliseconds idleLimit)
    : TScreenPick(dialog), dialog_(dialog), idleLimit_(idleLimit)
{
}

void TX11ColorPick::start()
{
    if (!begin())
        return;
    xcb_connection_t* c = Connection();
    // The window's own X screen, which need not be the first (DISPLAY=:0.1).
    const xcb_window_t window = xcb_window_t(dialog_->window()->winId());
    const auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return finish({TPickOutcome::TEnding::Failed, 0, {}});
    if (const auto held = Grab(c, window))
        return finish({TPickOutcome::TEnding::Refused, 0, PickRefusedNote(*held)});

    loupe_ = new TScreenLoupe(dialog_, tree->root, idleLimit_);
    connect(loupe_, &TScreenLoupe::finished, this, [this](const TPickOutcome& outcome) {
        loupe_->deleteLater();
        finish(outcome);
    });
    loupe_->start();
}

void TX11ColorPick::cancel()
{
    if (loupe_)
        loupe_->Cancel();
}

} // namespace vcl
