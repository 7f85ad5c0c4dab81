// Focus and keys on a form built from a design: what a person gets by typing.
#include "testform.h"
#include "testmain.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <memory>

using namespace testsupport;
using vcl::qt::ToQString;

// Drives a live form with keys and mouse clicks and compares focus, text, caret and click counts
// afterwards. Qt Test calls init() and cleanup() around every data row, so each row begins with a
// new, active form and counters that no earlier row has touched. Some tables are written here;
// those for focus, Enter and the default frame come from the shared key file through KeyRows() and
// Keys().
class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestForm> form;

    // The focus of the whole application, which is null while none of its windows is active;
    // init() therefore waits for activation.
    QWidget* Focused() const { return QApplication::focusWidget(); }

    // Moves the focus along a path of keys and checks that it got there.
    void Reach(const QKeySequence& path, const QString& target)
    {
        Type(form.get(), path);
        QCOMPARE(Focused(), Control(form.get(), target));
    }

    // The rows of one kind in the key table that every platform's tests
    // share (tests/support/keys.txt), each without its kind.
    static QList<QStringList> KeyRows(QStringView kind)
    {
        // The path is set at build time by the macro. A file that cannot be opened ends the run at
        // once, since the tables built from it would have nothing to test.
        QFile file(QString::fromUtf8(DOVERAR_KEY_TABLE));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cannot read the key table %s", DOVERAR_KEY_TABLE);
        QList<QStringList> rows;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            QStringList fields = line.split(u'\t');
            // The order of the conditions matters: takeFirst() removes the kind from the fields as
            // it compares it, and may run only when there is a field to take. A line such as
            // "focus", "Tab", "Edit1", separated by tabs, leaves "Tab" and "Edit1". Comment lines
            // and lines without a tab, blank ones included, drop out before that.
            if (!line.startsWith(u'#') && fields.size() > 1 && fields.takeFirst() == kind)
                rows.append(fields);
        }
        // A misspelled kind, or a table that has lost its rows, stops the run here instead of
        // leaving a test without data.
        if (rows.isEmpty())
            qFatal("the key table has no %s rows", qPrintable(kind.toString()));
        return rows;
    }

    // A lone "-" in the table means that no key is pressed; passed on as it is, it would be read
    // as the minus key.
    static QKeySequence Keys(const QString& text) { return text == u"-" ? QKeySequence() : QKeySequence(text); }

private slots:
    void init()
    {
        form = std::make_unique<TTestForm>();
        form->Show();
        // Keys reach a focused control only in an active window, and activation comes
        // asynchronously from the window system.
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));
    }

    // Destroys the form after each row, so its click counts and field text do not carry over.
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
        // Each number is the tab order of the control named at that position in the column's
        // comment: Button1 is 3, Edit1 2, Panel1 1 and Button2 0. Sorted by number that gives the
        // arrow list; without Panel1 it is the list of stops.
        QTest::newRow("reversed") << QList<int>{3, 2, 1, 0} << QStringList{"Button2", "Edit1", "Button1"}
                                  << QStringList{"Button2", "Panel1", "Edit1", "Button1"};
        // Panel1 has the lowest number here but is no tab stop, so the first focus goes to
        // Button2.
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
        // Replaces the form that init() made, because the tab order is part of the design a form
        // is built from. The new window must be shown and activated in its turn.
        form = std::make_unique<TTestForm>(
            TTestForm::StandardDesign({.Name = "Tahoma", .Height = -11}, {orders[0], orders[1], orders[2], orders[3]}));
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));

        QCOMPARE(Focused(), Control(form.get(), stops.first()));
        // Runs up to and including the number of stops, so the last Tab checks the wrap: with
        // three stops, i = 3 expects stop 0 again.
        for (qsizetype i = 1; i <= stops.size(); ++i) {
            Press(form.get(), Qt::Key_Tab);
            QCOMPARE(Focused(), Control(form.get(), stops[i % stops.size()]));
        }
        // Right from each control but the field, which keeps its arrows.
        for (qsizetype i = 0; i < arrows.size(); ++i) {
            if (arrows[i] == u"Edit1")
                continue;
            // The focus is set directly, so each step starts from a known control and does not
            // depend on the arrow before it.
            Control(form.get(), arrows[i])->setFocus();
            Press(form.get(), Qt::Key_Right);
            QCOMPARE(Focused(), Control(form.get(), arrows[(i + 1) % arrows.size()]));
        }
    }

    void keysMoveFocus_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("expected");
        // The first field serves both as the row's name and as the keys to type; the second names
        // the control that must end up with the focus.
        for (const QStringList& row : KeyRows(u"focus"))
            QTest::newRow(qPrintable(row[0])) << Keys(row[0]) << row[1];
    }

    void keysMoveFocus()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, expected);
        Type(form.get(), keys);
        // Besides moving the focus, the keys must have no side effects: the window stays open,
        // nothing is clicked and the field keeps its text.
        QVERIFY(Native(*form)->isVisible());
        QCOMPARE(Focused(), Control(form.get(), expected));
        QCOMPARE(form->Clicks(), 0);
        QCOMPARE(ToQString(form->Edit1->Text()), QString("16777215"));
    }

    void fieldSelectsAllWhenFocusedByKeys_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Tab") << QKeySequence("Tab");
        // Two Tabs go past the field to Button2, so that Shift+Tab enters it from the other side.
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
        // Near the right edge, beyond the end of the text, so the caret must land after the last
        // digit. The click further down, 3 pixels from the left edge, must put it before the
        // first.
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
        // Takes the focus away from the field, so that the right press below has to bring it back.
        Reach(QKeySequence("Shift+Tab"), "Button1");
        QVERIFY(!Native(form->Edit1)->hasSelectedText());

        // Sent to the window and not to the field, so Qt itself finds the control under the point,
        // as with a real mouse; the position is therefore given in window coordinates.
        QTest::mouseClick(Native(*form)->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          InWindow(form->Edit1, {Native(form->Edit1)->width() / 2, Native(form->Edit1)->height() / 2}));
        // Asks the window, which remembers its focus control even while it is not the active one;
        // an open context menu may have changed that. The application's focus is compared only
        // after the menu is closed.
        QCOMPARE(Native(*form)->focusWidget(), Native(form->Edit1));
        QVERIFY(!Native(form->Edit1)->hasSelectedText());
        // The context menu, if one opened, closed as a person would.
        if (QWidget* menu = QApplication::activePopupWidget())
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
        // Retries for a while, as the focus may return only after further events.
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
        // Tab has selected the whole text. Setting the caret also drops that selection, so the key
        // moves a plain caret by one: Left and Up from 4 to 3, Right and Down to 5.
        Native(form->Edit1)->setCursorPosition(4);
        Press(form.get(), key);
        QCOMPARE(Focused(), Native(form->Edit1));
        QCOMPARE(Native(form->Edit1)->cursorPosition(), expected);
    }

    void enter_data()
    {
        QTest::addColumn<QKeySequence>("path");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("clicked");
        for (const QStringList& row : KeyRows(u"enter"))
            QTest::addRow("%s, then %s", qPrintable(row[0]), qPrintable(row[1])) << Keys(row[0]) << Keys(row[1]) << row[2];
    }

    void enter()
    {
        QFETCH(QKeySequence, path);
        QFETCH(QKeySequence, key);
        QFETCH(QString, clicked);
        Type(form.get(), path);
        // Noted after the path and before the key, because Enter must leave the focus where it
        // was, even when it clicks another button.
        QWidget* const target = Focused();
        // Only the first combination is used, so the key field must not be empty or "-".
        const QKeyCombination combination = key[0];
        // The keypad's Enter is Enter; Return is the main keyboard's.
        const Qt::KeyboardModifiers keypad = combination.key() == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        // "Shift+Enter" is sent with Shift and the keypad modifier, "Shift+Return" with Shift
        // alone.
        Press(form.get(), combination.key(), combination.keyboardModifiers() | keypad);
        // A table entry that names neither button means that no click is expected, since both
        // comparisons then ask for 0.
        QCOMPARE(form->Button1Clicks, clicked == u"Button1" ? 1 : 0);
        QCOMPARE(form->Button2Clicks, clicked == u"Button2" ? 1 : 0);
        QCOMPARE(form->Panel1Clicks, 0);
        QCOMPARE(Focused(), target);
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
        // Press and release are sent apart, so the count can be checked in between: the press
        // alone must not click.
        QTest::keyPress(Native(*form)->windowHandle(), Qt::Key_Space);
        QCOMPARE(form->Clicks(), 0);
        QTest::keyRelease(Native(*form)->windowHandle(), Qt::Key_Space);
        QCOMPARE(form->Button1Clicks, target == u"Button1" ? 1 : 0);
        QCOMPARE(form->Button2Clicks, target == u"Button2" ? 1 : 0);
    }

    void defaultFrameFollowsFocus_data()
    {
        QTest::addColumn<QKeySequence>("path");
        QTest::addColumn<QString>("button");
        for (const QStringList& row : KeyRows(u"frame"))
            QTest::newRow(qPrintable(row[0])) << Keys(row[0]) << row[1];
    }

    void defaultFrameFollowsFocus()
    {
        QFETCH(QKeySequence, path);
        QFETCH(QString, button);
        Type(form.get(), path);
        // Both buttons are checked, so a frame left behind on the old button shows as well as one
        // missing from the new.
        QCOMPARE(Native(form->Button1)->isDefault(), button == u"Button1");
        QCOMPARE(Native(form->Button2)->isDefault(), button == u"Button2");
    }

};

VCL_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
