#include "Forms.h"

#include "QtNative.h"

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

TWinControl* FormWidget::ControlOf(const QObject* widget) const
{
    const std::vector<TWinControl*>& windowed = WindowedControls(form_);
    const auto it = std::ranges::find(windowed, widget, [](const TWinControl* c) { return vcl::Native(*c); });
    return it == windowed.end() ? nullptr : *it;
}

void FormWidget::FocusChanged(QWidget* now)
{
    if (!now || now->window() != this)
        return;
    const TButton* frame = DefaultFrameButton(form_, ControlOf(now));
    for (const TWinControl* control : WindowedControls(form_))
        if (auto* button = qobject_cast<ButtonWidget*>(vcl::Native(*control)))
            button->setDefault(control == frame);
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Every key reaches the form's rules before the control sees it, Tab
    // included, which Qt would otherwise take for its own focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TWinControl* control = ControlOf(watched); control && FormKeyDown(form_, control, ToKey(key->key()), ToShiftState(*key)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    FormClosed(form_);
}

void FormWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ToQColor(PaintColor(form_.Color())));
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

    for (const TWinControl* control : windowed_)
        vcl::Native(*control)->installEventFilter(&widget);

    widget.resize(qt::ToQSize(scaling.Size({window.ClientWidth, window.ClientHeight})));

    // The first focus is there when the window first becomes active.
    if (TWinControl* first = FirstFocus(*this))
        FocusControl(*first, TFocusCause::Keyboard);
}

} // namespace vcl
