// The two commands on the main window, driven as a person drives it: keys and
// clicks on the real controls, the chooser answered while it is open. Which
// key moves the focus or clicks which button is keyboard_test's.
#include "QtColorChooser.h"
#include "QtNative.h"
#include "SysUtils.h"
#include "Unit2.h"
#include "modal.h"
#include "testmain.h"

#include <QAccessible>
#include <QClipboard>
#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using vcl::TColor;
using vcl::TColorChooser;
using vcl::qt::FromQString;
using vcl::qt::ToQString;
using namespace testsupport;

namespace {

// Red sits in the lowest byte of a TColor, so pure red is the decimal 255 that the field shows.
constexpr TColor Red = 0x0000FF;

// The key goes straight to the chooser, so it does not matter which of its controls has the focus.
void Confirm(TColorChooser& c) { QTest::keyClick(&c, Qt::Key_Return); }
void Cancel(TColorChooser& c) { QTest::keyClick(&c, Qt::Key_Escape); }

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

} // namespace

// Each test gets its own window from init and loses it in cleanup, so no value, color or custom
// well carries over to the next test.
class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm2> form;

    // Runs a key or click and answers the chooser with act, if it opens;
    // returns how often it opened, and the color it opened on.
    int WithChooser(const std::function<void()>& action, std::function<void(TColorChooser&)> act, QColor* seen = nullptr)
    {
        // Must exist before the action runs: a modal chooser holds the action until it is closed.
        // For the same reason each act passed in has to end with Confirm or Cancel, or the test
        // would hang.
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            // Read before the act, which may change the color.
            if (seen)
                *seen = chooser.currentColor();
            act(chooser);
        });
        action();
        // A count of 0 tells the caller that the action did not open the chooser at all.
        return answer.Count();
    }

private slots:
    // Runs before each test and again before each data row.
    void init()
    {
        form = std::make_unique<TForm2>();
        form->Show();
        // The tests send keys and check the focus widget, which is set only while a window of the
        // program is active.
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));
        // A known text on the clipboard: if it is still there at the end of a test, nothing was
        // copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("sentinel"));
    }
    // Qt Test calls this after a failed test as well, so the old window is gone before the next
    // one is made.
    void cleanup() { form.reset(); }

    void startState()
    {
        QCOMPARE(ToQString(form->Edit1->Text()), QStringLiteral("0"));
        QCOMPARE(form->Panel1->Color(), vcl::clWhite);
        QCOMPARE(form->ColorDialog1->Color, vcl::clBlack);
        QVERIFY(form->ColorDialog1->CustomColors.empty());
        // The first button has the focus and is the default, which is why Enter alone opens the
        // chooser below.
        QCOMPARE(QApplication::focusWidget(), Native(form->Button1));
        QVERIFY(Native(form->Button1)->isDefault());
        QCOMPARE(Native(*form)->windowTitle(), QStringLiteral("Doverar"));
        QVERIFY(!Native(*form)->windowIcon().isNull());
        // The design at 96 dpi: the label sized to its text, the field's height to its font.
        QCOMPARE(Native(*form)->size(), QSize(529, 229));
        QCOMPARE(Native(form->Label1)->geometry(), QRect(98, 169, 43, 19));
        QCOMPARE(Native(form->Button1)->geometry(), QRect(351, 97, 145, 41));
        QCOMPARE(Native(form->Edit1)->geometry(), QRect(167, 166, 186, 27));
        QCOMPARE(Native(form->Panel1)->geometry(), QRect(167, 33, 186, 41));
        QCOMPARE(Native(form->Button2)->geometry(), QRect(40, 97, 129, 41));
        // Right after start Enter opens the chooser, which starts on black.
        QColor seen;
        // The key goes to whatever has the focus, as on a real keyboard, and not to a button
        // picked by the test.
        QCOMPARE(WithChooser([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, Cancel, &seen), 1);
        QCOMPARE(seen, QColor(Qt::black));
    }

    // Tests and assistive tools find each control by its field's name; the
    // chooser, which has no window, is found among the form's components.
    void controlsAreNamedAsTheirFields()
    {
        const std::pair<const char*, vcl::TControl*> fields[] = {
            {"Button1", form->Button1}, {"Edit1", form->Edit1},   {"Label1", form->Label1},
            {"Panel1", form->Panel1},   {"Button2", form->Button2},
        };
        for (const auto& [name, control] : fields) {
            // Looks the widget up by its object name and compares pointers, so a second control
            // with the same name would not pass for the right one.
            QCOMPARE(Native(*form)->findChild<QObject*>(QString::fromLatin1(name)), Native(control));
            QCOMPARE(form->FindComponent(name), control);
        }
        // Found through the form only, as there is no widget to look for.
        QCOMPARE(form->FindComponent("ColorDialog1"), form->ColorDialog1);
    }

    void applyReadsTheValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TColor>("value");
        QTest::newRow("decimal") << "255" << Red;
        QTest::newRow("$FF") << "$FF" << Red;
        QTest::newRow("0xff") << "0xff" << Red;
        QTest::newRow("x0000FF") << "x0000FF" << Red;
        QTest::newRow("blue") << "16711680" << TColor(0xFF0000);
        // As 32 bits this negative number is 0xFF00000F: a system color's index, not an RGB value,
        // and it has to survive reading with its sign.
        QTest::newRow("button face") << "-16777201" << vcl::clBtnFace;
        // The whole number is kept as the panel's color; only the RGB part, 0x345678, reaches the
        // chooser later in the test.
        QTest::newRow("top byte kept") << "$12345678" << TColor(0x12345678);
    }
    void applyReadsTheValue()
    {
        QFETCH(QString, text);
        QFETCH(TColor, value);
        // Entering the field with Tab selects its text, so the typed text replaces the initial "0"
        // instead of being added to it.
        QTest::keyClick(Native(form->Button1), Qt::Key_Tab);
        QTest::keyClicks(Native(form->Edit1), text);
        QTest::mouseClick(Native(form->Button2), Qt::LeftButton);

        QCOMPARE(form->Panel1->Color(), value);
        QCOMPARE(form->ColorDialog1->Color, value);
        QCOMPARE(ToQString(form->Edit1->Text()), text); // not reformatted
        // Applying a value must leave the clipboard alone; only choosing a color copies.
        QCOMPARE(Clipboard(), QStringLiteral("sentinel"));

        // The next choose opens on the value's RGB; confirming it unchanged
        // writes that RGB into the field.
        QColor seen;
        QCOMPARE(WithChooser([&] { QTest::mouseClick(Native(form->Button1), Qt::LeftButton); }, Confirm, &seen), 1);
        // ColorToRGB turns a system color into the color it stands for, and the mask drops what is
        // left in the top byte: 0x12345678 gives 0x345678, which the field then shows as 3430008.
        const TColor rgb = vcl::ColorToRGB(value) & 0xFFFFFF;
        QCOMPARE(seen, vcl::qt::ToQColor(rgb));
        QCOMPARE(ToQString(form->Edit1->Text()), ToQString(vcl::IntToStr(rgb)));
        QCOMPARE(form->Panel1->Color(), rgb);
    }

    void applyIgnoresUnreadableText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("trailing space") << "12 ";
        // One more than 2147483647, the largest signed 32-bit number.
        QTest::newRow("beyond the range") << "2147483648";
        QTest::newRow("lone prefix") << "$";
    }
    void applyIgnoresUnreadableText()
    {
        QFETCH(QString, text);
        // Set directly and not typed, so the field holds exactly this text, trailing space
        // included.
        form->Edit1->SetText(FromQString(text));
        Native(form->Edit1)->setCursorPosition(1);
        // Left moves the focus from the first button to the second, and Space then presses it. The
        // focus must still be there afterwards: unreadable text does not pull it into the field.
        QTest::keyClick(Native(form->Button1), Qt::Key_Left);
        QTest::keyClick(Native(form->Button2), Qt::Key_Space);

        QCOMPARE(form->Panel1->Color(), vcl::clWhite);
        QCOMPARE(form->ColorDialog1->Color, vcl::clBlack);
        QCOMPARE(ToQString(form->Edit1->Text()), text);
        QCOMPARE(Clipboard(), QStringLiteral("sentinel"));
        QCOMPARE(QApplication::focusWidget(), Native(form->Button2));
        QVERIFY(!QApplication::activeModalWidget()); // no message

        // After a value was applied, too, the swatch and the chooser keep it.
        form->Edit1->SetText(u"$FF");
        // Repeats the check from red, because keeping the start values alone could not be told
        // from resetting to them.
        QTest::keyClick(Native(form->Button2), Qt::Key_Space);
        QCOMPARE(form->Panel1->Color(), Red);
        form->Edit1->SetText(FromQString(text));
        QTest::keyClick(Native(form->Button2), Qt::Key_Space);
        QCOMPARE(form->Panel1->Color(), Red);
        QCOMPARE(form->ColorDialog1->Color, Red);
        QCOMPARE(ToQString(form->Edit1->Text()), text);
    }

    void chooseCancelledChangesNothing()
    {
        // Applied first, so that the color to keep is white in both places; the dialog started on
        // black.
        form->Edit1->SetText(u"16777215");
        QTest::mouseClick(Native(form->Button2), Qt::LeftButton);
        // Opened by a click on the swatch this time. Both the current color and a custom well are
        // changed before the cancel, and neither may reach the form.
        QCOMPARE(WithChooser([&] { QTest::mouseClick(Native(form->Panel1), Qt::LeftButton); }, [](TColorChooser& c) {
                     c.setCurrentColor(Qt::green);
                     c.setCustomColor(3, 0x00FF00);
                     Cancel(c);
                 }),
                 1);
        QCOMPARE(form->Panel1->Color(), vcl::clWhite);
        QCOMPARE(ToQString(form->Edit1->Text()), QStringLiteral("16777215"));
        QCOMPARE(form->ColorDialog1->Color, vcl::clWhite);
        QVERIFY(form->ColorDialog1->CustomColors.empty());
        // The sentinel also covers the apply at the start of this test: neither step copies.
        QCOMPARE(Clipboard(), QStringLiteral("sentinel"));
        QTRY_COMPARE(QApplication::focusWidget(), Native(form->Button2)); // back where it was, once reactivated
    }

    void chooseConfirmedFillsFieldClipboardAndSwatch()
    {
        // What the window shows at each step: the field is written, then
        // focused, then selected, then copied; the swatch changes last.
        // Focus is the window's, active or not yet.
        const QString value = QStringLiteral("5649426"); // 0x563412: red in the lowest byte
        QStringList steps;
        // Asks the window and not the application: QApplication::focusWidget() is null while the
        // window is inactive, as it can be just after the chooser closes.
        const auto focus = [&] {
            const QWidget* w = Native(*form)->focusWidget();
            return QStringLiteral("focus on ") + (w ? w->objectName() : QStringLiteral("nothing"));
        };
        // The window is the context object of these connections, so they end with it. That matters
        // for the clipboard, which outlives both the window and the local variables captured here.
        QObject::connect(Native(form->Edit1), &QLineEdit::textChanged, Native(*form), [&] { steps << "text, " + focus(); });
        QObject::connect(Native(form->Edit1), &QLineEdit::selectionChanged, Native(*form), [&] {
            // The selection also changes on the way; only the state with the whole value selected
            // counts as a step.
            if (Native(form->Edit1)->selectedText() == value)
                steps << "selected, " + focus();
        });
        QString textAtCopy, selectionAtCopy;
        bool focusAtCopy = false;
        TColor swatchAtCopy = -1;
        // Takes its picture from inside the signal. After the click has returned, all steps are
        // done and their order could no longer be seen.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, Native(*form), [&] {
            steps << QStringLiteral("copied");
            textAtCopy = ToQString(form->Edit1->Text());
            selectionAtCopy = Native(form->Edit1)->selectedText();
            focusAtCopy = Native(*form)->focusWidget() == Native(form->Edit1);
            swatchAtCopy = form->Panel1->Color();
        });
        // The bytes turn around on the way: red 0x12 ends up lowest, so the color is 0x563412, in
        // decimal 5649426.
        const QColor picked(0x12, 0x34, 0x56);
        QCOMPARE(WithChooser([&] { QTest::keyClick(Native(form->Button1), Qt::Key_Return); }, [&](TColorChooser& c) {
                     c.setCurrentColor(picked);
                     Confirm(c);
                 }),
                 1);
        // The exact list also rules out extra steps, such as the text being written twice or
        // copied before it is selected.
        QCOMPARE(steps, (QStringList{"text, focus on Button1", "selected, focus on Edit1", "copied"}));
        QCOMPARE(textAtCopy, value);
        QCOMPARE(selectionAtCopy, value);
        QVERIFY(focusAtCopy);
        // Still the start color at the moment of copying, which shows that the swatch is changed
        // after it.
        QCOMPARE(swatchAtCopy, vcl::clWhite);

        QCOMPARE(Clipboard(), value);
        QCOMPARE(form->Panel1->Color(), TColor(0x563412));
        QCOMPARE(form->ColorDialog1->Color, TColor(0x563412));
        // Typing replaces the whole value.
        QTRY_COMPARE(QApplication::focusWidget(), Native(form->Edit1));
        QCOMPARE(Native(form->Edit1)->selectedText(), value);
        // The digits replace the value only because all of it is selected; otherwise they would be
        // added to it.
        QTest::keyClicks(Native(form->Edit1), QStringLiteral("42"));
        QCOMPARE(ToQString(form->Edit1->Text()), QStringLiteral("42"));
    }

    // The field reads "0" before and after, so the clipboard and the swatch, white until then, are
    // what prove that the confirmed color was carried out.
    void confirmingTheStartColorGivesBlack()
    {
        QCOMPARE(WithChooser([&] { QTest::mouseClick(Native(form->Button1), Qt::LeftButton); }, Confirm), 1);
        QCOMPARE(ToQString(form->Edit1->Text()), QStringLiteral("0"));
        QCOMPARE(Clipboard(), QStringLiteral("0"));
        QCOMPARE(form->Panel1->Color(), vcl::clBlack);
    }

    void customColorsKeptOnlyWhenConfirmed()
    {
        // Returns the custom wells as the chooser opened with them.
        const auto choose = [&](std::function<void(TColorChooser&)> act) {
            // Stays zero if the chooser does not open, while an unused well is 0xFFFFFFFF, so the
            // two cannot be mixed up.
            colorvalue::CustomColorSlots seen{};
            const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
                // Copied before the act runs, so it shows what the dialog component handed over
                // and not what the act changes.
                seen = chooser.customColors();
                act(chooser);
            });
            QTest::mouseClick(Native(form->Button1), Qt::LeftButton);
            return seen;
        };
        choose([](TColorChooser& c) {
            c.setCustomColor(0, 0x0000FF);
            Confirm(c);
        });
        const QStringList list = vcl::qt::ToQStringList(form->ColorDialog1->CustomColors);
        // One confirmed well makes the list complete: all 16 slots are written, the unused ones as
        // FFFFFFFF.
        QCOMPARE(list.size(), 16);
        QVERIFY(list.contains(QStringLiteral("ColorA=0000FF")));
        QVERIFY(list.contains(QStringLiteral("ColorB=FFFFFFFF"))); // untouched slot

        // The second opening shows the well confirmed in the first; the one it defines itself is
        // lost with the cancel.
        auto wells = choose([](TColorChooser& c) {
            c.setCustomColor(2, 0x00FF00);
            Cancel(c);
        });
        QCOMPARE(wells[0], 0x0000FFu);
        QCOMPARE(wells[1], 0xFFFFFFFFu);
        QVERIFY(!vcl::qt::ToQStringList(form->ColorDialog1->CustomColors).contains(QStringLiteral("ColorC=00FF00")));

        // A third opening is needed to see this, because wells holds the state from before an act.
        wells = choose(Cancel);
        QCOMPARE(wells[0], 0x0000FFu);
        QCOMPARE(wells[2], 0xFFFFFFFFu); // defined in a cancelled opening: gone
    }

    void resizingMovesNothing()
    {
        // The positions are relative to the parent, so moving the window itself, as maximizing
        // does, leaves them equal.
        const auto geometries = [&] {
            QList<QRect> g;
            for (vcl::TControl* c : {static_cast<vcl::TControl*>(form->Label1), static_cast<vcl::TControl*>(form->Button1),
                                     static_cast<vcl::TControl*>(form->Edit1), static_cast<vcl::TControl*>(form->Panel1),
                                     static_cast<vcl::TControl*>(form->Button2)})
                g << Native(c)->geometry();
            return g;
        };
        const QList<QRect> before = geometries();
        Native(*form)->resize(900, 700);
        QCOMPARE(geometries(), before);
        // Smaller than the 529 x 229 of the design, so most controls lie partly or wholly outside;
        // they must not be squeezed or moved to fit.
        Native(*form)->resize(200, 100); // cut off, no scroll bars
        QCOMPARE(geometries(), before);
        Native(*form)->showMaximized();
        QCOMPARE(geometries(), before);
    }

    void screenReaderNames()
    {
        const auto text = [](QWidget* w, QAccessible::Text t) { return QAccessible::queryAccessibleInterface(w)->text(t); };
        QCOMPARE(text(Native(form->Button1), QAccessible::Name), QStringLiteral("Farbe wählen"));
        QCOMPARE(text(Native(form->Button2), QAccessible::Name), QStringLiteral("Übernehmen"));
        // The field has no caption of its own; its name is the text of the label beside it.
        QCOMPARE(text(Native(form->Edit1), QAccessible::Name), QStringLiteral("Wert:"));
        QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(Native(form->Panel1));
        QCOMPARE(swatch->role(), QAccessible::ColorChooser);
        QCOMPARE(swatch->text(QAccessible::Name), QStringLiteral("Farbe"));
        // White as the decimal number that the field would show: a color means nothing to a screen
        // reader unless it is put into words or numbers.
        QCOMPARE(swatch->text(QAccessible::Description), QStringLiteral("16777215"));
        form->Edit1->SetText(u"$FF");
        QTest::mouseClick(Native(form->Button2), Qt::LeftButton);
        // Asked again through the same interface, so the description must follow the color and not
        // be fixed when the interface is made.
        QCOMPARE(swatch->text(QAccessible::Description), QStringLiteral("255"));
    }

    void exceptionInChooseIsShownAndTheProgramGoesOn()
    {
        // The bad entry makes choosing fail with an exception, which must end in a message box and
        // not in the end of the program.
        form->ColorDialog1->CustomColors = {u"ColorA=zz"}; // not hexadecimal
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        const ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            // Copied out here, as the box is closed by the key below and cannot be read
            // afterwards.
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = static_cast<int>(box.buttons().size());
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QTest::mouseClick(Native(form->Button1), Qt::LeftButton);

        QCOMPARE(icon, QMessageBox::Critical);
        // A single button: the message can only be acknowledged, so Return is enough to close it.
        QCOMPARE(buttons, 1);
        QCOMPARE(title, ToQString(vcl::Application->Title()));
        // The text must name the offending value, so the user can tell what could not be read, and
        // end as a full sentence.
        QVERIFY2(text.contains(QStringLiteral("zz")) && text.endsWith(u'.'), qPrintable(text));
        QCOMPARE(ToQString(form->Edit1->Text()), QStringLiteral("0")); // the steps after it did not run

        // The window still works after the message: applying a value gives red as usual.
        form->Edit1->SetText(u"255");
        QTest::mouseClick(Native(form->Button2), Qt::LeftButton);
        QCOMPARE(form->Panel1->Color(), Red);
    }
};

VCL_TEST_MAIN(WindowTest)

#include "window_test.moc"
