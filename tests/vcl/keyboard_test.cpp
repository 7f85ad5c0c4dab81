// Focus and keys on a form built from a design: what a person gets by typing.
#include "testform.h"
#include "testmain.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace testsupport;
using vcl::qt::ToQString;

class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestForm> form;

    QWidget* Focused() const { return QApplication::focusWidget(); }

    // Moves the focus along a path of keys and checks that it got there.
    void Reach(const QKeySequence& path, const QString& target)
    {
        Type(form.get(), path);
        QCOMPARE(Focused(), Control(form.get(), target));
    }

    // The paths by which a person puts the focus on each control.
    static void AddPaths()
    {
        QTest::addColumn<QKeySequence>("path");
        QTest::addColumn<QString>("target");
        QTest::newRow("Button1") << QKeySequence() << "Button1";
        QTest::newRow("Edit1") << QKeySequence("Tab") << "Edit1";
        QTest::newRow("Panel1") << QKeySequence("Left, Left") << "Panel1";
        QTest::newRow("Button2") << QKeySequence("Tab, Tab") << "Button2";
    }

private slots:
    void init()
    {
        form = std::make_unique<TTestForm>();
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));
    }

    void cleanup() { form.reset(); }

    void firstFocusIsFirstTabStop()
    {
        QCOMPARE(Focused(), Native(form->Button1));
    }

    // The tab order is the design's, whatever order the controls are created
    // in: the first tab stop has the focus, Tab visits the stops in order, and
    // the arrows visit the swatch too.
    void tabOrderComesFromTheDesign_data()
    {
        QTest::addColumn<QList<int>>("orders"); // Button1, Edit1, Panel1, Button2
        QTest::addColumn<QStringList>("stops");
        QTest::addColumn<QStringList>("arrows");
        QTest::newRow("the window's") << QList<int>{0, 1, 2, 3} << QStringList{"Button1", "Edit1", "Button2"}
                                      << QStringList{"Button1", "Edit1", "Panel1", "Button2"};
        QTest::newRow("reversed") << QList<int>{3, 2, 1, 0} << QStringList{"Button2", "Edit1", "Button1"}
                                  << QStringList{"Button2", "Panel1", "Edit1", "Button1"};
        QTest::newRow("creation order") << QList<int>{3, 2, 0, 1} << QStringList{"Button2", "Edit1", "Button1"}
                                        << QStringList{"Panel1", "Button2", "Edit1", "Button1"};
        QTest::newRow("field first") << QList<int>{2, 0, 3, 1} << QStringList{"Edit1", "Button2", "Button1"}
                                     << QStringList{"Edit1", "Button2", "Button1", "Panel1"};
    }

    void tabOrderComesFromTheDesign()
    {
        QFETCH(QList<int>, orders);
        QFETCH(QStringList, stops);
        QFETCH(QStringList, arrows);
        form = std::make_unique<TTestForm>(
            TTestForm::StandardDesign({.Name = "Tahoma", .Height = -11}, {orders[0], orders[1], orders[2], orders[3]}));
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));

        QCOMPARE(Focused(), Control(form.get(), stops.first()));
        for (qsizetype i = 1; i <= stops.size(); ++i) {
            Press(form.get(), Qt::Key_Tab);
            QCOMPARE(Focused(), Control(form.get(), stops[i % stops.size()]));
        }
        // Right from each control but the field, which keeps its arrows.
        for (qsizetype i = 0; i < arrows.size(); ++i) {
            if (arrows[i] == u"Edit1")
                continue;
            Control(form.get(), arrows[i])->setFocus();
            Press(form.get(), Qt::Key_Right);
            QCOMPARE(Focused(), Control(form.get(), arrows[(i + 1) % arrows.size()]));
        }
    }

    void keysMoveFocus_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("expected");
        // Tab and Shift+Tab visit the tab stops only, and wrap.
        QTest::newRow("Tab") << QKeySequence("Tab") << "Edit1";
        QTest::newRow("Tab x2 skips the panel") << QKeySequence("Tab, Tab") << "Button2";
        QTest::newRow("Tab x3 wraps") << QKeySequence("Tab, Tab, Tab") << "Button1";
        QTest::newRow("Shift+Tab wraps") << QKeySequence("Shift+Tab") << "Button2";
        QTest::newRow("Shift+Tab x2 skips the panel") << QKeySequence("Shift+Tab, Shift+Tab") << "Edit1";
        QTest::newRow("Shift+Tab x3") << QKeySequence("Shift+Tab, Shift+Tab, Shift+Tab") << "Button1";
        // Arrows on a button or the panel walk every windowed control, and wrap.
        QTest::newRow("Right") << QKeySequence("Right") << "Edit1";
        QTest::newRow("Down") << QKeySequence("Down") << "Edit1";
        QTest::newRow("Left wraps") << QKeySequence("Left") << "Button2";
        QTest::newRow("Up wraps") << QKeySequence("Up") << "Button2";
        QTest::newRow("Left x2 reaches the panel") << QKeySequence("Left, Left") << "Panel1";
        QTest::newRow("Up x2 reaches the panel") << QKeySequence("Up, Up") << "Panel1";
        QTest::newRow("Left from the panel") << QKeySequence("Left, Left, Left") << "Edit1";
        QTest::newRow("Up from the panel") << QKeySequence("Up, Up, Up") << "Edit1";
        QTest::newRow("Right from the panel") << QKeySequence("Left, Left, Right") << "Button2";
        QTest::newRow("Right from Button2 wraps") << QKeySequence("Tab, Tab, Right") << "Button1";
        QTest::newRow("Tab from the panel") << QKeySequence("Left, Left, Tab") << "Button2";
        QTest::newRow("Shift+Tab from the panel") << QKeySequence("Left, Left, Shift+Tab") << "Edit1";
        // In the field the arrows stay there.
        QTest::newRow("Left in the field") << QKeySequence("Tab, Left") << "Edit1";
        QTest::newRow("Right in the field") << QKeySequence("Tab, Right") << "Edit1";
        QTest::newRow("Up in the field") << QKeySequence("Tab, Up") << "Edit1";
        QTest::newRow("Down in the field") << QKeySequence("Tab, Down") << "Edit1";
    }

    void keysMoveFocus()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, expected);
        Type(form.get(), keys);
        QCOMPARE(Focused(), Control(form.get(), expected));
        QCOMPARE(form->Clicks(), 0);
    }

    void fieldSelectsAllWhenFocusedByKeys_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Tab") << QKeySequence("Tab");
        QTest::newRow("Shift+Tab") << QKeySequence("Tab, Tab, Shift+Tab");
        QTest::newRow("Right") << QKeySequence("Right");
    }

    void fieldSelectsAllWhenFocusedByKeys()
    {
        QFETCH(QKeySequence, keys);
        Type(form.get(), keys);
        QCOMPARE(Focused(), Native(form->Edit1));
        QCOMPARE(Native(form->Edit1)->selectedText(), QString("16777215"));
    }

    void fieldSelectsAllWhenFocusedByProgram()
    {
        form->Edit1->SetFocus();
        QCOMPARE(Focused(), Native(form->Edit1));
        QCOMPARE(Native(form->Edit1)->selectedText(), QString("16777215"));
    }

    void mouseClickInFieldPlacesCaret()
    {
        // Once selected by Tab and left again, so that a stale selection would show.
        Reach(QKeySequence("Tab, Tab"), "Button2");
        Click(form->Edit1, {Native(form->Edit1)->width() - 4, Native(form->Edit1)->height() / 2});
        QCOMPARE(Focused(), Native(form->Edit1));
        QVERIFY(!Native(form->Edit1)->hasSelectedText());
        QCOMPARE(Native(form->Edit1)->cursorPosition(), Native(form->Edit1)->text().size());

        Click(form->Edit1, {3, Native(form->Edit1)->height() / 2});
        QVERIFY(!Native(form->Edit1)->hasSelectedText());
        QCOMPARE(Native(form->Edit1)->cursorPosition(), 0);
    }

    // The press focuses the field; a right press leaves the selection alone,
    // so a field that selected all on focus would show it here.
    void rightClickInFieldSelectsNothing()
    {
        Click(form->Edit1, {3, Native(form->Edit1)->height() / 2}); // the caret at the start
        Reach(QKeySequence("Shift+Tab"), "Button1");
        QVERIFY(!Native(form->Edit1)->hasSelectedText());

        QTest::mouseClick(Native(*form)->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          InWindow(form->Edit1, {Native(form->Edit1)->width() / 2, Native(form->Edit1)->height() / 2}));
        QCOMPARE(Native(*form)->focusWidget(), Native(form->Edit1));
        QVERIFY(!Native(form->Edit1)->hasSelectedText());
        // The context menu, if one opened, closed as a person would.
        if (QWidget* menu = QApplication::activePopupWidget())
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
        QTRY_COMPARE(Focused(), Native(form->Edit1));
        QVERIFY(!Native(form->Edit1)->hasSelectedText());
        QCOMPARE(form->Clicks(), 0);
    }

    void arrowsInFieldMoveCaret_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Left") << Qt::Key_Left << 3;
        QTest::newRow("Up") << Qt::Key_Up << 3;
        QTest::newRow("Right") << Qt::Key_Right << 5;
        QTest::newRow("Down") << Qt::Key_Down << 5;
    }

    void arrowsInFieldMoveCaret()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, expected);
        Reach(QKeySequence("Tab"), "Edit1");
        Native(form->Edit1)->setCursorPosition(4);
        Press(form.get(), key);
        QCOMPARE(Focused(), Native(form->Edit1));
        QCOMPARE(Native(form->Edit1)->cursorPosition(), expected);
    }

    void enter_data()
    {
        QTest::addColumn<QKeySequence>("path");
        QTest::addColumn<QString>("target");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("button1");
        QTest::addColumn<int>("button2");
        const struct {
            const char* name;
            const char* path;
        } places[] = {{"Button1", ""}, {"Edit1", "Tab"}, {"Panel1", "Left, Left"}, {"Button2", "Tab, Tab"}};
        for (const auto& place : places) {
            const bool second = QByteArray(place.name) == "Button2";
            const int b1 = second ? 0 : 1;
            const int b2 = second ? 1 : 0;
            const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s %s", place.name, what); };
            const QKeySequence path(QString::fromLatin1(place.path));
            row("Return") << path << place.name << Qt::Key_Return << Qt::KeyboardModifiers() << b1 << b2;
            row("keypad Enter") << path << place.name << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                << b1 << b2;
            row("Shift+Return") << path << place.name << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                << 0 << 0;
            row("Ctrl+Return") << path << place.name << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier)
                               << 0 << 0;
            row("Alt+Return") << path << place.name << Qt::Key_Return << Qt::KeyboardModifiers(Qt::AltModifier)
                              << 0 << 0;
        }
    }

    void enter()
    {
        QFETCH(QKeySequence, path);
        QFETCH(QString, target);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, button1);
        QFETCH(int, button2);
        Reach(path, target);
        Press(form.get(), key, modifiers);
        QCOMPARE(form->Button1Clicks, button1);
        QCOMPARE(form->Button2Clicks, button2);
        QCOMPARE(form->Panel1Clicks, 0);
        QCOMPARE(Focused(), Control(form.get(), target));
        QCOMPARE(ToQString(form->Edit1->Text()), QString("16777215"));
    }

    void spaceClicksButtonWhenReleased_data()
    {
        QTest::addColumn<QKeySequence>("path");
        QTest::addColumn<QString>("target");
        QTest::newRow("Button1") << QKeySequence() << "Button1";
        QTest::newRow("Button2") << QKeySequence("Tab, Tab") << "Button2";
    }

    void spaceClicksButtonWhenReleased()
    {
        QFETCH(QKeySequence, path);
        QFETCH(QString, target);
        Reach(path, target);
        QTest::keyPress(Native(*form)->windowHandle(), Qt::Key_Space);
        QCOMPARE(form->Clicks(), 0);
        QTest::keyRelease(Native(*form)->windowHandle(), Qt::Key_Space);
        QCOMPARE(form->Button1Clicks, target == u"Button1" ? 1 : 0);
        QCOMPARE(form->Button2Clicks, target == u"Button2" ? 1 : 0);
    }

    void escapeDoesNothing_data() { AddPaths(); }

    void escapeDoesNothing()
    {
        QFETCH(QKeySequence, path);
        QFETCH(QString, target);
        Reach(path, target);
        Press(form.get(), Qt::Key_Escape);
        QVERIFY(Native(*form)->isVisible());
        QCOMPARE(Focused(), Control(form.get(), target));
        QCOMPARE(form->Clicks(), 0);
        QCOMPARE(ToQString(form->Edit1->Text()), QString("16777215"));
    }

    void defaultFrameFollowsFocus_data()
    {
        QTest::addColumn<QKeySequence>("path");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("button1");
        QTest::addColumn<bool>("button2");
        QTest::newRow("Button1") << QKeySequence() << "Button1" << true << false;
        QTest::newRow("Edit1") << QKeySequence("Tab") << "Edit1" << true << false;
        QTest::newRow("Panel1") << QKeySequence("Left, Left") << "Panel1" << true << false;
        QTest::newRow("Button2") << QKeySequence("Tab, Tab") << "Button2" << false << true;
        QTest::newRow("Button2, then Edit1") << QKeySequence("Tab, Tab, Shift+Tab") << "Edit1" << true << false;
        QTest::newRow("Button2, then the panel") << QKeySequence("Tab, Tab, Left") << "Panel1" << true << false;
        QTest::newRow("Button2, then Button1") << QKeySequence("Tab, Tab, Tab") << "Button1" << true << false;
    }

    void defaultFrameFollowsFocus()
    {
        QFETCH(QKeySequence, path);
        QFETCH(QString, target);
        QFETCH(bool, button1);
        QFETCH(bool, button2);
        Reach(path, target);
        QCOMPARE(Native(form->Button1)->isDefault(), button1);
        QCOMPARE(Native(form->Button2)->isDefault(), button2);
    }

};

VCL_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
