/*
 * Gives the controls their Qt widgets and turns Qt's keys, buttons and modifiers into the
 * program's own terms. A control holds its widget through the TNativeControl passed to SetNative;
 * Native reads it back, and the focus functions go through that pointer unchecked, so SetNative
 * must have run before them. ApplyControlDesign then puts the designed name, font and focus policy
 * on the widget and hands the scaled bounds to its caller.
 */
#include "Controls.h"

#include "QtNative.h"

#include <QKeyEvent>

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

bool TWinControl::Focused() const
{
    return vcl::Native(*this)->hasFocus();
}

void SetNativeFocus(TWinControl& control, TFocusCause cause)
{
    vcl::Native(control)->setFocus(qt::ToFocusReason(cause));
}

bool CanTakeFocus(const TWinControl& control)
{
    // Shown within its window, whether or not the window is shown yet.
    const QWidget* widget = vcl::Native(control);
    return widget->isVisibleTo(widget->window()) && widget->isEnabled();
}

bool IsTabStop(const TWinControl& control)
{
    // Tests one bit of the policy: StrongFocus, which ApplyControlDesign sets for a tab stop,
    // contains TabFocus, while NoFocus and ClickFocus do not.
    return vcl::Native(control)->focusPolicy() & Qt::TabFocus;
}

QWidget* Native(const TControl& control)
{
    return NativeOf(control).Widget.data();
}

// The inner cast to TControl picks the base overload; without it the function would call itself
// forever. The outer cast is unchecked and holds because TForm's constructor gives SetNative a
// FormWidget, as TPanel's gives a PanelWidget. The overloads below follow the same rule.
qt::FormWidget* Native(const TForm& form)
{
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

Qt::FocusReason ToFocusReason(TFocusCause cause)
{
    switch (cause) {
    case TFocusCause::Keyboard:
        return Qt::TabFocusReason;
    case TFocusCause::Mouse:
        return Qt::MouseFocusReason;
    case TFocusCause::Reactivation:
        return Qt::ActiveWindowFocusReason;
    case TFocusCause::Program:
        break;
    }
    return Qt::OtherFocusReason;
}

TKey ToKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TKey::Enter;
    case Qt::Key_Space:
        return TKey::Space;
    case Qt::Key_Escape:
        return TKey::Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TKey::Tab;
    case Qt::Key_Left:
        return TKey::Left;
    case Qt::Key_Right:
        return TKey::Right;
    case Qt::Key_Up:
        return TKey::Up;
    case Qt::Key_Down:
        return TKey::Down;
    case Qt::Key_PageUp:
        return TKey::PageUp;
    case Qt::Key_PageDown:
        return TKey::PageDown;
    case Qt::Key_F4:
        return TKey::F4;
    default:
        return TKey::Other;
    }
}

TMouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::Left;
    case Qt::RightButton:
        return TMouseButton::Right;
    default:
        return TMouseButton::Other;
    }
}

TShiftState ToShiftState(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers m = event.modifiers();
    // Qt reports Shift+Tab as Backtab, with or without the Shift it took.
    return {.Shift = (m & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab,
            .Ctrl = bool(m & Qt::ControlModifier),
            .Alt = bool(m & Qt::AltModifier)};
}

// A null owner, or one that is not a control, gives null, and a widget made with that has no
// parent.
QWidget* ParentWidget(TComponent* owner)
{
    const auto* control = dynamic_cast<const TControl*>(owner);
    return control ? vcl::Native(*control) : nullptr;
}

QRect ApplyControlDesign(const TControl& control, QWidget& widget, const TControlProps& props,
                         const TDesignScaling& scaling)
{
    widget.setObjectName(QString::fromStdString(control.Name()));
    if (props.FontHeight != 0) {
        QFont own = widget.font(); // the form's, with the control's own height
        // Qt wants a positive pixel size, so the sign is turned: a scaled height of -13 gives 13
        // pixels. Zero or a positive height ends up as 1, since Qt refuses sizes below that.
        own.setPixelSize(std::max(1, -scaling.FontHeight(props.FontHeight)));
        widget.setFont(own);
    }
    if (props.AccessibleName)
        widget.setAccessibleName(QString::fromUtf8(props.AccessibleName));
    // A negative TabOrder leaves the policy the widget already has, such as the NoFocus a panel
    // starts with.
    if (props.TabOrder >= 0)
        widget.setFocusPolicy(props.TabStop ? Qt::StrongFocus : Qt::NoFocus);
    // Only returned, not applied: the caller sets the geometry, as ApplyDesign for a panel does.
    return ToQRect(scaling.Rect(props.BoundsRect()));
}

} // namespace qt

} // namespace vcl
