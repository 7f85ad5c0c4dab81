#include "X11Loupe.h"

#include "QtNative.h"
#include "SysUtils.h"
#include "XServer.h"
#include "private/ChooserColors.h"
#include "private/Layer.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace vcl {

using namespace x11;

namespace {

Qt::CursorShape ToCursorShape(TPickPointer pointer)
{
    switch (pointer) {
    case TPickPointer::Cross:
        break;
    }
    return Qt::CrossCursor;
}

// A screen's area in device pixels: Qt keeps a screen's top left corner and
// scales its size.
QRect DeviceGeometry(const QScreen& s)
{
    return QRect(s.geometry().topLeft(), s.geometry().size() * s.devicePixelRatio());
}

} // namespace

TX11Loupe::TX11Loupe(QWidget* parent, std::uint32_t root, std::chrono::milliseconds idleLimit)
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

void TX11Loupe::start()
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
TLoupePick::TPointer TX11Loupe::PointerNow()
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

void TX11Loupe::ReadAround(TPoint pixel, TLoupeCells& cells)
{
    x11::ReadAround(Connection(), root_, {pixel.X, pixel.Y}, cells);
}

void TX11Loupe::MovePointer(TPoint pixel)
{
    xcb_connection_t* c = Connection();
    xcb_warp_pointer(c, XCB_NONE, root_, 0, 0, 0, 0, std::int16_t(pixel.X), std::int16_t(pixel.Y));
    xcb_flush(c);
}

void TX11Loupe::RestartIdle(std::chrono::milliseconds limit)
{
    idle_.setInterval(limit);
    idle_.start();
}

void TX11Loupe::ReleaseInput()
{
    idle_.stop();
    releaseKeyboard();
    releaseMouse();
    Ungrab(Connection(), true, true);
}

void TX11Loupe::FillRectangle(const TRect& r, colorvalue::TColor color)
{
    painter_->fillRect(qt::ToQRect(r), qt::ToQColor(PaintColor(color)));
}

void TX11Loupe::WriteText(const TRect& r, std::u16string_view text, int fontHeight, colorvalue::TColor color)
{
    font_.setPixelSize(fontHeight);
    painter_->setFont(font_);
    painter_->setPen(qt::ToQColor(PaintColor(color)));
    painter_->drawText(qt::ToQRect(r), Qt::AlignCenter, qt::ToQString(text));
}

void TX11Loupe::ShowLoupe(const TRect& bounds)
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

void TX11Loupe::HideLoupe() { hide(); }

void TX11Loupe::Ended(const TPickOutcome& outcome) { emit finished(outcome); }

void TX11Loupe::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    painter_ = &p;
    PaintLoupe();
    painter_ = nullptr;
}

void TX11Loupe::mouseMoveEvent(QMouseEvent*) { PointerMoved(); }

void TX11Loupe::mousePressEvent(QMouseEvent* event)
{
    ButtonPressed(qt::ToMouseButton(event->button()), event->flags() & Qt::MouseEventCreatedDoubleClick);
}

// Qt's second press of a double click, which takes nothing.
void TX11Loupe::mouseDoubleClickEvent(QMouseEvent*) {}

void TX11Loupe::mouseReleaseEvent(QMouseEvent* event) { ButtonReleased(qt::ToMouseButton(event->button())); }

// The keyboard is ours while picking: nothing reaches the dialog.
void TX11Loupe::keyPressEvent(QKeyEvent* event)
{
    KeyPressed(qt::ToKey(event->key()), event->nativeScanCode(), event->timestamp(), event->isAutoRepeat(),
               qt::ToShiftState(*event));
}

// Qt does not always see a repeat's release as one; the X server knows
// whether the key is still down.
void TX11Loupe::keyReleaseEvent(QKeyEvent* event)
{
    const quint32 code = event->nativeScanCode();
    KeyReleased(code, event->timestamp(), event->isAutoRepeat(), KeyDown(Connection(), code));
}

} // namespace vcl
