// The application object: start-up, the message loop, the program's title and
// the message box that reports an exception no handler caught.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <memory>
#include <vector>

namespace vcl {

class TForm;

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Qt sees only the program's name of the command line: the program takes
    // no options, Qt's own included.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();
    // On X11 every top-level window without a transient parent has its own
    // taskbar entry, which is what this asks for; kept for the start-up's sake.
    bool MainFormOnTaskBar = false;

    // Creates a form owned by the application; the first one becomes the main form.
    template <class Form>
    void CreateForm(Form*& Reference)
    {
        auto form = std::make_unique<Form>();
        Reference = form.get();
        Adopt(std::move(form));
    }

    // Shows the main form and handles events until it is closed; returns the exit code.
    int Run();

    TForm* MainForm() const { return mainForm_; }

    // The program's title, from its file's name; see ProgramTitle.
    QString Title() const;

    // Reports an exception that escaped an event handler and lets the program go on.
    void ShowException(const std::exception& e);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Runs before Qt starts. Qt aborts, with a core dump, when it cannot
    // reach the desktop: its messages are held while the application is made,
    // and that abort becomes one line on stderr and exit code 1. And where
    // there is no session bus, Qt is kept from having one started.
    static int& PrepareStart(int& argc, char** argv);
    static void ReleaseStartMessages();
    void LoadQtTranslation();

    void Adopt(std::unique_ptr<TForm> form);

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

// The application object: set while a TApplication exists.
extern TApplication* Application;

// A program's title from the path of its file: the file name, cut at its
// first full stop, the rest after the first character lower-cased.
QString ProgramTitle(const QString& filePath);

// Whether this process has a session bus to talk to, judged from the
// environment alone (no bus traffic): an address that D-Bus was given, or the
// bus in the runtime folder. Where the application found neither at start, it
// kept D-Bus from starting one.
bool HasSessionBus();

// The text of the default exception message box: the message, with a full
// stop appended when its last character sorts after one.
QString ExceptionText(const std::exception& e);

} // namespace vcl
