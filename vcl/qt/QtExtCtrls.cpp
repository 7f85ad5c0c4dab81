/*
 * Shows a panel as a colored area with an optional bevel and turns mouse presses into its OnClick.
 * TPanel owns the color and PanelWidget reads it back through a reference at each paint, so a
 * change of color needs only an update. The widget's accessible description carries the color's
 * number and is kept in step with it.
 */
#include "ExtCtrls.h"

#include "QtNative.h"
#include "SysUtils.h"

#include <QMouseEvent>
#include <QPainter>

namespace vcl {

namespace qt {

PanelWidget::PanelWidget(TPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // paints every pixel itself, whatever the style
    setFocusPolicy(Qt::NoFocus);
}

void PanelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TBevel bevel = PanelBevel(ToTRect(rect()));
    painter.fillRect(ToQRect(bevel.Interior), ToQColor(PaintColor(panel_.Color())));
    // Without a bevel the focus mark is left out as well.
    if (!bevel.HasBevel)
        return;
    const QColor highlight = ToQColor(PaintColor(clBtnHighlight));
    const QColor shadow = ToQColor(PaintColor(clBtnShadow));
    painter.fillRect(ToQRect(bevel.HighlightTop), highlight);
    painter.fillRect(ToQRect(bevel.HighlightLeft), highlight);
    painter.fillRect(ToQRect(bevel.ShadowRight), shadow);
    painter.fillRect(ToQRect(bevel.ShadowBottom), shadow);
    // Reached by the arrow keys, the swatch shows that it has the focus:
    // black and white to show on any color.
    if (hasFocus())
        DrawFocusRect(painter, ToQRect(bevel.FocusMark), Qt::black, Qt::white);
}

void PanelWidget::mousePressEvent(QMouseEvent* event)
{
    // The press is only noted here; OnClick waits for the release, and click_ decides then from
    // the button and from whether the pointer is still inside the panel.
    click_.Press(ToMouseButton(event->button()), false);
}

void PanelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (click_.Release(ToMouseButton(event->button()), rect().contains(event->position().toPoint())))
        CallEvent(panel_.OnClick, &panel_);
}

void PanelWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's second press of a double click.
    click_.Press(ToMouseButton(event->button()), true);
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
    // Must come first, as the next line already asks for the widget.
    SetNative(std::make_unique<TNativeControl>(new qt::PanelWidget(*this, qt::ParentWidget(AOwner))));
    // Set here too because SetColor returns early for the color the panel starts with, which would
    // leave the description empty.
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
    // A design without a color leaves the panel's own.
    if (props.Color)
        panel.SetColor(*props.Color);
}

} // namespace vcl
