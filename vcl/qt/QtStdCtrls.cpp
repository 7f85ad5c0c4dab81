#include "StdCtrls.h"

#include "QtNative.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <limits>

namespace vcl {

namespace qt {

ButtonWidget::ButtonWidget(TButton& button, QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false); // the form decides which button is the default
    connect(this, &QPushButton::clicked, this, [&button] { CallEvent(button.OnClick, &button); });
}

void ButtonWidget::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    // The default frame follows the focus but also stays on the default
    // button while the field has the focus: the focus mark inside the face
    // tells the two apart.
    if (hasFocus()) {
        constexpr int inset = TButton::FocusInset;
        QPainter painter(this);
        DrawFocusRect(painter, rect().adjusted(inset, inset, -inset, -inset), palette().color(QPalette::ButtonText));
    }
}

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    // The selection stays while the window is inactive (a dialog is open) but
    // is not shown, as with any field that has no focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    setPalette(p);
}

void EditWidget::keyPressEvent(QKeyEvent* event)
{
    // A single-line field has no lines to move between: Up and Down move the
    // caret as Left and Right do, instead of leaving the field to the form.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        QKeyEvent sideways(event->type(), event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                           event->modifiers(), event->text(), event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&sideways);
        event->setAccepted(sideways.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

} // namespace qt

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
    SetNative(std::make_unique<TNativeControl>(new qt::ButtonWidget(*this, qt::ParentWidget(AOwner))));
}

void TButton::Click()
{
    vcl::Native(*this)->click();
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    SetNative(std::make_unique<TNativeControl>(new qt::EditWidget(qt::ParentWidget(AOwner))));
}

String TEdit::Text() const
{
    return qt::FromQString(vcl::Native(*this)->text());
}

void TEdit::SetText(const String& value)
{
    vcl::Native(*this)->setText(qt::ToQString(value));
}

void TEdit::SelectAll()
{
    // Focused by the program, the field has selected its text already: no
    // second change to tell of.
    qt::EditWidget* edit = vcl::Native(*this);
    if (edit->selectionStart() != 0 || edit->selectionLength() != edit->text().size())
        edit->selectAll();
}

void TEdit::CopyToClipboard()
{
    const qt::EditWidget* edit = vcl::Native(*this);
    if (edit->hasSelectedText())
        QGuiApplication::clipboard()->setText(edit->selectedText(), QClipboard::Clipboard);
}

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner)
{
    SetNative(std::make_unique<TNativeControl>(new qt::LabelWidget(qt::ParentWidget(AOwner))));
}

void TLabel::SetFocusControl(TWinControl* control)
{
    vcl::Native(*this)->setBuddy(vcl::Native(control));
}

void ApplyDesign(TButton& button, const TControlProps& props, const TDesignScaling& scaling)
{
    qt::ButtonWidget& widget = *Native(button);
    const QRect place = qt::ApplyControlDesign(button, widget, props, scaling);
    widget.setText(QString::fromUtf8(props.Caption));
    widget.setDefault(props.Default);
    widget.setGeometry(place);
}

void ApplyDesign(TEdit& edit, const TControlProps& props, const TDesignScaling& scaling)
{
    qt::EditWidget& widget = *Native(edit);
    QRect place = qt::ApplyControlDesign(edit, widget, props, scaling);
    widget.setText(QString::fromUtf8(props.Caption));
    // The field's height follows its font.
    place.setHeight(QFontMetrics(widget.font()).height() + TEdit::FrameHeight);
    widget.setGeometry(place);
}

void ApplyDesign(TLabel& label, const TControlProps& props, const TDesignScaling& scaling)
{
    qt::LabelWidget& widget = *Native(label);
    QRect place = qt::ApplyControlDesign(label, widget, props, scaling);
    const QString caption = QString::fromUtf8(props.Caption);
    widget.setText(caption);
    // Sized to its text.
    const QFontMetrics metrics(widget.font());
    place.setSize({metrics.horizontalAdvance(caption), metrics.height()});
    widget.setGeometry(place);
}

} // namespace vcl
