#include "ColorChooserParts.h"

#include "Native.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

constexpr int GrayHue = 160;
constexpr QSize CellSize(24, 20);

int Round(double v) { return static_cast<int>(std::lround(v)); }

// One channel of a color with the given extremes; hue in 0..239, the six
// sectors 40 apart.
double HueToChannel(double p, double q, int hue)
{
    hue = (hue + HslMax) % HslMax;
    if (hue < 40)
        return p + (q - p) * hue / 40;
    if (hue < 120)
        return q;
    if (hue < 160)
        return p + (q - p) * (160 - hue) / 40;
    return p;
}

// Maps a pixel offset in [0, span) onto 0..max, and back.
int ToScale(int offset, int span, int max)
{
    return span <= 1 ? 0 : std::clamp(Round(offset * double(max) / (span - 1)), 0, max);
}
int FromScale(int value, int span, int max) { return Round(value * double(span - 1) / max); }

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
    opt.rect = r;
    opt.backgroundColor = w->palette().color(QPalette::Window);
    w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, w);
}

} // namespace

THsl RgbToHsl(QRgb rgb)
{
    const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    THsl hsl;
    hsl.lum = Round((max + min) * double(HslMax) / (2 * 255));
    if (max == min) {
        hsl.hue = GrayHue;
        return hsl;
    }
    const double d = max - min;
    hsl.sat = Round(d * HslMax / (max + min <= 255 ? max + min : 2 * 255 - max - min));
    double h = 0;
    if (r == max)
        h = (g - b) / d;
    else if (g == max)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    hsl.hue = (Round(h * HslMax / 6) + HslMax) % HslMax;
    return hsl;
}

QRgb HslToRgb(THsl hsl)
{
    const double l = hsl.lum / double(HslMax), s = hsl.sat / double(HslMax);
    if (hsl.sat == 0) {
        const int v = Round(l * 255);
        return qRgb(v, v, v);
    }
    const double q = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    auto channel = [&](int hue) { return std::clamp(Round(HueToChannel(p, q, hue) * 255), 0, 255); };
    return qRgb(channel(hsl.hue + HslMax / 3), channel(hsl.hue), channel(hsl.hue - HslMax / 3));
}

// --- TColorWellGrid ---

TColorWellGrid::TColorWellGrid(int rows, int columns, QWidget* parent)
    : QWidget(parent), rows_(rows), columns_(columns), colors_(std::size_t(rows * columns), qRgb(255, 255, 255))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TColorWellGrid::setColor(int index, QRgb rgb)
{
    colors_[std::size_t(index)] = rgb;
    update(cellRect(index));
}

void TColorWellGrid::setSelected(int index)
{
    const int was = selected_;
    selected_ = index;
    if (index >= 0)
        current_ = index;
    moved_ = false;
    update();
    if (QAccessible::isActive() && was != index) {
        for (auto [well, change] : {std::pair{was, QAccessible::SelectionRemove}, {index, QAccessible::SelectionAdd}}) {
            if (well < 0)
                continue;
            QAccessibleEvent event(this, change);
            event.setChild(well);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (index >= 0)
        announceCurrent();
}

void TColorWellGrid::setCurrent(int index)
{
    current_ = index;
    update();
    announceCurrent();
}

void TColorWellGrid::announceCurrent()
{
    if (!hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(current_);
    QAccessible::updateAccessibility(&event);
}

QSize TColorWellGrid::sizeHint() const { return {columns_ * CellSize.width(), rows_ * CellSize.height()}; }

QRect TColorWellGrid::cellRect(int index) const
{
    return QRect(QPoint(index % columns_ * CellSize.width(), index / columns_ * CellSize.height()), CellSize);
}

void TColorWellGrid::select(int index)
{
    setSelected(index);
    emit wellSelected(index);
}

void TColorWellGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
        const QRect cell = cellRect(i);
        DrawSunkenWell(p, cell.adjusted(3, 3, -4, -4), colors_[std::size_t(i)], palette());
        if (i == selected_) {
            p.setPen(QPen(palette().color(QPalette::WindowText), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(cell).adjusted(2, 2, -2, -2));
        }
    }
    if (hasFocus())
        DrawFocus(this, p, cellRect(current_));
}

void TColorWellGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    const int column = pos.x() / CellSize.width(), row = pos.y() / CellSize.height();
    if (pos.x() >= 0 && pos.y() >= 0 && column < columns_ && row < rows_)
        select(row * columns_ + column);
}

void TColorWellGrid::keyPressEvent(QKeyEvent* event)
{
    int row = current_ / columns_, column = current_ % columns_;
    switch (event->key()) {
    case Qt::Key_Left:
        column = std::max(column - 1, 0);
        break;
    case Qt::Key_Right:
        column = std::min(column + 1, columns_ - 1);
        break;
    case Qt::Key_Up:
        row = std::max(row - 1, 0);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, rows_ - 1);
        break;
    case Qt::Key_Space:
        select(current_);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Arrows then Enter takes the well moved to; the key then goes on to
        // the default button, so the same press also confirms.
        if (moved_)
            select(current_);
        return event->ignore();
    default:
        return QWidget::keyPressEvent(event);
    }
    const int next = row * columns_ + column;
    if (next != current_) {
        current_ = next;
        moved_ = true;
        update();
        announceCurrent();
    }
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

TColorPlane::TColorPlane(QWidget* parent, int acrossMax, int upMax, int pageStep)
    : QWidget(parent), acrossMax_(acrossMax), upMax_(upMax), pageStep_(pageStep)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TColorPlane::setPoint(int across, int up)
{
    const bool changed = across != across_ || up != up_;
    across_ = across;
    up_ = up;
    update();
    pointShown();
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, sliderValue());
        QAccessible::updateAccessibility(&event);
    }
}

void TColorPlane::pickPoint(int across, int up)
{
    across = std::clamp(across, 0, acrossMax_);
    up = std::clamp(up, 0, upMax_);
    if (across == across_ && up == up_)
        return;
    setPoint(across, up);
    reportPick();
}

void TColorPlane::pickAt(QPoint pos)
{
    const QRect r = scaleRect();
    pickPoint(ToScale(pos.x() - r.left(), r.width(), acrossMax_), upMax_ - ToScale(pos.y() - r.top(), r.height(), upMax_));
}

void TColorPlane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pickAt(event->position().toPoint());
}

void TColorPlane::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position().toPoint());
}

void TColorPlane::keyPressEvent(QKeyEvent* event)
{
    const bool hasAcross = acrossMax_ > 0, hasPages = pageStep_ > 0;
    switch (event->key()) {
    case Qt::Key_Left:
        if (hasAcross)
            return pickPoint(across_ - 1, up_);
        break;
    case Qt::Key_Right:
        if (hasAcross)
            return pickPoint(across_ + 1, up_);
        break;
    case Qt::Key_Up:
        return pickPoint(across_, up_ + 1);
    case Qt::Key_Down:
        return pickPoint(across_, up_ - 1);
    case Qt::Key_PageUp:
        if (hasPages)
            return pickPoint(across_, up_ + pageStep_);
        break;
    case Qt::Key_PageDown:
        if (hasPages)
            return pickPoint(across_, up_ - pageStep_);
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// --- THueSatField ---

THueSatField::THueSatField(QWidget* parent) : TColorPlane(parent, HslMax - 1, HslMax, 0)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The hue is the slider's value; the description says both.
void THueSatField::pointShown()
{
    if (const QString told = QStringLiteral("Farbton %1, Sättigung %2").arg(hue()).arg(sat()); accessibleDescription() != told)
        setAccessibleDescription(told);
}

QSize THueSatField::sizeHint() const { return {202, 192}; }

QRect THueSatField::scaleRect() const { return rect().adjusted(1, 1, -1, -1); }

void THueSatField::paintEvent(QPaintEvent*)
{
    const QRect r = scaleRect();
    if (spectrum_.size() != r.size()) {
        spectrum_ = QImage(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(spectrum_.scanLine(y));
            const int sat = HslMax - ToScale(y, r.height(), HslMax);
            for (int x = 0; x < r.width(); ++x)
                line[x] = HslToRgb({ToScale(x, r.width(), HslMax - 1), sat, HslMax / 2});
        }
    }
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawImage(r.topLeft(), spectrum_);

    const QPoint c(r.left() + FromScale(hue(), r.width(), HslMax - 1), r.top() + FromScale(HslMax - sat(), r.height(), HslMax));
    p.setClipRect(r);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(c.x() - 9, c.y(), c.x() - 3, c.y());
    p.drawLine(c.x() + 3, c.y(), c.x() + 9, c.y());
    p.drawLine(c.x(), c.y() - 9, c.x(), c.y() - 3);
    p.drawLine(c.x(), c.y() + 3, c.x(), c.y() + 9);
    if (hasFocus())
        DrawFocus(this, p, r.adjusted(1, 1, -1, -1));
}

// --- TLuminanceBar ---

TLuminanceBar::TLuminanceBar(QWidget* parent) : TColorPlane(parent, 0, HslMax, 10)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TLuminanceBar::setHsl(THsl hsl)
{
    hsl_ = hsl;
    setPoint(0, hsl.lum);
}

QSize TLuminanceBar::sizeHint() const { return {26, 192}; }

QRect TLuminanceBar::scaleRect() const { return QRect(1, 1, 14, height() - 2); }

void TLuminanceBar::paintEvent(QPaintEvent*)
{
    const QRect r = scaleRect();
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(r.adjusted(-1, -1, 0, 0));
    for (int y = 0; y < r.height(); ++y) {
        p.setPen(QColor(HslToRgb({hsl_.hue, hsl_.sat, HslMax - ToScale(y, r.height(), HslMax)})));
        p.drawLine(r.left(), r.top() + y, r.right(), r.top() + y);
    }
    const int y = r.top() + FromScale(HslMax - lum(), r.height(), HslMax);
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
