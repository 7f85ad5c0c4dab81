#include "ScreenLoupe.h"

#include "Accessible.h"
#include "Native.h"
#include "SysUtils.h"
#include "webcolor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace vcl {

using qt::FromQColor;

namespace {

constexpr int Side = 2 * TScreenLoupe::Radius + 1;
constexpr int Magnified = Side * TScreenLoupe::Zoom;
constexpr int CaptionHeight = 20;
// Far enough from the pointer that the pixels read never include the loupe.
constexpr int Offset = 24;

QPoint Floor(QPointF p) { return QPoint(int(std::floor(p.x())), int(std::floor(p.y()))); }

// The Side x Side device pixels centred on device pixel d of screen s, read
// from the screen. Beyond the screen's edge they are left gray.
QImage ReadAround(QScreen& s, QPoint d)
{
    QImage pixels(Side, Side, QImage::Format_RGB32);
    pixels.fill(qRgb(128, 128, 128));
    const qreal f = s.devicePixelRatio();
    const QSize logical = s.geometry().size();
    // The smallest logical rectangle (the unit of grabWindow) that covers the
    // wanted device pixels, within the screen.
    const QPoint from(int(std::floor((d.x() - TScreenLoupe::Radius) / f)), int(std::floor((d.y() - TScreenLoupe::Radius) / f)));
    const QPoint to(int(std::ceil((d.x() + TScreenLoupe::Radius + 1) / f)), int(std::ceil((d.y() + TScreenLoupe::Radius + 1) / f)));
    const QRect area = QRect(from, to - QPoint(1, 1)).intersected(QRect(QPoint(0, 0), logical));
    if (area.isEmpty())
        return pixels;
    QImage grabbed = s.grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    // Drawn pixel for pixel: at its own ratio the painter would shrink it.
    grabbed.setDevicePixelRatio(1);
    // Where the grabbed image's first device pixel lies relative to d's frame.
    const QPoint origin = area.topLeft() * f;
    QPainter p(&pixels);
    p.drawImage(origin - (d - QPoint(TScreenLoupe::Radius, TScreenLoupe::Radius)), grabbed);
    return pixels;
}

// Qt rounds the pointer's position to logical pixels, so at a scale factor
// above 1 it cannot tell the device pixel under the pointer; the X server can.
class TX11Pointer {
public:
    TX11Pointer()
    {
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            connection_ = x11->connection();
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        }
    }

    // In device pixels of the whole desktop.
    std::optional<QPoint> position() const
    {
        if (!connection_)
            return std::nullopt;
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr), &std::free);
        if (!reply)
            return std::nullopt;
        return QPoint(reply->root_x, reply->root_y);
    }

    bool warp(QPoint to) const
    {
        if (!connection_)
            return false;
        xcb_warp_pointer(connection_, XCB_NONE, root_, 0, 0, 0, 0, std::int16_t(to.x()), std::int16_t(to.y()));
        xcb_flush(connection_);
        return true;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// A screen's area in device pixels: Qt keeps a screen's top left corner and
// scales its size.
QRect DeviceGeometry(const QScreen& s)
{
    return QRect(s.geometry().topLeft(), s.geometry().size() * s.devicePixelRatio());
}

QScreen* ScreenAtDevicePixel(QPoint p)
{
    const auto screens = QGuiApplication::screens();
    for (QScreen* s : screens)
        if (DeviceGeometry(*s).contains(p))
            return s;
    return nullptr;
}

} // namespace

TScreenLoupe::TScreenLoupe(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    InstallAccessibleFactory();
    setObjectName(QStringLiteral("screenLoupe"));
    setAccessibleName(QStringLiteral("Farbe vom Bildschirm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(Magnified + 2, Magnified + 2 + CaptionHeight);
    setMouseTracking(true);
}

bool TScreenLoupe::start()
{
    follow(QCursor::pos());
    show();
    grabMouse(QCursor(Qt::CrossCursor));
    grabKeyboard();
    // QWidget's grabs do not say whether the desktop gave them; asking again does.
    QWindow* window = windowHandle();
    if (!window || !window->setMouseGrabEnabled(true) || !window->setKeyboardGrabEnabled(true)) {
        finish();
        return false;
    }
    return true;
}

void TScreenLoupe::follow(QPointF globalPos)
{
    const std::optional<QPoint> device = TX11Pointer().position();
    QScreen* s = device ? ScreenAtDevicePixel(*device) : QGuiApplication::screenAt(globalPos.toPoint());
    if (!s)
        s = screen_ ? screen_ : QGuiApplication::primaryScreen();
    screen_ = s;
    const QRect g = s->geometry();
    if (device) {
        devicePixel_ = *device - g.topLeft();
        globalPos = g.topLeft() + QPointF(devicePixel_) / s->devicePixelRatio();
    } else {
        devicePixel_ = Floor((globalPos - g.topLeft()) * s->devicePixelRatio());
    }
    pixels_ = ReadAround(*s, devicePixel_);
    centre_ = pixels_.pixel(Radius, Radius);
    // A screen reader says the color under the pointer as it moves.
    if (const QString told = ColorName(centre_); accessibleDescription() != told)
        setAccessibleDescription(told);

    // Beside the pointer, on the side where the screen has room.
    const QPoint at = globalPos.toPoint();
    QPoint pos = at + QPoint(Offset, Offset);
    if (pos.x() + width() > g.right())
        pos.rx() = at.x() - Offset - width();
    if (pos.y() + height() > g.bottom())
        pos.ry() = at.y() - Offset - height();
    move(pos);
    repaint();
    emit repainted();
}

void TScreenLoupe::moveBy(int dx, int dy)
{
    if (TX11Pointer().warp(screen_->geometry().topLeft() + devicePixel_ + QPoint(dx, dy)))
        return follow(QCursor::pos());
    const qreal f = screen_->devicePixelRatio();
    // The middle of the device pixel next door, so that its logical position
    // floors back onto it at any scale.
    const QPointF next = screen_->geometry().topLeft() + (QPointF(devicePixel_ + QPoint(dx, dy)) + QPointF(0.5, 0.5)) / f;
    follow(next);
    warpedTo_ = next.toPoint();
    QCursor::setPos(screen_, warpedTo_);
}

void TScreenLoupe::finish()
{
    releaseKeyboard();
    releaseMouse();
    hide();
}

void TScreenLoupe::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawImage(QRect(1, 1, Magnified, Magnified), pixels_);

    // The centre pixel in black and white, to be seen on any color.
    const QRect centre(1 + Radius * Zoom, 1 + Radius * Zoom, Zoom, Zoom);
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    p.drawRect(centre.adjusted(-2, -2, 1, 1));
    p.setPen(Qt::white);
    p.drawRect(centre.adjusted(-1, -1, 0, 0));

    const TColor value = FromQColor(QColor(centre_));
    const QString caption = QString::fromStdU16String(colorvalue::ColorToWebHex(value)) + QStringLiteral("  ")
        + qt::ToQString(IntToStr(value));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawText(QRect(1, 1 + Magnified, Magnified, CaptionHeight), Qt::AlignCenter, caption);
}

void TScreenLoupe::mouseMoveEvent(QMouseEvent* event)
{
    // The move that the arrow keys caused: the loupe already shows its pixel,
    // finer than the logical position at a scale factor above 1.
    if (event->globalPosition().toPoint() == warpedTo_)
        return;
    warpedTo_ = QPoint(-1, -1);
    follow(event->globalPosition());
}

void TScreenLoupe::mousePressEvent(QMouseEvent* event) { pressed_ = event->button(); }

void TScreenLoupe::mouseReleaseEvent(QMouseEvent* event)
{
    // The press must have come while picking, so that the release of the
    // click that started it is not taken as a pick.
    if (event->button() != pressed_)
        return;
    pressed_ = Qt::NoButton;
    if (event->button() == Qt::LeftButton) {
        follow(event->globalPosition());
        finish();
        emit picked(centre_);
    } else if (event->button() == Qt::RightButton) {
        finish();
        emit cancelled();
    }
}

void TScreenLoupe::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        return moveBy(-1, 0);
    case Qt::Key_Right:
        return moveBy(1, 0);
    case Qt::Key_Up:
        return moveBy(0, -1);
    case Qt::Key_Down:
        return moveBy(0, 1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finish();
        return emit picked(centre_);
    case Qt::Key_Escape:
        finish();
        return emit cancelled();
    default:
        // The keyboard is ours while picking: nothing reaches the dialog.
        return;
    }
}

} // namespace vcl
