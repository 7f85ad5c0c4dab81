/*
 * Paints the chooser's color wells, its two color planes and its preview, and reports mouse and
 * keys without acting on them. A press leaves as a signal with a position, a key goes to the
 * keyAct callback, and the widget changes only when a setter is called. The setters store the new
 * state, ask for a repaint and tell assistive technology what moved. Both planes share TColorPlane
 * for geometry, colors and input, and add their own painting.
 */
#include "QtColorChooserParts.h"

#include "QtNative.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace vcl {

using qt::ToQColor;
using qt::ToQRect;

namespace {

// Dark lines on top and left, light ones on bottom and right, make the well look sunken. QRect's
// corners are inclusive, so the lines lie on the outermost pixels and the fill starts one pixel
// further in: a 20 by 10 rectangle gets an 18 by 8 fill. The light lines come second and take the
// two shared corners.
void DrawSunkenWell(QPainter& p, const QRect& r, QRgb rgb, const QPalette& pal)
{
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.fillRect(r.adjusted(1, 1, -1, -1), QColor(rgb));
}

void DrawFocus(QWidget* w, QPainter& p, const QRect& r)
{
    QStyleOptionFocusRect opt;
    // initFrom() sets the rectangle to the whole widget, so the wanted one has to be assigned
    // after it.
    opt.initFrom(w);
    opt.rect = r;
    opt.backgroundColor = w->palette().color(QPalette::Window);
    w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, w);
}

} // namespace

// --- TColorWellGrid ---

TColorWellGrid::TColorWellGrid(TWellGroup group, QWidget* parent)
    : QWidget(parent), group_(group), colors_(std::size_t(WellCount(group)), qRgb(255, 255, 255))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The index must be within the group's wells. An unchanged color costs no repaint, and a changed
// one repaints its own cell only.
void TColorWellGrid::setColor(int index, QRgb rgb)
{
    if (colors_[std::size_t(index)] == rgb)
        return;
    colors_[std::size_t(index)] = rgb;
    update(cellRect(index));
}

// The mark (selected) and the keyboard cursor (current) move independently; a negative selected
// means that no well is marked.
void TColorWellGrid::showMark(int selected, int current)
{
    const int was = selected_;
    const bool markMoved = selected != was, cursorMoved = current != current_;
    if (!markMoved && !cursorMoved)
        return;
    // Stored before the events go out, so that a listener asking back reads the new state.
    selected_ = selected;
    current_ = current;
    update();
    if (markMoved && QAccessible::isActive()) {
        // Moving the mark from well 3 to well 5 sends a removal for 3 and an addition for 5; from
        // no mark to 5, the negative index is skipped and only the addition goes out.
        for (auto [well, change] : {std::pair{was, QAccessible::SelectionRemove}, {selected, QAccessible::SelectionAdd}}) {
            if (well < 0)
                continue;
            QAccessibleEvent event(this, change);
            event.setChild(well);
            QAccessible::updateAccessibility(&event);
        }
    }
    // False only when the mark is cleared and the cursor stays put; the well under the cursor is
    // then not announced again.
    if (cursorMoved || selected >= 0)
        announceCurrent();
}

// Reports the current well, as a child of the grid, as the focused object. Without the grid's
// focus this would draw a screen reader away from the widget really in use.
void TColorWellGrid::announceCurrent()
{
    if (!hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(current_);
    QAccessible::updateAccessibility(&event);
}

QSize TColorWellGrid::sizeHint() const { return qt::ToQSize(WellGridSize(group_)); }

QRect TColorWellGrid::cellRect(int index) const { return ToQRect(WellFace(index).Cell); }

int TColorWellGrid::wellAt(QPoint pos) const { return WellAt(group_, {pos.x(), pos.y()}); }

void TColorWellGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
        const TWellFace face = WellFace(i);
        DrawSunkenWell(p, ToQRect(face.Well), colors_[std::size_t(i)], palette());
        if (i == selected_) {
            p.setPen(QPen(palette().color(QPalette::WindowText), WellMarkWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(ToQRect(face.Mark)));
        }
    }
    // The focus frame follows the cursor, which need not be on the marked well.
    if (hasFocus())
        DrawFocus(this, p, cellRect(current_));
}

void TColorWellGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    // The raw position goes out, not a well's index; the receiver works out which well, if any,
    // was hit.
    emit clicked({pos.x(), pos.y()});
}

// A key the grid does not keep goes on to the dialog: Enter, after the
// arrows, chooses the well moved to, and the same press confirms.
void TColorWellGrid::keyPressEvent(QKeyEvent* event)
{
    // A true answer ends the key here. Otherwise QWidget's handler ignores the event, and Qt
    // passes it to the parent.
    if (!keyAct || !keyAct(qt::ToKey(event->key()), qt::ToShiftState(*event)))
        QWidget::keyPressEvent(event);
}

void TColorWellGrid::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
    announceCurrent();
}

void TColorWellGrid::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

// --- TColorPlane ---

TColorPlane::TColorPlane(QWidget* parent, TPlane plane) : QWidget(parent), plane_(plane)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TColorPlane::sizeHint() const { return qt::ToQSize(PlaneSize(plane_)); }

// The colored area inside the frame, in widget coordinates. markAt() adds its corner and pressAt()
// subtracts it, so everything between works in coordinates of the scale.
QRect TColorPlane::scaleRect() const
{
    const TSize span = PlaneSpan(plane_);
    return {PlaneFrame, PlaneFrame, span.Width, span.Height};
}

void TColorPlane::setHsl(colorvalue::THsl hsl)
{
    // Compared before hsl_ is overwritten, against the point still shown. The repaint below does
    // not depend on it: a new color can alter the plane's shades while its mark stays where it is.
    const bool changed = PlanePoint(plane_, hsl) != point();
    hsl_ = hsl;
    update();
    pointShown();
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, sliderValue());
        QAccessible::updateAccessibility(&event);
    }
}

QPoint TColorPlane::markAt() const
{
    const QRect r = scaleRect();
    const TPoint at = PlaneMarkAt(plane_, point(), {r.width(), r.height()});
    return r.topLeft() + QPoint(at.X, at.Y);
}

// Takes x and y relative to scaleRect(), not to the widget.
QRgb TColorPlane::colorAt(int x, int y) const
{
    const QRect r = scaleRect();
    return ToQColor(PlaneColorAt(plane_, hsl_, {x, y}, {r.width(), r.height()})).rgb();
}

// With a scale starting at (4, 4), a press at (10, 5) is reported as (6, 1) and one on the frame
// at (2, 5) as (-2, 1): the position is not clamped here.
void TColorPlane::pressAt(QPoint pos)
{
    const QPoint at = pos - scaleRect().topLeft();
    emit pressed({at.x(), at.y()});
}

void TColorPlane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressAt(event->position().toPoint());
}

void TColorPlane::mouseMoveEvent(QMouseEvent* event)
{
    // A move event carries no button of its own, hence buttons(). Qt keeps sending moves to the
    // pressed widget, so a drag can report points far outside the scale.
    if (event->buttons() & Qt::LeftButton)
        pressAt(event->position().toPoint());
}

// The keys that the plane does not keep are the dialog's.
void TColorPlane::keyPressEvent(QKeyEvent* event)
{
    if (!keyAct || !keyAct(qt::ToKey(event->key()), qt::ToShiftState(*event)))
        QWidget::keyPressEvent(event);
}

// --- THueSatField ---

THueSatField::THueSatField(QWidget* parent) : TColorPlane(parent, TPlane::HueSat) {}

// The hue is the slider's value; the description says both.
void THueSatField::pointShown()
{
    // The comparison keeps an unchanged text from being set again. Luminance is passed as 0
    // because this field has no say in it.
    if (const QString told = qt::ToQString(HueSatText({hue(), sat(), 0})); accessibleDescription() != told)
        setAccessibleDescription(told);
}

void THueSatField::paintEvent(QPaintEvent*)
{
    const QRect r = scaleRect();
    // The spectrum is computed at the first paint, when the image is still empty, and again only
    // if the size changes. That holds only as long as this plane's colors depend on the position
    // and not on hsl_.
    if (spectrum_.size() != r.size()) {
        spectrum_ = QImage(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(spectrum_.scanLine(y));
            for (int x = 0; x < r.width(); ++x)
                line[x] = colorAt(x, y);
        }
    }
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is shrunk
    // to stay inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawImage(r.topLeft(), spectrum_);

    const QPoint c = markAt();
    // Keeps the arms of a cross near the edge from painting over the frame.
    p.setClipRect(r);
    p.setPen(QPen(Qt::black, CrossWidth));
    // Four arms that leave the middle open, so the chosen color stays visible.
    p.drawLine(c.x() - CrossReach, c.y(), c.x() - CrossGap, c.y());
    p.drawLine(c.x() + CrossGap, c.y(), c.x() + CrossReach, c.y());
    p.drawLine(c.x(), c.y() - CrossReach, c.x(), c.y() - CrossGap);
    p.drawLine(c.x(), c.y() + CrossGap, c.x(), c.y() + CrossReach);
    if (hasFocus())
        DrawFocus(this, p, r.adjusted(1, 1, -1, -1));
}

// --- TLuminanceBar ---

TLuminanceBar::TLuminanceBar(QWidget* parent) : TColorPlane(parent, TPlane::Luminance) {}

void TLuminanceBar::paintEvent(QPaintEvent*)
{
    const QRect r = scaleRect();
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // Puts the outline just outside the scale: for one covering columns 4 to 13, it runs along
    // columns 3 and 14.
    p.drawRect(r.adjusted(-1, -1, 0, 0));
    // Drawn anew at each paint, since the shades follow hsl_. One color serves a whole row, so x
    // is 0.
    for (int y = 0; y < r.height(); ++y) {
        p.setPen(QColor(colorAt(0, y)));
        p.drawLine(r.left(), r.top() + y, r.right(), r.top() + y);
    }
    // The arrow stands right of the bar and points left at the mark's row.
    const int y = markAt().y(), tip = r.left() + r.width() + ArrowGap, base = tip + ArrowLength;
    const QPoint arrow[] = {{tip, y}, {base, y - ArrowHalfHeight}, {base, y + ArrowHalfHeight}};
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::WindowText));
    p.drawPolygon(arrow, 3);
    // Round the arrow, a pixel off its tip and two off its other edges.
    if (hasFocus())
        DrawFocus(this, p, QRect(QPoint(tip - 1, y - ArrowHalfHeight - 2), QPoint(base + 2, y + ArrowHalfHeight + 2)));
}

// --- TColorPreview ---

TColorPreview::TColorPreview(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The color's name becomes the accessible description, set only when it differs from the present
// one.
void TColorPreview::setColor(QRgb rgb)
{
    rgb_ = rgb;
    update();
    if (const QString told = qt::ColorName(rgb); accessibleDescription() != told)
        setAccessibleDescription(told);
}

QSize TColorPreview::sizeHint() const { return qt::ToQSize(PreviewSize); }

void TColorPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DrawSunkenWell(p, rect().adjusted(0, 0, -1, -1), rgb_, palette());
}

} // namespace vcl
