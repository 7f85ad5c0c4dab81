// The application object: its forms, its message loop, its title, the
// message box by which it reports an exception that no handler caught, and
// Qt's own texts in German.
#include "QtColorChooser.h"
#include "modal.h"
#include "testform.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

using namespace testsupport;
using vcl::qt::FromQString;
using vcl::qt::ToQString;

namespace {

enum class Gesture { ClickButton2, ClickPanel, EnterOnButton1 };

// What the message box showed, read while it was open.
struct ShownBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QString title;
    QString text;
};

} // namespace

// Both forms are made once in initTestCase and shared by the slots after it, which QtTest runs in
// the order they are declared. A slot that changes a form must therefore leave it usable for the
// next.
class ApplicationTest : public QObject {
    Q_OBJECT

    TTestForm* first = nullptr;
    TTestForm* second = nullptr;

    // Each gesture ends in one count of one handler. Enter reaches Button1's handler because that
    // button has the focus and is the design's default, so this case goes through the keyboard and
    // not through a click.
    void Perform(Gesture gesture)
    {
        switch (gesture) {
        case Gesture::ClickButton2:
            Click(first->Button2);
            break;
        case Gesture::ClickPanel:
            Click(first->Panel1);
            break;
        case Gesture::EnterOnButton1:
            first->Button1->SetFocus();
            Press(first, Qt::Key_Return);
            break;
        }
    }

private slots:
    void initTestCase()
    {
        vcl::Application->Initialize();
        // The form created first becomes the main form. The last slot relies on that too, so the
        // order of these two calls matters.
        vcl::Application->CreateForm(first);
        vcl::Application->CreateForm(second);
    }

    void firstFormIsMainForm()
    {
        QVERIFY(first);
        QVERIFY(second);
        QCOMPARE(vcl::Application->MainForm(), first);
    }

    void programTitle_data()
    {
        // The title is the file name up to its first full stop, with the first character kept and
        // the rest in lower case: DOVERAR gives Doverar and MyTool.exe gives Mytool, but tool
        // keeps its small t. Full stops in a folder's name do not count, and a file name that
        // begins with one leaves an empty title.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/doverar" << "doverar";
        QTest::newRow("capitals") << "/usr/bin/DOVERAR" << "Doverar";
        QTest::newRow("cut at the first full stop") << "/opt/Farb.Wert.Tool" << "Farb";
        QTest::newRow("extension") << "/x/MyTool.exe" << "Mytool";
        QTest::newRow("full stop in a folder") << "/home/a.b/tool" << "tool";
        QTest::newRow("one character") << "/x/Q" << "Q";
        QTest::newRow("umlauts") << "/x/ÜBERSICHT.bin" << "Übersicht";
        QTest::newRow("leading full stop") << "/x/.hidden" << "";
    }

    void programTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ToQString(vcl::ProgramTitle(FromQString(path))), title);
    }

    void titleComesFromThisProgramsFile()
    {
        QCOMPARE(ToQString(vcl::Application->Title()), QString("application_test"));
    }

    void exceptionText_data()
    {
        // A full stop is added after a letter, a digit or a slash. A text that ends in a full
        // stop, an exclamation mark, a hyphen or a comma stays as it is, and so does an empty one.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "abc" << "abc.";
        QTest::newRow("full stop") << "abc." << "abc.";
        QTest::newRow("exclamation mark") << "abc!" << "abc!";
        QTest::newRow("hyphen") << "a-" << "a-";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("slash") << "a/" << "a/.";
        QTest::newRow("digit") << "Fehler 1" << "Fehler 1.";
        QTest::newRow("umlaut") << "Größe" << "Größe.";
        QTest::newRow("empty") << "" << "";
    }

    void exceptionText()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        // toStdString gives UTF-8, so the umlaut row also checks that the exception's text is read
        // back as UTF-8.
        QCOMPARE(ToQString(vcl::ExceptionText(std::runtime_error(message.toStdString()))), text);
    }

    void exceptionInHandlerIsShownAndProgramGoesOn_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::newRow("click on a button") << Gesture::ClickButton2;
        QTest::newRow("click on the panel") << Gesture::ClickPanel;
        QTest::newRow("Enter on the default button") << Gesture::EnterOnButton1;
    }

    void exceptionInHandlerIsShownAndProgramGoesOn()
    {
        QFETCH(Gesture, gesture);
        first->Show();
        Native(*first)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Native(*first)));
        // The rows share the form and its counters, so clicks are measured from here and not from
        // zero.
        const int before = first->Clicks();

        ShownBox shown;
        {
            // Has to exist before the gesture: the message box runs its own event loop inside
            // Perform, which returns once Return has closed the box. What the box shows is copied
            // here because the box may be gone afterwards.
            const ModalAnswer<QMessageBox> answer([&shown](QMessageBox& box) {
                shown.icon = box.icon();
                for (QAbstractButton* button : box.buttons())
                    shown.buttons.append(box.standardButton(button));
                shown.title = box.windowTitle();
                shown.text = box.text();
                QTest::keyClick(&box, Qt::Key_Return);
            });
            first->FailWith = "Ungültiger Wert";
            Perform(gesture);
            // Cleared so that the second Perform below just counts and opens no box, which nothing
            // would answer by then.
            first->FailWith.clear();
            QCOMPARE(answer.Count(), 1);
        }
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(shown.title, QString("application_test"));
        QCOMPARE(shown.text, QString("Ungültiger Wert."));
        // The handler counts before it throws, so the failed gesture adds one as well.
        QCOMPARE(first->Clicks(), before + 1);

        // The program goes on: the window is still there and the same action works.
        QVERIFY(Native(*first)->isVisible());
        Native(*first)->activateWindow(); // which window is active after the box is the desktop's business
        QVERIFY(QTest::qWaitForWindowActive(Native(*first)));
        Perform(gesture);
        QCOMPARE(first->Clicks(), before + 2);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // What Qt draws for the program itself speaks the window's language: the
    // field's context menu as Qt's German translation has it.
    void qtsOwnTextsAreGerman()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
            QFAIL("Qt's German translation is not installed (Debian's qt6-translations-l10n)");
        first->Edit1->SetText(u"12");
        first->Edit1->SelectAll();
        // The caller owns this menu, hence the unique_ptr.
        const std::unique_ptr<QMenu> menu(Native(first->Edit1)->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().section(u'\t', 0, 0); // without the shortcut
        QCOMPARE(texts, (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen",
                                     "Löschen", "Alles auswählen"}));
    }

    // The application teaches assistive tools the layer's own widgets as it
    // starts; a widget made on its own needs nothing more.
    void assistiveToolsKnowTheLayersWidgets()
    {
        vcl::TColorChooser chooser;
        const auto role = [](QObject* widget) { return QAccessible::queryAccessibleInterface(widget)->role(); };
        QCOMPARE(role(Native(first)), QAccessible::Window);
        QCOMPARE(role(Native(first->Panel1)), QAccessible::ColorChooser);
        QCOMPARE(role(&chooser), QAccessible::Dialog);
        QCOMPARE(role(chooser.findChild<vcl::TColorWellGrid*>()), QAccessible::Table);
    }

    // Last: it ends the application's event loop.
    void runShowsMainFormUntilItIsClosed()
    {
        // Hidden first, so that finding it visible inside the loop shows that Run did it.
        Native(*first)->hide();
        second->Show(); // another window open does not keep the program running
        bool shownByRun = false;
        // A timer of 0 ms fires once the event loop of Run turns. Closing the main form must then
        // end that loop, although the second window is still open.
        QTimer::singleShot(0, Native(*first), [&] {
            shownByRun = Native(*first)->isVisible();
            first->Close();
        });
        // Should closing not end the loop, this ends it instead of hanging.
        QTimer watchdog;
        // Leaving the loop with -1 after 10 seconds makes the comparison with 0 below fail.
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        watchdog.start(10000);
        QCOMPARE(vcl::Application->Run(), 0);
        QVERIFY(shownByRun);
        QVERIFY(!Native(*first)->isVisible());
    }
};

VCL_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
