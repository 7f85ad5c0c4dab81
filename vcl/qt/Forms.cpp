#include "Forms.h"

#include "Accessible.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"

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

TForm::TForm()
{
    InstallAccessibleFactory();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TForm::~TForm()
{
    // The controls go after this part of the form is gone, and the focus
    // changes as they do: the handler must not see that.
    disconnect(qApp, nullptr, this, nullptr);
}

TDesignScaling TForm::BuildWindow(const TWindowProps& window)
{
    setWindowTitle(QString::fromUtf8(window.Caption));
    if (window.Icon)
        setWindowIcon(LoadIcon(QString::fromUtf8(window.Icon)));
    color_ = window.Color;

    // The form font is scaled to the screen first; then the measured height of
    // «0» in it decides how much the whole design grows or shrinks.
    const int dpi = std::lround(screen()->logicalDotsPerInchY());
    QFont formFont(QString::fromUtf8(window.Font.Name));
    formFont.setPixelSize(std::max(1, -TDesignScaling::FormFontHeight(window.Font.Height, dpi)));
    setFont(formFont);
    return {.Dpi = dpi, .TextHeight = QFontMetrics(formFont).height()};
}

void TForm::FinishBuild(const TWindowProps& window, const TDesignScaling& scaling, std::vector<TWindowedRow>& windowed)
{
    std::ranges::stable_sort(windowed, {}, [](const TWindowedRow& row) { return row.Props->TabOrder; });
    for (const TWindowedRow& row : windowed) {
        windowed_.push_back(row.Control);
        if (row.Props->Default)
            default_ = qobject_cast<TButton*>(row.Control);
    }
    for (std::size_t i = 1; i < windowed_.size(); ++i)
        QWidget::setTabOrder(windowed_[i - 1], windowed_[i]);

    resize(scaling.Size({window.ClientWidth, window.ClientHeight}));

    // The first tab stop has the focus when the window first becomes active.
    const auto first = std::ranges::find_if(windowed_, [](QWidget* w) { return w->focusPolicy() & Qt::TabFocus; });
    if (first != windowed_.end())
        (*first)->setFocus(Qt::TabFocusReason);
}

void TForm::FocusChanged(QWidget* now)
{
    // The focused button is the one that Enter clicks and that shows the
    // default frame; elsewhere it is the design's default button.
    if (!default_ || !now || now->window() != this)
        return;
    auto* focused = qobject_cast<TButton*>(now);
    for (QWidget* w : windowed_)
        if (auto* button = qobject_cast<TButton*>(w))
            button->setDefault(focused ? button == focused : button == default_);
}

void TForm::SelectNextWindowed(QWidget* from, bool forward)
{
    const auto it = std::ranges::find(windowed_, from);
    if (it == windowed_.end() || windowed_.size() < 2)
        return;
    const auto i = static_cast<std::size_t>(it - windowed_.begin());
    const std::size_t size = windowed_.size();
    for (std::size_t step = 1; step < size; ++step) {
        QWidget* next = windowed_[(forward ? i + step : i + size - step) % size];
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Closing the main form ends the program, whatever other windows are open.
    if (Application && Application->MainForm() == this)
        Application->quit();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    QWidget* focus = focusWidget();
    const bool plain = !(event->modifiers() & ShiftCtrlAlt);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain && default_ && default_->isEnabled())
            default_->click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Only controls that have no use for arrows get here (buttons, the panel).
        if (focus && !qobject_cast<TEdit*>(focus))
            SelectNextWindowed(focus, event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
        return;
    default:
        QWidget::keyPressEvent(event); // Escape included: it does nothing
    }
}

void TForm::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ToQColor(ColorToRGB(color_)));
}

void TForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        update(); // a system color follows the desktop's palette
    QWidget::changeEvent(event);
}

} // namespace vcl
