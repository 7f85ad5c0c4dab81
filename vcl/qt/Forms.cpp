#include "Forms.h"

#include "Native.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

constexpr Qt::KeyboardModifiers ShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// Read in the format that the name's suffix gives. Left to find the format
// itself, Qt loads every image format plugin (and libjpeg) to ask each first.
QIcon LoadIcon(const QString& fileName)
{
    QImageReader reader(fileName, QFileInfo(fileName).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

namespace qt {

FormWidget::FormWidget(TForm& form) : form_(form)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void FormWidget::Detach()
{
    disconnect(qApp, nullptr, this, nullptr);
}

void FormWidget::FocusChanged(QWidget* now)
{
    // The focused button is the one that Enter clicks and that shows the
    // default frame; elsewhere it is the design's default button.
    if (!form_.DefaultButton() || !now || now->window() != this)
        return;
    auto* focused = qobject_cast<ButtonWidget*>(now);
    for (const TWinControl* control : form_.WindowedControls())
        if (auto* button = qobject_cast<ButtonWidget*>(vcl::Native(*control)))
            button->setDefault(focused ? button == focused : control == form_.DefaultButton());
}

void FormWidget::SelectNextWindowed(QWidget* from, bool forward)
{
    const std::vector<TWinControl*>& windowed = form_.WindowedControls();
    const auto it = std::ranges::find(windowed, from, [](const TWinControl* c) { return vcl::Native(*c); });
    if (it == windowed.end())
        return;
    if (TWinControl* next = form_.FindNextControl(*it, forward, false))
        vcl::Native(*next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Closing the main form ends the program, whatever other windows are open.
    if (Application && Application->MainForm() == &form_)
        QCoreApplication::quit();
}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    QWidget* focus = focusWidget();
    const bool plain = !(event->modifiers() & ShiftCtrlAlt);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const TButton* button = form_.DefaultButton(); plain && button && vcl::Native(*button)->isEnabled())
            vcl::Native(*button)->click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Only controls that have no use for arrows get here (buttons, the panel).
        if (focus && !qobject_cast<EditWidget*>(focus))
            SelectNextWindowed(focus, event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
        return;
    default:
        QWidget::keyPressEvent(event); // Escape included: it does nothing
    }
}

void FormWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ToQColor(ColorToRGB(form_.Color())));
}

void FormWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        update(); // a system color follows the desktop's palette
    QWidget::changeEvent(event);
}

} // namespace qt

TForm::TForm() : TWinControl(nullptr)
{
    SetNative(std::make_unique<TNativeControl>(new qt::FormWidget(*this)));
}

TForm::~TForm()
{
    // The controls go after this part of the form is gone, and the focus
    // changes as they do: the window must not follow that.
    vcl::Native(*this)->Detach();
}

void TForm::Show()
{
    vcl::Native(*this)->show();
}

void TForm::Close()
{
    vcl::Native(*this)->close();
}

TDesignScaling TForm::BuildWindow(const TWindowProps& window)
{
    qt::FormWidget& widget = *vcl::Native(*this);
    widget.setWindowTitle(QString::fromUtf8(window.Caption));
    // An icon is a PNG among the program's Qt resources.
    if (window.Icon)
        widget.setWindowIcon(LoadIcon(QStringLiteral(":/%1.png").arg(QString::fromUtf8(window.Icon))));

    // The form font is scaled to the screen first; then the measured height of
    // «0» in it decides how much the whole design grows or shrinks.
    const int dpi = std::lround(widget.screen()->logicalDotsPerInchY());
    QFont formFont(QString::fromUtf8(window.Font.Name));
    formFont.setPixelSize(std::max(1, -TDesignScaling::FormFontHeight(window.Font.Height, dpi)));
    widget.setFont(formFont);
    return {.Dpi = dpi, .TextHeight = QFontMetrics(formFont).height()};
}

void TForm::FinishWindow(const TWindowProps& window, const TDesignScaling& scaling)
{
    qt::FormWidget& widget = *vcl::Native(*this);
    for (std::size_t i = 1; i < windowed_.size(); ++i)
        QWidget::setTabOrder(vcl::Native(*windowed_[i - 1]), vcl::Native(*windowed_[i]));

    widget.resize(qt::ToQSize(scaling.Size({window.ClientWidth, window.ClientHeight})));

    // The first tab stop has the focus when the window first becomes active.
    const auto first = std::ranges::find_if(windowed_, [](const TWinControl* c) { return c->TabStop(); });
    if (first != windowed_.end())
        vcl::Native(**first)->setFocus(Qt::TabFocusReason);
}

} // namespace vcl
