#include "ExtCtrls.h"

#include "Accessible.h"
#include "SysUtils.h"

#include <QMouseEvent>
#include <QPainter>

namespace vcl {

TPanel::TPanel(QWidget* AOwner) : QWidget(AOwner)
{
    InstallAccessibleFactory();
    setAttribute(Qt::WA_OpaquePaintEvent); // paints every pixel itself, whatever the style
    setFocusPolicy(Qt::NoFocus);
    setAccessibleDescription(IntToStr(color_));
}

void TPanel::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    setAccessibleDescription(IntToStr(color_));
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, ToQColor(ColorToRGB(color_)));
    if (r.width() < 2 || r.height() < 2)
        return;
    const QColor highlight = ToQColor(ColorToRGB(clBtnHighlight));
    const QColor shadow = ToQColor(ColorToRGB(clBtnShadow));
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), highlight);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), highlight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), shadow);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shadow);
    // Reached by the arrow keys, the swatch shows that it has the focus: a
    // mark one pixel inside the bevel, black and white to show on any color.
    if (hasFocus())
        DrawFocusRect(painter, r.adjusted(2, 2, -2, -2), Qt::black, Qt::white);
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        CallEvent(OnClick, this);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click is not a new click.
    pressed_ = false;
}

void TPanel::changeEvent(QEvent* event)
{
    // A system color follows the desktop's palette.
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void ApplyDesign(TPanel& panel, const TControlProps& props, const TDesignScaling& scaling)
{
    panel.setGeometry(ApplyControlDesign(panel, props, scaling));
    if (props.Color)
        panel.SetColor(*props.Color);
}

} // namespace vcl
