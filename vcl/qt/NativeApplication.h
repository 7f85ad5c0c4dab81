// Qt's application object behind TApplication, and what the Qt side asks of
// the process it runs in.
#pragma once

#include "Application.h"

#include <QApplication>

namespace vcl {

struct TNativeApplication : public QApplication {
    Q_OBJECT
public:
    // Qt sees only the program's name of the command line: the program takes
    // no options, Qt's own included.
    TNativeApplication(int& argc, char** argv);

    // The last line of defence: an exception that escaped a handler of Qt's own.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Runs before Qt starts. Qt aborts, with a core dump, when it cannot
    // reach the desktop: its messages are held while the application is made,
    // and that abort becomes one line on stderr and exit code 1. And where
    // there is no session bus, Qt is kept from having one started.
    static int& PrepareStart(int& argc, char** argv);
    static void ReleaseStartMessages();
    void LoadQtTranslation();
};

// Whether this process has a session bus to talk to, judged from the
// environment alone (no bus traffic): an address that D-Bus was given, or the
// bus in the runtime folder. Where the application found neither at start, it
// kept D-Bus from starting one.
bool HasSessionBus();

} // namespace vcl
