#include "Forms.h"

#include "ExtCtrls.h"
#include "StdCtrls.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace vcl {

TApplication* Application = nullptr;

namespace {

// The design's positions assume this height of «0» in the form font.
constexpr int DesignTextHeight = 13;
constexpr int DesignDpi = 96;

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

void CallEvent(const TNotifyEvent& handler, QObject* sender)
{
    if (!handler)
        return;
    if (!Application) {
        handler(sender);
        return;
    }
    try {
        handler(sender);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
}

QString ExceptionText(const std::exception& e)
{
    QString text = QString::fromUtf8(e.what());
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    return text;
}

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

struct StartMessages {
    std::mutex lock;
    std::vector<HeldMessage> held;
    QtMessageHandler handler = nullptr; // Qt's, while ours holds
    QByteArray program;
};

StartMessages& Start()
{
    static StartMessages start;
    return start;
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    StartMessages& start = Start();
    const std::lock_guard guard(start.lock);
    if (type != QtFatalMsg) {
        start.held.push_back({type, context.category, text});
        return;
    }
    // Each platform tried says why it failed; Qt's lines around that are
    // advice for developers, and a note on the runtime folder is beside the point.
    QStringList causes, fallback;
    for (const HeldMessage& m : start.held) {
        const QString line = m.text.simplified();
        if (m.type == QtDebugMsg || m.type == QtInfoMsg || line.startsWith(u"QStandardPaths:") || causes.contains(line))
            continue;
        (line.startsWith(u"Could not load the Qt platform plugin") ? fallback : causes) << line;
    }
    if (causes.isEmpty())
        causes = fallback.isEmpty() ? QStringList{text.section(u'\n', 0, 0).simplified()} : fallback;
    std::fprintf(stderr, "%s: kann kein Fenster öffnen: %s\n", start.program.constData(),
                 causes.join(QStringLiteral("; ")).toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// Without a session bus, D-Bus starts one on first use (dbus-launch
// --autolaunch): a daemon that outlives the program and writes its address
// into ~/.dbus. The program needs no bus; Qt does without one. A bus that
// D-Bus finds by itself, in the runtime folder, is left to it.
void KeepDBusFromStartingABus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace

int& TApplication::PrepareStart(int& argc, char** argv)
{
    StartMessages& start = Start();
    start.program = argc > 0 && argv[0] ? QByteArray(argv[0]).split('/').last() : QByteArray("doverar");
    start.handler = qInstallMessageHandler(HoldStartMessage);
    KeepDBusFromStartingABus();
    return argc;
}

void TApplication::ReleaseStartMessages()
{
    StartMessages& start = Start();
    std::vector<HeldMessage> held;
    {
        const std::lock_guard guard(start.lock);
        qInstallMessageHandler(start.handler);
        held.swap(start.held);
    }
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        start.handler(m.type, context, m.text);
    }
}

TApplication::TApplication(int& argc, char** argv) : QApplication(PrepareStart(argc, argv), argv)
{
    ReleaseStartMessages();
    Application = this;
}

TApplication::~TApplication()
{
    forms_.clear(); // forms go before the application they live in
    Application = nullptr;
}

void TApplication::Initialize()
{
    // Everything the application needs was set up when it was constructed.
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

int TApplication::Run()
{
    if (!mainForm_)
        return 0;
    // No show command reaches a program on Linux: the window starts normal.
    mainForm_->show();
    return exec();
}

QString ProgramTitle(const QString& filePath)
{
    QString name = QFileInfo(filePath).fileName();
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.size() > 1)
        name = name.front() + name.mid(1).toLower();
    return name;
}

QString TApplication::Title() const
{
    return ProgramTitle(applicationFilePath());
}

void TApplication::ShowException(const std::exception& e)
{
    QMessageBox box(QMessageBox::Critical, Title(), ExceptionText(e), QMessageBox::Ok, mainForm_);
    box.exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The last line of defence: an exception that escaped a handler of Qt's own.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e);
        return false;
    }
}

TForm::TForm()
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TForm::~TForm()
{
    // The controls go after this part of the form is gone, and the focus
    // changes as they do: the handler must not see that.
    disconnect(qApp, nullptr, this, nullptr);
}

void TForm::BuildWindow(const TWindowProps& window, const std::vector<TWidgetRow>& rows)
{
    setWindowTitle(QString::fromUtf8(window.Caption));
    if (window.Icon)
        setWindowIcon(LoadIcon(QString::fromUtf8(window.Icon)));
    color_ = window.Color;

    // The form font is scaled to the screen first; then the measured height of
    // «0» in it decides how much the whole design grows or shrinks.
    const int dpi = std::lround(screen()->logicalDotsPerInchY());
    QFont formFont(QString::fromUtf8(window.Font.Name));
    const int formHeight = dpi == DesignDpi ? window.Font.Height : MulDiv(window.Font.Height, dpi, DesignDpi);
    formFont.setPixelSize(std::max(1, -formHeight));
    setFont(formFont);
    const int n = QFontMetrics(formFont).height();
    const auto scale = [n](int v) { return n == DesignTextHeight ? v : MulDiv(v, n, DesignTextHeight); };

    for (const auto& [widget, props] : rows) {
        auto* control = qobject_cast<QWidget*>(widget);
        if (!control)
            continue; // a component without a window, such as a dialog
        if (props->FontHeight != 0) {
            int height = props->FontHeight;
            if (n != DesignTextHeight) {
                // Scaled by its point size, as a font is.
                const int points = scale(MulDiv(-height, 72, dpi));
                height = -MulDiv(points, dpi, 72);
            }
            QFont own = formFont;
            own.setPixelSize(std::max(1, -height));
            control->setFont(own);
        }
        const QString caption = QString::fromUtf8(props->Caption);
        const int left = scale(props->Left);
        const int top = scale(props->Top);
        int width = scale(props->Left + props->Width) - left;
        int height = scale(props->Top + props->Height) - top;
        const QFontMetrics metrics(control->font());
        if (auto* button = qobject_cast<TButton*>(control)) {
            button->setText(caption);
            if (props->Default) {
                button->setDefault(true);
                default_ = button;
            }
        } else if (auto* edit = qobject_cast<TEdit*>(control)) {
            edit->SetText(caption);
            height = metrics.height() + TEdit::FrameHeight;
        } else if (auto* label = qobject_cast<TLabel*>(control)) {
            label->setText(caption);
            width = metrics.horizontalAdvance(caption);
            height = metrics.height();
        } else if (auto* panel = qobject_cast<TPanel*>(control)) {
            if (props->Color)
                panel->SetColor(*props->Color);
        }
        if (props->AccessibleName)
            control->setAccessibleName(QString::fromUtf8(props->AccessibleName));
        control->setGeometry(left, top, width, height);
        if (props->TabOrder >= 0) {
            control->setFocusPolicy(props->TabStop ? Qt::StrongFocus : Qt::NoFocus);
            windowed_.push_back(control);
        }
    }

    std::ranges::stable_sort(windowed_, {}, [&rows](QWidget* w) {
        return std::ranges::find(rows, w, &TWidgetRow::Widget)->Props->TabOrder;
    });
    for (std::size_t i = 1; i < windowed_.size(); ++i)
        QWidget::setTabOrder(windowed_[i - 1], windowed_[i]);

    resize(scale(window.ClientWidth), scale(window.ClientHeight));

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
