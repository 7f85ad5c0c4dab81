#include "ScreenLoupe.h"

#include "Native.h"
#include "SysUtils.h"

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

namespace vcl {

using qt::FromQColor;

namespace {

constexpr int Side = 2 * TScreenLoupe::Radius + 1;
constexpr int CaptionHeight = LoupeCaptionHeight;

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

// The Side x Side pixels of the X screen whose root is root centred on p (in
// the root's pixels), read with one request. Beyond the screen's edge they
// are gray.
QImage ReadAround(xcb_connection_t* c, xcb_window_t root, QPoint p)
{
    QImage pixels(Side, Side, QImage::Format_RGB32);
    pixels.fill(qRgb(128, 128, 128));
    const xcb_screen_t* screen = ScreenOfRoot(c, root);
    if (!screen)
        return pixels;
    const xcb_screen_t& s = *screen;
    const QPoint corner = p - QPoint(TScreenLoupe::Radius, TScreenLoupe::Radius);
    const QRect area = QRect(corner, QSize(Side, Side)).intersected(QRect(0, 0, s.width_in_pixels, s.height_in_pixels));
    if (area.isEmpty())
        return pixels;
    const auto image = Take(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s.root, std::int16_t(area.x()), std::int16_t(area.y()),
                      std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u),
        nullptr));
    const xcb_visualtype_t* visual = image ? Visual(s, image->visual) : nullptr;
    // Every true-color desktop of our time keeps a pixel in 32 bits.
    if (!visual || BitsPerPixel(c, image->depth) != 32)
        return pixels;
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
            pixels.setPixel(area.x() - corner.x() + x, area.y() - corner.y() + y,
                            qRgb(Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask),
                                 Channel(pixel, visual->blue_mask)));
        }
    return pixels;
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
// empty when both are ours, else why not, in German. Nothing is left
// grabbed when one is refused.
QString Grab(xcb_connection_t* c, xcb_window_t window)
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
        return {};
    Ungrab(c, pointerOurs, keyboardOurs);
    const QString what = !pointerOurs ? QStringLiteral("die Maus") : QStringLiteral("die Tastatur");
    return QStringLiteral("Vom Bildschirm geht gerade nicht: Ein anderes Programm hält %1. "
                          "Bitte später noch einmal versuchen.")
        .arg(what);
}

} // namespace

TScreenLoupe::TScreenLoupe(QWidget* parent, std::uint32_t root, std::chrono::milliseconds idleLimit)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), root_(root)
{
    setObjectName(QStringLiteral("screenLoupe"));
    setAccessibleName(QStringLiteral("Farbe vom Bildschirm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(LoupeSize.Width, LoupeSize.Height);
    setMouseTracking(true);
    idle_.setSingleShot(true);
    idle_.setInterval(idleLimit);
    connect(&idle_, &QTimer::timeout, this, [this] {
        release();
        emit timedOut();
    });
}

void TScreenLoupe::start()
{
    follow();
    show();
    // Qt's own grabs route the events to the loupe; the server's answer was
    // read before, and the grabs were never let go in between.
    grabMouse(QCursor(Qt::CrossCursor));
    grabKeyboard();
    idle_.start();
}

bool TScreenLoupe::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        idle_.start();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TScreenLoupe::follow()
{
    xcb_connection_t* c = Connection();
    const QPoint device = PointerOn(c, root_);
    // The screens of this X screen; in Qt's coordinates its root starts at 0,0.
    const QList<QScreen*> siblings = parentWidget()->screen()->virtualSiblings();
    for (QScreen* s : siblings)
        if (DeviceGeometry(*s).contains(device))
            screen_ = s;
    if (!screen_)
        screen_ = parentWidget()->screen();
    const QRect g = screen_->geometry();
    devicePixel_ = device - g.topLeft();
    pixels_ = ReadAround(c, root_, device);
    centre_ = pixels_.pixel(Radius, Radius);
    // A screen reader says the color under the pointer as it moves.
    if (const QString told = qt::ColorName(centre_); accessibleDescription() != told)
        setAccessibleDescription(told);

    const QPoint at = g.topLeft() + (QPointF(devicePixel_) / screen_->devicePixelRatio()).toPoint();
    const TRect place = LoupeBounds(qt::ToTRect(g), at.x(), at.y(), {width(), height()});
    move(place.Left, place.Top);
    repaint();
}

void TScreenLoupe::moveBy(int dx, int dy)
{
    xcb_connection_t* c = Connection();
    const QPoint to = screen_->geometry().topLeft() + devicePixel_ + QPoint(dx, dy);
    xcb_warp_pointer(c, XCB_NONE, root_, 0, 0, 0, 0, std::int16_t(to.x()), std::int16_t(to.y()));
    follow();
}

void TScreenLoupe::release()
{
    over_ = true;
    idle_.stop();
    releaseKeyboard();
    releaseMouse();
    Ungrab(Connection(), true, true);
    hide();
}

void TScreenLoupe::endWith(std::optional<QRgb> rgb)
{
    if (over_)
        return;
    release();
    if (rgb)
        emit picked(*rgb);
    else
        emit cancelled();
}

void TScreenLoupe::paintEvent(QPaintEvent*)
{
    const TLoupeFace face = LoupeFace(Zoom, CaptionHeight);
    const auto area = [](const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); };
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawImage(area(face.Cells), pixels_);

    // A pen's rectangle covers one pixel more to the right and below.
    const QRect centre = area(face.Centre);
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    p.drawRect(centre.adjusted(-2, -2, 1, 1));
    p.setPen(Qt::white);
    p.drawRect(centre.adjusted(-1, -1, 0, 0));

    const QString caption = QString::fromStdU16String(LoupeCaption(FromQColor(QColor(centre_))));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawText(area(face.Caption), Qt::AlignCenter, caption);
}

void TScreenLoupe::mouseMoveEvent(QMouseEvent*)
{
    // Once the act that ends the pick has begun, the loupe shows what it takes.
    if (acts_.Open())
        follow();
}

void TScreenLoupe::mousePressEvent(QMouseEvent* event)
{
    const bool second = event->flags() & Qt::MouseEventCreatedDoubleClick;
    if (acts_.ButtonPressed(qt::ToMouseButton(event->button()), second) == TPickActs::Response::Begin) {
        follow();
        result_ = acts_.Takes() ? std::optional<QRgb>(centre_) : std::nullopt;
    }
}

// Qt's second press of a double click, which takes nothing.
void TScreenLoupe::mouseDoubleClickEvent(QMouseEvent*) {}

void TScreenLoupe::mouseReleaseEvent(QMouseEvent* event)
{
    if (acts_.ButtonReleased(qt::ToMouseButton(event->button())) == TPickActs::Response::End)
        endWith(result_);
}

// The keyboard is ours while picking: nothing reaches the dialog.
void TScreenLoupe::keyPressEvent(QKeyEvent* event)
{
    const TKey key = qt::ToKey(event->key());
    switch (acts_.KeyPressed(key, event->nativeScanCode(), event->timestamp(), event->isAutoRepeat())) {
    case TPickActs::Response::Move: {
        const TPixelStep step = ArrowStep(key);
        return moveBy(step.dx, step.dy);
    }
    case TPickActs::Response::Begin:
        result_ = acts_.Takes() ? std::optional<QRgb>(centre_) : std::nullopt;
        return;
    default:
        return;
    }
}

// Qt does not always see a repeat's release as one; the X server knows
// whether the key is still down.
void TScreenLoupe::keyReleaseEvent(QKeyEvent* event)
{
    const quint32 code = event->nativeScanCode();
    if (acts_.KeyReleased(code, event->timestamp(), event->isAutoRepeat(), KeyDown(Connection(), code))
        == TPickActs::Response::End)
        endWith(result_);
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
        return finish(Ending::Failed);
    if (const QString refused = Grab(c, window); !refused.isEmpty())
        return finish(Ending::Refused, refused);

    loupe_ = new TScreenLoupe(dialog_, tree->root, idleLimit_);
    connect(loupe_, &TScreenLoupe::picked, this, [this](QRgb rgb) {
        loupe_->deleteLater();
        finish(rgb);
    });
    connect(loupe_, &TScreenLoupe::cancelled, this, [this] {
        loupe_->deleteLater();
        finish(Ending::Cancelled);
    });
    connect(loupe_, &TScreenLoupe::timedOut, this, [this] {
        loupe_->deleteLater();
        finish(Ending::TimedOut, QStringLiteral("Vom Bildschirm ist nach %1 Sekunden ohne Eingabe beendet worden.")
                                     .arg(std::chrono::ceil<std::chrono::seconds>(idleLimit_).count()));
    });
    loupe_->start();
}

void TX11ColorPick::cancel()
{
    if (loupe_)
        loupe_->cancel();
}

} // namespace vcl
