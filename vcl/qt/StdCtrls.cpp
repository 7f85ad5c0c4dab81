#include "StdCtrls.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <limits>

namespace vcl {

namespace {

constexpr Qt::KeyboardModifiers ShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool IsEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TButton::TButton(QWidget* AOwner) : QPushButton(AOwner)
{
    setAutoDefault(false); // the form decides which button is the default
    connect(this, &QPushButton::clicked, this, [this] { CallEvent(OnClick, this); });
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event)) {
        if (event->modifiers() & ShiftCtrlAlt)
            event->accept(); // Shift+Enter and the like do nothing at all
        else
            click();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->ignore(); // the form moves the focus
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void TButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    // The default frame follows the focus but also stays on the default
    // button while the field has the focus: the focus mark inside the face
    // tells the two apart.
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusRect(painter, rect().adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset),
                      palette().color(QPalette::ButtonText));
    }
}

TEdit::TEdit(QWidget* AOwner) : QLineEdit(AOwner)
{
    setMaxLength(std::numeric_limits<int>::max());
    // The selection stays while the window is inactive (a dialog is open) but
    // is not shown, as with any field that has no focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    setPalette(p);
}

void TEdit::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void TEdit::SelectAll()
{
    selectAll();
}

void TEdit::CopyToClipboard()
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Clipboard);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        selectAll();
        break;
    default: // a mouse press places the caret; reactivation keeps what was there
        break;
    }
}

void TEdit::keyPressEvent(QKeyEvent* event)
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

TLabel::TLabel(QWidget* AOwner) : QLabel(AOwner)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ApplyDesign(TButton& button, const TControlProps& props, const TDesignScaling& scaling)
{
    const QRect place = ApplyControlDesign(button, props, scaling);
    button.setText(QString::fromUtf8(props.Caption));
    button.setDefault(props.Default);
    button.setGeometry(place);
}

void ApplyDesign(TEdit& edit, const TControlProps& props, const TDesignScaling& scaling)
{
    QRect place = ApplyControlDesign(edit, props, scaling);
    edit.SetText(QString::fromUtf8(props.Caption));
    // The field's height follows its font.
    place.setHeight(QFontMetrics(edit.font()).height() + TEdit::FrameHeight);
    edit.setGeometry(place);
}

void ApplyDesign(TLabel& label, const TControlProps& props, const TDesignScaling& scaling)
{
    QRect place = ApplyControlDesign(label, props, scaling);
    const QString caption = QString::fromUtf8(props.Caption);
    label.setText(caption);
    // Sized to its text.
    const QFontMetrics metrics(label.font());
    place.setSize({metrics.horizontalAdvance(caption), metrics.height()});
    label.setGeometry(place);
}

} // namespace vcl
