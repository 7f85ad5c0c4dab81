// The Qt side of the layer's controls, for the Qt implementation and for the
// tests that drive the window through Qt: the widget behind each control,
// and the conversions between the layer's values and Qt's.
#pragma once

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Scaling.h"
#include "StdCtrls.h"
#include "System.h"
#include "Widgets.h"
#include "private/Layer.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class QKeyEvent;
class QPainter;

namespace vcl {

// A control's widget. The control owns it: the widget goes when the control
// does, unless Qt has already deleted it together with its parent.
struct TNativeControl {
    explicit TNativeControl(QWidget* widget) : Widget(widget) {}
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;
    ~TNativeControl();

    QPointer<QWidget> Widget;
};

// The widget behind a control, typed by the control's kind.
QWidget* Native(const TControl& control);
qt::FormWidget* Native(const TForm& form);
qt::ButtonWidget* Native(const TButton& button);
qt::EditWidget* Native(const TEdit& edit);
qt::LabelWidget* Native(const TLabel& label);
qt::PanelWidget* Native(const TPanel& panel);

// The same for a control's field: Native(form->Edit1); null for null.
template <class Control>
    requires std::is_base_of_v<TControl, Control>
auto Native(const Control* control) -> decltype(Native(*control))
{
    return control ? Native(*control) : nullptr;
}

} // namespace vcl

namespace vcl::qt {

inline QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline String FromQString(const QString& text) { return text.toStdU16String(); }

// A view of a QString's UTF-16 as it is, for the value rules.
inline std::u16string_view ToStringView(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.constData()), static_cast<std::size_t>(text.size())};
}

QStringList ToQStringList(const TStringList& list);
TStringList FromQStringList(const QStringList& list);

// How Qt names what the rules speak of.
Qt::FocusReason ToFocusReason(TFocusCause cause);
TKey ToKey(int key);
TMouseButton ToMouseButton(Qt::MouseButton button);
TShiftState ToShiftState(const QKeyEvent& event);

// RGB value (red in the lowest byte) to and from Qt's color; the top byte is dropped.
inline QColor ToQColor(TColor rgb)
{
    return QColor(colorvalue::GetRValue(rgb), colorvalue::GetGValue(rgb), colorvalue::GetBValue(rgb));
}
inline TColor FromQColor(const QColor& c) { return colorvalue::RGB(c.red(), c.green(), c.blue()); }

// A color as a screen reader says it: "Rot 255, Grün 0, Blau 0".
QString ColorName(QRgb rgb);

// A rectangle by its edges, and Qt's by its corner and size.
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TRect ToTRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
inline QSize ToQSize(const TSize& s) { return QSize(s.Width, s.Height); }

// The desktop's focus mark: a one-pixel dotted rectangle, every other pixel
// in Dot. With Gap valid the pixels between are Gap, so that the mark shows
// on a fill of any color; else they are left as they are.
void DrawFocusRect(QPainter& painter, const QRect& rect, const QColor& Dot, const QColor& Gap = QColor());

} // namespace vcl::qt
