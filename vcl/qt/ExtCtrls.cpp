#include "ExtCtrls.h"

#include "Accessible.h"
#include "Native.h"
#include "SysUtils.h"

#include <QMouseEvent>
#include <QPainter>

namespace vcl {

namespace qt {

PanelWidget::PanelWidget(TPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel)
{
    InstallAccessibleFactory();
    setAttribute(Qt::WA_OpaquePaintEvent); // paints every pixel itself, whatever the style
    setFocusPolicy(Qt::NoFocus);
}

void PanelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, ToQColor(ColorToRGB(panel_.Color())));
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

void PanelWidget::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void PanelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        CallEvent(panel_.OnClick, &panel_);
}

void PanelWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click is not a new click.
    pressed_ = false;
}

void PanelWidget::changeEvent(QEvent* event)
{
    // A system color follows the desktop's palette.
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace qt

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner)
{
    SetNative(std::make_unique<TNativeControl>(new qt::PanelWidget(*this, qt::ParentWidget(AOwner))));
    vcl::Native(*this)->setAccessibleDescription(qt::ToQString(IntToStr(color_)));
}

void TPanel::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    qt::PanelWidget* panel = vcl::Native(*this);
    panel->setAccessibleDescription(qt::ToQString(IntToStr(color_)));
    panel->update();
}

void ApplyDesign(TPanel& panel, const TControlProps& props, const TDesignScaling& scaling)
{
    qt::PanelWidget& widget = *Native(panel);
    widget.setGeometry(qt::ApplyControlDesign(panel, widget, props, scaling));
    if (props.Color)
        panel.SetColor(*props.Color);
}

} // namespace vcl
