#include "Application.h"

#include "Accessible.h"
#include "Forms.h"
#include "QtNative.h"
#include "NativeApplication.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace vcl {

bool HasSessionBus()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return !address.startsWith("disabled:");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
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
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !HasSessionBus())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// Qt takes options of its own from the command line (-style, -platform,
// -qwindowtitle, ...). The program takes none, so Qt is handed the program's
// name alone; its environment variables still count. Qt keeps both for the
// application's life.
struct NameOnly {
    int argc;
    char* argv[2];
};

NameOnly& CommandLineForQt(char** argv)
{
    static char fallback[] = "doverar";
    static NameOnly line{1, {argv && argv[0] ? argv[0] : fallback, nullptr}};
    return line;
}

} // namespace

int& TNativeApplication::PrepareStart(int& argc, char** argv)
{
    StartMessages& start = Start();
    start.program = argc > 0 && argv[0] ? QByteArray(argv[0]).split('/').last() : QByteArray("doverar");
    start.handler = qInstallMessageHandler(HoldStartMessage);
    KeepDBusFromStartingABus();
    return CommandLineForQt(argv).argc;
}

void TNativeApplication::LoadQtTranslation()
{
    // Qt's own texts (a field's context menu, a message box's buttons) in the
    // window's language, whatever the desktop's. Without Debian's
    // qt6-translations-l10n they stay English.
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

void TNativeApplication::ReleaseStartMessages()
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

TNativeApplication::TNativeApplication(int& argc, char** argv)
    : QApplication(PrepareStart(argc, argv), CommandLineForQt(argv).argv)
{
    ReleaseStartMessages();
    LoadQtTranslation();
    InstallAccessibleFactory();
    // How the desktop matches the window to its menu entry and icon (on Wayland, the app id).
    setDesktopFileName(QStringLiteral("org.doverar.Doverar"));
}

bool TNativeApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (vcl::Application)
            vcl::Application->ShowException(e);
        return false;
    }
}

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), native_(std::make_unique<TNativeApplication>(argc, argv))
{
    Application = this;
}

TApplication::~TApplication()
{
    forms_.clear(); // forms go before the application they live in
    Application = nullptr;
}

int TApplication::Run()
{
    if (!mainForm_)
        return 0;
    // No show command reaches a program on Linux: the window starts normal.
    mainForm_->Show();
    return native_->exec();
}

void EndMessageLoop()
{
    QCoreApplication::quit();
}

String TApplication::Title() const
{
    return ProgramTitle(qt::FromQString(QCoreApplication::applicationFilePath()));
}

void TApplication::ShowException(const std::exception& e)
{
    QMessageBox box(QMessageBox::Critical, qt::ToQString(Title()), qt::ToQString(ExceptionText(e)), QMessageBox::Ok,
                    mainForm_ ? vcl::Native(*mainForm_) : nullptr);
    box.exec();
}

} // namespace vcl
