// The application object and forms built from a design table.
#pragma once

#include "Controls.h"

#include <QApplication>
#include <QWidget>

#include <exception>
#include <memory>
#include <vector>

namespace vcl {

class TForm;

class TApplication : public QApplication {
    Q_OBJECT
public:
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

    void Adopt(std::unique_ptr<TForm> form);

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

// The application object: set while a TApplication exists.
extern TApplication* Application;

// A program's title from the path of its file: the file name, cut at its
// first full stop, the rest after the first character lower-cased.
QString ProgramTitle(const QString& filePath);

// The text of the default exception message box: the message, with a full
// stop appended when its last character sorts after one.
QString ExceptionText(const std::exception& e);

class TForm : public QWidget {
    Q_OBJECT
public:
    TForm();
    ~TForm() override;

protected:
    // Builds the form's window and controls from a design; call once, from the constructor.
    template <class Form>
    void Build(const TFormDesign<Form>& design)
    {
        std::vector<TWidgetRow> rows;
        rows.reserve(design.Controls.size());
        for (const TControlDesign<Form>& row : design.Controls)
            rows.push_back({row.Create(static_cast<Form&>(*this)), &row.Props});
        for (const TControlDesign<Form>& row : design.Controls)
            if (row.Link)
                row.Link(static_cast<Form&>(*this));
        BuildWindow(design.Window, rows);
    }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TWidgetRow {
        QObject* Widget;
        const TControlProps* Props;
    };
    void BuildWindow(const TWindowProps& window, const std::vector<TWidgetRow>& rows);
    void FocusChanged(QWidget* now);
    void SelectNextWindowed(QWidget* from, bool forward);

    // The controls that can hold the focus, in tab order: what the arrow keys walk.
    std::vector<QWidget*> windowed_;
    class TButton* default_ = nullptr;
    TColor color_ = clBtnFace;
};

} // namespace vcl
