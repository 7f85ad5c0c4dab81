/*
 * Ties the controls to the Qt widgets that do their work. A control owns its widget through the
 * holder given to SetNative, and the focus methods and the typed Native lookups reach the widget
 * through that holder, so it must be set before they are used. ApplyControlDesign puts the
 * design's common properties on a widget.
 */
#include "Controls.h"

#include "Native.h"

#include <algorithm>

namespace vcl {

TNativeControl::~TNativeControl()
{
    // Null when Qt has deleted the widget with its parent already.
    const std::unique_ptr<QWidget> widget(Widget.data());
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl()
{
    // The children's widgets live in this control's: they go first.
    DestroyComponents();
}

void TControl::SetNative(std::unique_ptr<TNativeControl> native)
{
    native_ = std::move(native);
}

void TWinControl::SetFocus()
{
    vcl::Native(*this)->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const
{
    return vcl::Native(*this)->hasFocus();
}

bool TWinControl::CanFocus() const
{
    const QWidget* widget = vcl::Native(*this);
    return widget->isVisible() && widget->isEnabled();
}

bool TWinControl::TabStop() const
{
    // StrongFocus contains TabFocus, so a widget given either counts as a tab stop.
    return vcl::Native(*this)->focusPolicy() & Qt::TabFocus;
}

QWidget* Native(const TControl& control)
{
    return control.Native().Widget.data();
}

qt::FormWidget* Native(const TForm& form)
{
    // The cast to TControl picks the base overload; without it the function would call itself
    // forever. The downcast is unchecked and relies on the form having installed a FormWidget.
    return static_cast<qt::FormWidget*>(Native(static_cast<const TControl&>(form)));
}

qt::ButtonWidget* Native(const TButton& button)
{
    return static_cast<qt::ButtonWidget*>(Native(static_cast<const TControl&>(button)));
}

qt::EditWidget* Native(const TEdit& edit)
{
    return static_cast<qt::EditWidget*>(Native(static_cast<const TControl&>(edit)));
}

qt::LabelWidget* Native(const TLabel& label)
{
    return static_cast<qt::LabelWidget*>(Native(static_cast<const TControl&>(label)));
}

qt::PanelWidget* Native(const TPanel& panel)
{
    return static_cast<qt::PanelWidget*>(Native(static_cast<const TControl&>(panel)));
}

namespace qt {

QWidget* ParentWidget(TComponent* owner)
{
    // A null owner, or one that is no control, gives null: the widget then has no parent.
    const auto* control = dynamic_cast<const TControl*>(owner);
    return control ? vcl::Native(*control) : nullptr;
}

QRect ApplyControlDesign(const TControl& control, QWidget& widget, const TControlProps& props,
                         const TDesignScaling& scaling)
{
    widget.setObjectName(QString::fromStdString(control.Name()));
    if (props.FontHeight != 0) {
        QFont own = widget.font(); // the form's, with the control's own height
        // Qt wants a pixel size above 0: a scaled height of -13 gives 13 pixels, and 0 gives 1.
        own.setPixelSize(std::max(1, -scaling.FontHeight(props.FontHeight)));
        widget.setFont(own);
    }
    if (props.AccessibleName)
        widget.setAccessibleName(QString::fromUtf8(props.AccessibleName));
    // A negative tab order leaves the focus policy the widget already has.
    if (props.TabOrder >= 0)
        widget.setFocusPolicy(props.TabStop ? Qt::StrongFocus : Qt::NoFocus);
    // The scaled bounds are only returned; setting the geometry is left to the caller.
    return ToQRect(scaling.Rect(props.BoundsRect()));
}

} // namespace qt

} // namespace vcl
