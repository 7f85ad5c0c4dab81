// The application object: start-up, the message loop, the program's title and
// the message box that reports an exception no handler caught.
#pragma once

#include "Classes.h"

#include <exception>
#include <memory>
#include <vector>

namespace vcl {

class TForm;

// The platform's side of the application: Qt's application object, or the
// Win32 message loop's state. Each platform defines it in its own folder.
struct TNativeApplication;

class TApplication : public TComponent {
public:
    // The program takes no options: the command line is not read, and the
    // toolkit underneath sees only the program's name.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();
    // The main form itself, without an owner window, has the taskbar button.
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

    // The program's title: its file's name, without folders and from the
    // first full stop on, the rest after the first character lower-cased.
    String Title() const;

    // Reports an exception that escaped an event handler and lets the program go on.
    void ShowException(const std::exception& e);

private:
    friend struct TLayerAccess;
    void Adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<TNativeApplication> native_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

// The application object: set while a TApplication exists.
extern TApplication* Application;

} // namespace vcl
