/*
 * Draws the chooser's wells, planes and preview and turns mouse and keys into signals. The
 * geometry and color arithmetic comes from shared functions; the widgets convert between their
 * coordinates and Qt's types. A well grid does not change its own mark on a click or key: it
 * reports the input, and its owner answers with showMark. The planes work in the coordinates of
 * scaleRect, the area inside their frame, for painting and picking alike. Changes are also
 * announced to assistive tools, after the new state is stored.
 */
#include "ColorChooserParts.h"

#include "Native.h"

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

// Dark lines at the top and left and light ones at the bottom and right make the well look pressed
// in. The lines lie on the rectangle's outermost pixels and the color fills the rest: a 10 by 10
// rectangle leaves 8 by 8 for it.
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
    opt.initFrom(w);
    // Must follow initFrom, which sets the rectangle to the whole widget.
    opt.rect = r;
    opt.backgroundColor = w->palette().color(QPalette::Window);
    w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, w);
}

} // namespace

// --- TColorWellGrid ---

TColorWellGrid::TColorWellGrid(TWellGroup group, QWidget* parent)
    : QWidget(parent), group_(group), colors_(std::size_t(WellCount(group)), qRgb(255, 255, 255))
{
    // Takes the keyboard by Tab and by click, so the arrows work right after a click on a well.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TColorWellGrid::setColor(int index, QRgb rgb)
{
    // Setting the same color again costs no repaint, so an owner can pass all wells after each
    // act. The index is not checked.
    if (colors_[std::size_t(index)] == rgb)
        return;
    colors_[std::size_t(index)] = rgb;
    update(cellRect(index));
}

// Takes the mark and the keyboard cursor together, so both change in one repaint. A selected value
// of -1 means no mark; current is always a well.
void TColorWellGrid::showMark(int selected, int current)
{
    // Kept before it is overwritten, since the event for the removed mark needs it.
    const int was = selected_;
    const bool markMoved = selected != was, cursorMoved = current != current_;
    if (!markMoved && !cursorMoved)
        return;
    selected_ = selected;
    current_ = current;
    update();
    if (markMoved && QAccessible::isActive()) {
        // Moving the mark from 3 to 5 sends a removal for 3 and an addition for 5. From -1 to 5
        // only the addition is sent. The members are already updated, so a tool that asks back on
        // an event gets the new state.
        for (auto [well, change] : {std::pair{was, QAccessible::SelectionRemove}, {selected, QAccessible::SelectionAdd}}) {
            if (well < 0)
                continue;
            QAccessibleEvent event(this, change);
            event.setChild(well);
            QAccessible::updateAccessibility(&event);
        }
    }
    // A mark set on the well where the cursor already is gets announced as well; merely clearing
    // the mark does not.
    if (cursorMoved || selected >= 0)
        announceCurrent();
}

// Says nothing while the grid lacks the keyboard, as a focus event would draw a reader away from
// the widget in use. focusInEvent makes up for it when the keyboard arrives.
void TColorWellGrid::announceCurrent()
{
    if (!hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(current_);
    QAccessible::updateAccessibility(&event);
}

QSize TColorWellGrid::sizeHint() const { return qt::ToQSize(WellGridSize(group_)); }

// The position follows from the index alone, so both kinds of grid share one arrangement of wells.
QRect TColorWellGrid::cellRect(int index) const { return ToQRect(WellFace(index).Cell); }

int TColorWellGrid::wellAt(QPoint pos) const { return WellAt(group_, {pos.x(), pos.y()}); }

void TColorWellGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
        const TWellFace face = WellFace(i);
        DrawSunkenWell(p, ToQRect(face.Well), colors_[std::size_t(i)], palette());
        if (i == selected_) {
            p.setPen(QPen(palette().color(QPalette::WindowText), 2));
            // Without this the rectangle would be filled with the current brush and could cover
            // the well's color.
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(ToQRect(face.Mark)));
        }
    }
    // Drawn after all wells, so that a neighboring well does not paint over it.
    if (hasFocus())
        DrawFocus(this, p, cellRect(current_));
}

void TColorWellGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    // A click between the wells gives a negative index and is ignored.
    if (const int well = wellAt(pos); well >= 0)
        emit wellClicked(well);
}

// Enter is reported too, and then left to the dialog: after the arrows it
// chooses the well moved to, and the same press confirms.
void TColorWellGrid::keyPressEvent(QKeyEvent* event)
{
    // With modifier keys that the rules do not accept, the press goes to the base class
    // unreported.
    if (!PartHearsKey(qt::ToShiftState(*event)))
        return QWidget::keyPressEvent(event);
    const TKey key = qt::ToKey(event->key());
    emit keyPressed(key);
    if (!WellGridKeeps(key))
        QWidget::keyPressEvent(event);
}

void TColorWellGrid::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
    // Needed because showMark may have moved the cursor silently while the focus was elsewhere.
    announceCurrent();
}

void TColorWellGrid::focusOutEvent(QFocusEvent* event)
{
    // Removes the focus frame, which paintEvent draws only while the grid has the keyboard.
    update();
    QWidget::focusOutEvent(event);
}

// --- TColorPlane ---

TColorPlane::TColorPlane(QWidget* parent, TPlane plane) : QWidget(parent), plane_(plane)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TColorPlane::setHsl(colorvalue::THsl hsl)
{
    // Must be worked out before hsl_ is replaced, or the new point would be compared with itself.
    const bool changed = PlanePoint(plane_, hsl) != point();
    hsl_ = hsl;
    // Repaints even if the point stays, because the colors are computed from the whole of hsl_:
    // the luminance bar looks different after a change of hue alone.
    update();
    // The description is brought up to date before the value event goes out, so a reader that
    // reacts to the event finds both in agreement.
    pointShown();
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, sliderValue());
        QAccessible::updateAccessibility(&event);
    }
}

// The point's place is computed relative to the scale, then shifted by the scale's corner into
// widget coordinates.
QPoint TColorPlane::markAt() const
{
    const QRect r = scaleRect();
    const TPoint at = PlaneMarkAt(plane_, point(), {r.width(), r.height()});
    return r.topLeft() + QPoint(at.X, at.Y);
}

// x and y count from the scale's corner, not the widget's, unlike the position that pickAt takes.
QRgb TColorPlane::colorAt(int x, int y) const
{
    const QRect r = scaleRect();
    return ToQColor(PlaneColorAt(plane_, hsl_, {x, y}, {r.width(), r.height()})).rgb();
}

// The reverse of markAt. In the hue/saturation field the scale starts at (1, 1), so a press at
// (51, 31) is handed on as (50, 30). During a drag the values can be negative or exceed the size.
void TColorPlane::pickAt(QPoint pos)
{
    const QRect r = scaleRect();
    pick(PlanePointAt(plane_, {pos.x() - r.left(), pos.y() - r.top()}, {r.width(), r.height()}));
}

void TColorPlane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pickAt(event->position().toPoint());
}

void TColorPlane::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no button of its own, so the held buttons are tested. This makes a drag
    // pick continuously.
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position().toPoint());
}

// The keys that the plane does not keep are the dialog's.
void TColorPlane::keyPressEvent(QKeyEvent* event)
{
    const TKey key = qt::ToKey(event->key());
    // Tested before the signal, unlike in the well grid: a key is either reported here or left to
    // the base class, never both.
    if (!PartHearsKey(qt::ToShiftState(*event)) || !PlaneKeeps(plane_, key))
        return QWidget::keyPressEvent(event);
    emit keyPressed(key);
}

// --- THueSatField ---

THueSatField::THueSatField(QWidget* parent) : TColorPlane(parent, TPlane::HueSat)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The hue is the slider's value; the description says both.
void THueSatField::pointShown()
{
    // Set only when the text differs, so repainting the same point does not renew the description.
    if (const QString told = qt::ToQString(HueSatText({hue(), sat(), 0})); accessibleDescription() != told)
        setAccessibleDescription(told);
}

// The frame takes one pixel on each side, which leaves a scale of 200 by 190.
QSize THueSatField::sizeHint() const { return {202, 192}; }

QRect THueSatField::scaleRect() const { return rect().adjusted(1, 1, -1, -1); }

void THueSatField::paintEvent(QPaintEvent*)
{
    const QRect r = scaleRect();
    // The image is computed once per size, as it takes one color calculation per pixel. It is not
    // renewed when hsl_ changes, so the colors of this plane must not come to depend on hsl_.
    if (spectrum_.size() != r.size()) {
        spectrum_ = QImage(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y) {
            // Format_RGB32 stores each pixel as 32 bits, which allows writing the line as QRgb
            // values.
            auto* line = reinterpret_cast<QRgb*>(spectrum_.scanLine(y));
            for (int x = 0; x < r.width(); ++x)
                line[x] = colorAt(x, y);
        }
    }
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // An outline drawn with a one-pixel pen extends one pixel past the rectangle's width and
    // height, hence the reduction.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawImage(r.topLeft(), spectrum_);

    const QPoint c = markAt();
    // Keeps the arms of the cross off the frame when the point lies near an edge.
    p.setClipRect(r);
    p.setPen(QPen(Qt::black, 2));
    // The four arms run from 3 to 9 pixels away from the point, which leaves the picked color
    // itself visible in the middle.
    p.drawLine(c.x() - 9, c.y(), c.x() - 3, c.y());
    p.drawLine(c.x() + 3, c.y(), c.x() + 9, c.y());
    p.drawLine(c.x(), c.y() - 9, c.x(), c.y() - 3);
    p.drawLine(c.x(), c.y() + 3, c.x(), c.y() + 9);
    if (hasFocus())
        DrawFocus(this, p, r.adjusted(1, 1, -1, -1));
}

// --- TLuminanceBar ---

TLuminanceBar::TLuminanceBar(QWidget* parent) : TColorPlane(parent, TPlane::Luminance)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TLuminanceBar::sizeHint() const { return {26, 192}; }

// The 14 pixels of scale cover x from 1 to 14; the rest of the 26 pixels of width is for the arrow
// and its focus frame.
QRect TLuminanceBar::scaleRect() const { return QRect(1, 1, 14, height() - 2); }

void TLuminanceBar::paintEvent(QPaintEvent*)
{
    const QRect r = scaleRect();
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(r.adjusted(-1, -1, 0, 0));
    // One line per row suffices, as the color varies only from top to bottom. Nothing is cached,
    // so the bar follows hue and saturation at each repaint.
    for (int y = 0; y < r.height(); ++y) {
        p.setPen(QColor(colorAt(0, y)));
        p.drawLine(r.left(), r.top() + y, r.right(), r.top() + y);
    }
    const int y = markAt().y();
    // The tip points at the scale. With the scale ending at x = 14 the arrow spans 17 to 23, and
    // the focus frame below spans 16 to 25, the last column of the widget.
    const QPoint arrow[] = {{r.right() + 3, y}, {r.right() + 9, y - 5}, {r.right() + 9, y + 5}};
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::WindowText));
    p.drawPolygon(arrow, 3);
    if (hasFocus())
        DrawFocus(this, p, QRect(r.right() + 2, y - 7, 10, 15));
}

// --- TColorPreview ---

TColorPreview::TColorPreview(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The description carries the color in words, since the preview shows no text that a screen reader
// could read.
void TColorPreview::setColor(QRgb rgb)
{
    rgb_ = rgb;
    update();
    if (const QString told = qt::ColorName(rgb); accessibleDescription() != told)
        setAccessibleDescription(told);
}

QSize TColorPreview::sizeHint() const { return {64, 44}; }

void TColorPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DrawSunkenWell(p, rect().adjusted(0, 0, -1, -1), rgb_, palette());
}

} // namespace vcl
