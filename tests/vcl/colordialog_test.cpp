// The color chooser as the window uses it: Execute opens it, a person picks
// with mouse and keys, and only a confirmed opening changes Color and
// CustomColors.
#include "QtColorChooser.h"
#include "Dialogs.h"
#include "Graphics.h"
#include "QtNative.h"
#include "modal.h"
#include "drive.h"
#include "testmain.h"
#include "webcolor.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace testsupport;
using namespace vcl;
using namespace vcl::qt;

namespace {

// Keys go where the focus is, as typed; each a key with its modifiers or'ed in.
void Keys(const QList<int>& keys)
{
    // Each int is split back into key and modifiers: Alt+Right, combined into one number, yields
    // Key_Right with AltModifier. The null widget makes QTest look up the receiver anew for each
    // key, so a Tab in the list really moves where the following keys land.
    for (int key : keys)
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
}

// Null target as in Keys, so the text goes to whatever the preceding Tab has focused, and a wrong
// tab order shows up as a wrong value.
void TypeKeys(const char* text) { QTest::keyClicks(static_cast<QWidget*>(nullptr), QString::fromLatin1(text)); }

// Wells count row by row from the top left, eight to a row: index 18 is column 2, row 2. Aiming at
// the middle of the cell leaves room for the pixels that the integer divisions drop.
void ClickWell(TColorChooser& chooser, const char* grid, int index)
{
    auto* wells = Part<TColorWellGrid>(chooser, grid);
    const int rows = wells->count() / 8;
    const int w = wells->width() / 8, h = wells->height() / rows;
    QTest::mouseClick(wells, Qt::LeftButton, {}, QPoint(index % 8 * w + w / 2, index / 8 * h + h / 2));
}


// Replaces a number field's text as typed after tabbing into it.
void Type(TColorChooser& chooser, const char* box, int value)
{
    // The Tab reason matters: a spin box selects its whole text when focus arrives by Tab, so the
    // digits replace the old number. With another reason they could be inserted beside it.
    auto* field = Part<QSpinBox>(chooser, box);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, QString::number(value));
}

int BoxValue(TColorChooser& chooser, const char* box) { return Part<QSpinBox>(chooser, box)->value(); }

// All 16 slots in order, unset but for the given entries.
QStringList AllSlots(const QStringList& set = {})
{
    // The search includes the '=' and is case-sensitive. AllSlots({"ColorF=0000FF"}) gives 16
    // entries with only the sixth set. An entry that names no slot is dropped here, so lists with
    // foreign entries need WrittenList.
    QStringList entries;
    for (char c = 'A'; c <= 'P'; ++c) {
        const QString name = QStringLiteral("Color") + QLatin1Char(c);
        const auto given = std::find_if(set.begin(), set.end(), [&](const QString& e) { return e.startsWith(name + u'='); });
        entries << (given != set.end() ? *given : name + QStringLiteral("=FFFFFFFF"));
    }
    return entries;
}

// The list after a confirmed opening: the given entries, then every slot that
// they do not name, appended as unset.
QStringList WrittenList(const QStringList& given = {})
{
    // Given entries keep their order and the missing slots follow from A to P. Four entries of
    // which two name slots, such as Other=1, ColorC=..., ColorA=..., Zed, make a list of 18: the
    // four, then the other 14 slots.
    QStringList entries = given;
    for (char c = 'A'; c <= 'P'; ++c) {
        const QString name = QStringLiteral("Color") + QLatin1Char(c);
        if (!std::any_of(given.begin(), given.end(), [&](const QString& e) { return e.startsWith(name + u'='); }))
            entries << name + QStringLiteral("=FFFFFFFF");
    }
    return entries;
}

// Stands in for the way the session picks: answers each start at once, as told.
class TAnsweringPick : public TScreenPick {
public:
    explicit TAnsweringPick(QObject* parent) : TScreenPick(parent) {}
    // Must be set before start runs, since calling an empty std::function throws. A test may
    // replace it between two picks to get a different ending.
    std::function<void(TAnsweringPick&)> answer;
    void start() override
    {
        // The answer runs before start returns, so the outcome is there without a turn of the
        // event loop. When begin refuses, nothing is answered.
        if (begin())
            answer(*this);
    }
    // The answers end the pick inside start, which leaves nothing running that could be stopped.
    void cancel() override {}
    using TScreenPick::finish;
};

bool ChooserExists()
{
    // A dialog with a parent is still a window, and topLevelWidgets lists hidden windows too. A
    // chooser that was only hidden after its opening, and not destroyed, is therefore found.
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<TColorChooser*>(w); })
        || !qApp->findChildren<TColorChooser*>().isEmpty();
}

} // namespace

// Tests of TColorDialog against a real main window on simulated screens. Execute blocks while the
// chooser is open, so each test first sets up a ModalAnswer, whose lambda checks and drives the
// chooser and normally ends by closing it. Execute then returns, and the test compares its result,
// Color and CustomColors. Functions ending in _data supply the rows that the function of the same
// name fetches; init and cleanup run around every row.
class ColorDialogTest : public QObject {
    Q_OBJECT

public:
    // Two screens side by side; the second is smaller than the dialog.
    static std::unique_ptr<QTemporaryDir> BeforeApplication()
    {
        // Has to run before the QApplication is constructed, because the platform plugin is chosen
        // and reads its screens then. The caller must keep the returned directory alive: its
        // destructor deletes the file.
        auto dir = std::make_unique<QTemporaryDir>();
        QFile config(dir->filePath(QStringLiteral("screens.json")));
        if (!config.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(config.fileName()));
        // The second screen covers x 1024 to 1184 and y 100 to 300, which the second row of
        // placement relies on. The text is on disk once the function returns, as the QFile closes
        // when it goes out of scope.
        config.write(R"({"screens": [
            {"name": "left", "x": 0, "y": 0, "width": 1024, "height": 768},
            {"name": "right", "x": 1024, "y": 100, "width": 161, "height": 201}]})");
        // Replaces any platform set in the environment, so that the screen sizes are the same
        // wherever the test runs.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
        return dir;
    }

private:

    // Stands in for the main form: the active window, with a field and a button.
    QWidget mainWindow_;
    // Owned by mainWindow_, which deletes both children. It must stay declared before these two
    // pointers, as their initializers already use it as parent.
    QLineEdit* edit_ = new QLineEdit(&mainWindow_);
    QPushButton* button_ = new QPushButton(QStringLiteral("Farbe wählen"), &mainWindow_);

private slots:
    void initTestCase()
    {
        // Puts the button below the field, so that neither covers the other.
        button_->move(0, 40);
        mainWindow_.setGeometry(100, 100, 120, 80);
        mainWindow_.show();
        // The window must be active before the first opening: the chooser is expected to take it
        // as parent, and focus checks mean nothing in an inactive window.
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow_));
    }

    // Undoes what an earlier row may have left: placement moves the window to the other screen and
    // focusReturns puts the focus into the field. Every row starts on the first screen with the
    // button focused.
    void init()
    {
        mainWindow_.move(100, 100);
        mainWindow_.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow_));
        button_->setFocus();
    }

    // Runs after each row, when the test's locals are gone, so a chooser that outlives its opening
    // fails the very test that left it behind.
    void cleanup() { QVERIFY(!ChooserExists()); }

    void builtPerOpeningAndModalOverTheMainWindow()
    {
        TColorDialog dialog(nullptr);
        // Constructing the dialog object alone creates no window; the chooser first appears inside
        // Execute.
        QVERIFY(mainWindow_.findChildren<TColorChooser*>().isEmpty());
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            QCOMPARE(chooser.parentWidget(), &mainWindow_);
            QCOMPARE(chooser.windowModality(), Qt::ApplicationModal);
            QCOMPARE(chooser.windowTitle(), QStringLiteral("Farbe"));
            QVERIFY(!chooser.isExpanded());
            Keys({Qt::Key_Escape});
        });
        QVERIFY(!dialog.Execute());
    }

    void presetFromColor_data()
    {
        // TColor holds blue in the high byte and red in the low one, the reverse of QColor's
        // arguments: 0x123456 is red 0x56, green 0x34, blue 0x12.
        QTest::addColumn<TColor>("color");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("black") << clBlack << QColor(0, 0, 0);
        QTest::newRow("red") << TColor(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("blue") << TColor(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("not a basic color") << TColor(0x123456) << QColor(0x56, 0x34, 0x12);
        QTest::newRow("button face") << clBtnFace << ToQColor(ColorToRGB(clBtnFace));
        // In 32 bits -241 is 0xFFFFFF0F. Its low byte is 0x0F and the bytes between are all ones,
        // yet it is expected to resolve to the same color as clBtnFace.
        QTest::newRow("button face by low byte only") << TColor(-241) << ToQColor(ColorToRGB(clBtnFace));
        QTest::newRow("window text") << clWindowText << ToQColor(ColorToRGB(clWindowText));
        // The top byte 0x01 is ignored and 0x000080 remains, a red of 128.
        QTest::newRow("top byte above RGB") << TColor(0x01000080) << QColor(0x80, 0, 0);
    }

    // Confirming at once returns the preset as RGB.
    void presetFromColor()
    {
        QFETCH(TColor, color);
        QFETCH(QColor, shown);
        TColorDialog dialog(nullptr);
        dialog.Color = color;
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            QCOMPARE(chooser.currentColor(), shown);
            Keys({Qt::Key_Return});
        });
        QVERIFY(dialog.Execute());
        // A system color does not survive a confirmation, even if nothing was touched: clBtnFace
        // goes in and the RGB value it stood for comes out.
        QCOMPARE(dialog.Color, FromQColor(shown));
    }

    void customSlotsFromList_data()
    {
        // The value column is the slot's raw number, the shown column what the well displays.
        // 0xFFFFFFFF means unset and is drawn as white, so a white well alone does not tell
        // whether the slot is set.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("slot");
        QTest::addColumn<uint>("value");
        QTest::addColumn<QColor>("shown");
        const QColor white(255, 255, 255);
        QTest::newRow("no entry") << QStringList() << 0 << 0xFFFFFFFFu << white;
        QTest::newRow("empty value") << QStringList{"ColorD="} << 3 << 0xFFFFFFFFu << white;
        QTest::newRow("all bits") << QStringList{"ColorA=FFFFFFFF"} << 0 << 0xFFFFFFFFu << white;
        // Missing leading digits count as zero: ff is 0x0000FF, which is red in TColor's order.
        QTest::newRow("short hex") << QStringList{"ColorB=ff"} << 1 << 0xFFu << QColor(255, 0, 0);
        QTest::newRow("name in any case") << QStringList{"colorp=00FF00"} << 15 << 0xFF00u << QColor(0, 255, 0);
        // The raw value keeps the 0x12, while the display uses the lower three bytes: red 0x78,
        // green 0x56, blue 0x34.
        QTest::newRow("top byte kept") << QStringList{"ColorC=12345678"} << 2 << 0x12345678u << QColor(0x78, 0x56, 0x34);
        // With two entries of one name the first wins, and the second is not read as an override.
        QTest::newRow("first of a name") << QStringList{"ColorE=0000FF", "ColorE=00FF00"} << 4 << 0xFFu << QColor(255, 0, 0);
    }

    void customSlotsFromList()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, slot);
        QFETCH(uint, value);
        QFETCH(QColor, shown);
        TColorDialog dialog(nullptr);
        dialog.CustomColors = FromQStringList(entries);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            QCOMPARE(chooser.customColor(slot), value);
            QCOMPARE(QColor(Part<TColorWellGrid>(chooser, "customColors")->color(slot)), shown);
            // Clicking a custom well also picks its color, and an unset one picks white.
            ClickWell(chooser, "customColors", slot);
            QCOMPARE(chooser.currentColor(), shown);
            Keys({Qt::Key_Escape});
        });
        QVERIFY(!dialog.Execute());
    }

    void confirmWritesAllSlots_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("empty list") << QStringList() << WrittenList();
        // Gives the same list as an empty start, because ColorA comes first among the appended
        // slots anyway.
        QTest::newRow("untouched unset slot") << QStringList{"ColorA=FFFFFFFF"} << WrittenList();
        // Values are written back with at least six digits, so ff becomes 0000FF, while 12345678
        // keeps all eight and with them its top byte.
        QTest::newRow("short and top byte") << QStringList{"ColorB=ff", "ColorC=12345678"}
                                            << WrittenList({"ColorB=0000FF", "ColorC=12345678"});
        // Slot entries are rewritten where they stand: colorc becomes ColorC in second place, and
        // the empty ColorA becomes FFFFFFFF. Other=1 and Zed, which has no '=' at all, stay as
        // they are.
        QTest::newRow("same names replaced, others kept")
            << QStringList{"Other=1", "colorc=ff", "ColorA=", "Zed"}
            << WrittenList({"Other=1", "ColorC=0000FF", "ColorA=FFFFFFFF", "Zed"});
    }

    void confirmWritesAllSlots()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        TColorDialog dialog(nullptr);
        dialog.CustomColors = FromQStringList(before);
        const ModalAnswer<TColorChooser> answer([](TColorChooser&) { Keys({Qt::Key_Return}); });
        QVERIFY(dialog.Execute());
        QCOMPARE(ToQStringList(dialog.CustomColors), after);
        // A new dialog's Color is black, and confirming without a pick leaves it so.
        QCOMPARE(dialog.Color, clBlack);
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("window closed") << "close";
        QTest::newRow("Abbrechen clicked") << "click";
        QTest::newRow("Abbrechen by keyboard") << "keys";
    }

    // Even custom colors defined in that opening are gone the next time.
    void cancelChangesNothing()
    {
        QFETCH(QString, how);
        TColorDialog dialog(nullptr);
        dialog.Color = 0x0000FF;
        dialog.CustomColors = {u"ColorA=00FF00", u"Other=x"};
        const QStringList before = ToQStringList(dialog.CustomColors);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            // Well 18 is green, 0x00FF00, and so differs from the red preset. Were the pick to
            // leak through a cancel, Color would show it.
            ClickWell(chooser, "basicColors", 18);
            Click(chooser, "defineButton");
            // Two presses are needed. The first fills slot 0, which already holds this same green
            // from ColorA; only the second changes something visible, slot 1.
            Click(chooser, "addButton");
            Click(chooser, "addButton");
            QCOMPARE(chooser.customColor(1), 0x00FF00u);
            if (how == "escape")
                Keys({Qt::Key_Escape});
            else if (how == "close")
                QVERIFY(chooser.close());
            else if (how == "click")
                Click(chooser, "cancelButton");
            else {
                // Starts on the OK button so that a single Tab reaches the cancel button, which
                // Space then presses.
                Part(chooser, "okButton")->setFocus(Qt::TabFocusReason);
                Keys({Qt::Key_Tab, Qt::Key_Space});
            }
            // Each of the four ways must have closed the chooser by now, before the lambda returns
            // and Execute goes on.
            QVERIFY(chooser.isHidden());
        });
        QVERIFY(!dialog.Execute());
        QCOMPARE(dialog.Color, TColor(0x0000FF));
        QCOMPARE(ToQStringList(dialog.CustomColors), before);

        // The same dialog object is opened again, because the list alone would not show state kept
        // elsewhere. Slot 1 must be unset again, while slot 0 is green only because the list says
        // so.
        const ModalAnswer<TColorChooser> answerAgain([&](TColorChooser& chooser) {
            QCOMPARE(chooser.currentColor(), QColor(255, 0, 0));
            QCOMPARE(chooser.customColor(0), 0x00FF00u);
            QCOMPARE(chooser.customColor(1), 0xFFFFFFFFu);
            Keys({Qt::Key_Escape});
        });
        QVERIFY(!dialog.Execute());
    }

    // A clicked custom well is where "Farben hinzufügen" puts the color.
    void confirmedCustomColorsShownAgain()
    {
        TColorDialog dialog(nullptr);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            // Makes slot 5 the target for the next added color. It also picks that slot's white,
            // so the basic well has to be clicked afterwards; that click changes the color but
            // leaves the target alone.
            ClickWell(chooser, "customColors", 5);
            ClickWell(chooser, "basicColors", 8);
            Click(chooser, "defineButton");
            Click(chooser, "addButton");
            Click(chooser, "okButton");
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Color, TColor(0x0000FF));
        // The list was empty before, so the slots come out in plain order, with only the sixth
        // set.
        QCOMPARE(ToQStringList(dialog.CustomColors), AllSlots({"ColorF=0000FF"}));

        const ModalAnswer<TColorChooser> answerAgain([&](TColorChooser& chooser) {
            QCOMPARE(chooser.customColor(5), 0x0000FFu);
            QCOMPARE(QColor(Part<TColorWellGrid>(chooser, "customColors")->color(5)), QColor(255, 0, 0));
            Keys({Qt::Key_Escape});
        });
        QVERIFY(!dialog.Execute());
    }

    // Each press puts the color into the next slot: all 16 in turn, then the first again.
    void addCustomColorGoesRoundAllSlots()
    {
        TColorDialog dialog(nullptr);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            Click(chooser, "defineButton");
            // Makes 17 presses, one more than there are slots. Slots 1 to 15 end up with the basic
            // color of their own number; slot 0 first gets well 0 and is then overwritten with
            // well 16.
            for (int well = 0; well <= 16; ++well) {
                ClickWell(chooser, "basicColors", well);
                Click(chooser, "addButton");
            }
            const auto* basic = Part<TColorWellGrid>(chooser, "basicColors");
            const auto* custom = Part<TColorWellGrid>(chooser, "customColors");
            for (int slot = 0; slot < 16; ++slot)
                QCOMPARE(QColor(custom->color(slot)), QColor(basic->color(slot == 0 ? 16 : slot)));
            Keys({Qt::Key_Escape});
        });
        QVERIFY(!dialog.Execute());
    }

    void openingMarksTheColorsWell_data()
    {
        // A mark of -1 means that no well in that grid is selected. At most one grid may carry a
        // mark on opening.
        QTest::addColumn<TColor>("color");
        QTest::addColumn<int>("basicMark");
        QTest::addColumn<int>("customMark");
        QTest::newRow("a basic color") << TColor(0x00FF00) << 18 << -1;
        QTest::newRow("a custom color") << TColor(0x563412) << -1 << 2;
        // 0x0000FF stands both in basic well 8 and in slot 4, through ColorE. Only the basic one
        // is marked.
        QTest::newRow("basic and custom: the basic well") << TColor(0x0000FF) << 8 << -1;
        // 0x123456 is ColorC's 563412 with its bytes reversed. If the list were read as red first,
        // slot 2 would be marked by mistake.
        QTest::newRow("neither") << TColor(0x123456) << -1 << -1;
    }

    void openingMarksTheColorsWell()
    {
        QFETCH(TColor, color);
        QFETCH(int, basicMark);
        QFETCH(int, customMark);
        TColorDialog dialog(nullptr);
        dialog.Color = color;
        dialog.CustomColors = {u"ColorC=563412", u"ColorE=0000FF"};
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            QCOMPARE(Part<TColorWellGrid>(chooser, "basicColors")->selected(), basicMark);
            QCOMPARE(Part<TColorWellGrid>(chooser, "customColors")->selected(), customMark);
            Keys({Qt::Key_Escape});
        });
        QVERIFY(!dialog.Execute());
    }

    void badEntryThrows_data()
    {
        // Each entry names a real slot but carries a value that is not plain hex of up to 32 bits.
        // The nine digits of 100000000 are one more than 32 bits can hold, and the lower-case
        // colorb shows that the value is checked whatever the case of the name.
        QTest::addColumn<QString>("entry");
        QTest::newRow("not hex") << "ColorA=zz";
        QTest::newRow("own prefix") << "ColorP=$12";
        QTest::newRow("trailing space") << "colorb=12 ";
        QTest::newRow("nine digits") << "ColorC=100000000";
        QTest::newRow("sign") << "ColorD=-1";
    }

    void badEntryThrows()
    {
        QFETCH(QString, entry);
        TColorDialog dialog(nullptr);
        dialog.Color = 0x123456;
        // A valid entry stands before the bad one, so a reader that stored as it went would be
        // noticed in the comparison below.
        dialog.CustomColors = {u"ColorE=00FF00", FromQString(entry)};
        const QStringList before = ToQStringList(dialog.CustomColors);
        // No ModalAnswer is set up here: the error has to be thrown before the chooser starts to
        // wait for a person.
        QVERIFY_THROWS_EXCEPTION(colorvalue::EConvertError, dialog.Execute());
        QCOMPARE(dialog.Color, TColor(0x123456));
        QCOMPARE(ToQStringList(dialog.CustomColors), before);
    }

    void keyboardPicksWells_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<TColor>("color");
        // Black, the preset, is the first well of the last row.
        QTest::newRow("Enter keeps the preset") << QList<int>{Qt::Key_Return} << true << clBlack;
        QTest::newRow("keypad Enter") << QList<int>{Qt::Key_Enter} << true << clBlack;
        // Up and Right only move the keyboard's position, to the second well of the row above.
        // Space makes that well the color, and Return confirms it.
        QTest::newRow("Space selects, Enter confirms")
            << QList<int>{Qt::Key_Up, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return} << true << TColor(0x004080);
        // Each modifier moves the keyboard differently: a key with Alt that
        // moved it, or one with Ctrl that did not, would choose another well.
        QTest::newRow("with Alt a key is the dialog's; Shift and Ctrl change nothing")
            << QList<int>{(Qt::ShiftModifier | Qt::Key_Up).toCombined(), (Qt::ControlModifier | Qt::Key_Right).toCombined(),
                          (Qt::ControlModifier | Qt::Key_Right).toCombined(), (Qt::AltModifier | Qt::Key_Right).toCombined(),
                          Qt::Key_Space, Qt::Key_Return}
            << true << TColor(0x004000);
        // No Space is pressed here: Enter itself picks the well two rows up before it confirms.
        QTest::newRow("Enter takes the well moved to")
            << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Return} << true << TColor(0x000080);
        // Left and Down have nowhere to go from the first well of the last row. The one Right that
        // counts leads to the second well, 0x008080.
        QTest::newRow("arrows stop at the edges")
            << QList<int>{Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return} << true
            << TColor(0x008080);
        // One Up, then eight Rights: seven reach the last column and the eighth must stay there.
        // If it wrapped, Space would pick a well at the start of a row.
        QTest::newRow("Right stops at a row's end")
            << QList<int>{Qt::Key_Up,    Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                          Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return}
            << true << TColor(0x800040);
        // The custom grid starts at slot 0, so one Right leads to slot 1, which ColorB fills with
        // FF00FF.
        QTest::newRow("Tab to the custom wells")
            << QList<int>{Qt::Key_Tab, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return} << true << TColor(0xFF00FF);
        // The color here is what Space had picked. A cancelled row is not compared with it but
        // with the black preset.
        QTest::newRow("Escape after a pick") << QList<int>{Qt::Key_Up, Qt::Key_Space, Qt::Key_Escape} << false
                                             << TColor(0x0000FF);
    }

    void keyboardPicksWells()
    {
        QFETCH(QList<int>, keys);
        QFETCH(bool, confirmed);
        QFETCH(TColor, color);
        TColorDialog dialog(nullptr);
        dialog.Color = clBlack;
        dialog.CustomColors = {u"ColorB=FF00FF"};
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            // The basic wells have the focus on opening, and the key lists above all start from
            // there.
            QCOMPARE(QApplication::focusWidget(), Part(chooser, "basicColors"));
            Keys(keys);
        });
        QCOMPARE(dialog.Execute(), confirmed);
        QCOMPARE(dialog.Color, confirmed ? color : clBlack);
    }

    // Tab to "Farben definieren >>", type the color, add it twice, confirm.
    void keyboardDefinesCustomColors()
    {
        TColorDialog dialog(nullptr);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            const QRect basic = chooser.geometry();
            // One Tab for the custom wells, another for the button.
            Keys({Qt::Key_Tab, Qt::Key_Tab});
            QCOMPARE(QApplication::focusWidget(), Part(chooser, "defineButton"));
            Keys({Qt::Key_Space});
            QVERIFY(chooser.isExpanded());
            // Expanding moves the focus on into the new part, so the Tabs that follow count from
            // hueSatField and not from the button.
            QCOMPARE(QApplication::focusWidget(), Part(chooser, "hueSatField"));
            QCOMPARE(chooser.geometry().topLeft(), basic.topLeft());
            QVERIFY(chooser.width() > basic.width());

            // redBox is the fifth stop after hueSatField. A control added or moved in between
            // changes this count.
            Keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
            QVERIFY(Part(chooser, "redBox")->hasFocus());
            TypeKeys("18");
            Keys({Qt::Key_Tab});
            TypeKeys("52");
            Keys({Qt::Key_Tab});
            TypeKeys("86");
            // 18, 52 and 86 are 0x12, 0x34 and 0x56. The hex field shows them red first as
            // #123456, whereas the Color and list entries below hold them blue first as 563412.
            QCOMPARE(chooser.currentColor(), QColor(18, 52, 86));
            Keys({Qt::Key_Tab});
            QCOMPARE(QApplication::focusWidget(), Part(chooser, "hexBox"));
            QCOMPARE(Part<QLineEdit>(chooser, "hexBox")->text(), QStringLiteral("#123456"));
            Keys({Qt::Key_Tab});
            QCOMPARE(QApplication::focusWidget(), Part(chooser, "addButton"));
            // Two presses in a row fill two slots, ColorA and ColorB, with no click on a well in
            // between.
            Keys({Qt::Key_Space, Qt::Key_Space});
            // Goes back to hexBox, so that Return is pressed in a field holding a complete color
            // and not on the add button.
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab, Qt::ShiftModifier);
            Keys({Qt::Key_Return});
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Color, TColor(0x563412));
        QCOMPARE(ToQStringList(dialog.CustomColors), AllSlots({"ColorA=563412", "ColorB=563412"}));
    }

    void numberFieldsConvert_data()
    {
        QTest::addColumn<QList<int>>("rgb");
        QTest::addColumn<QList<int>>("hsl");
        // Hue, saturation and luminance are counted in 240ths instead of degrees and percent. Pure
        // red has full saturation, 240, and half luminance, 120.
        QTest::newRow("red") << QList<int>{255, 0, 0} << QList<int>{0, 240, 120};
        QTest::newRow("green") << QList<int>{0, 255, 0} << QList<int>{80, 240, 120};
        QTest::newRow("blue") << QList<int>{0, 0, 255} << QList<int>{160, 240, 120};
        // 128 of 255 puts the hue at about 30 of 360 degrees, which is 20 on the scale of 240.
        QTest::newRow("orange") << QList<int>{255, 128, 0} << QList<int>{20, 240, 120};
        QTest::newRow("dark teal") << QList<int>{0, 64, 64} << QList<int>{120, 240, 30};
        // Luminance is the mean of the largest and smallest part: 175 of 255 gives 165 of 240.
        // Saturation is 50 / (510 - 350) = 0.3125, which gives 75.
        QTest::newRow("pale") << QList<int>{200, 150, 150} << QList<int>{0, 75, 165};
        // A gray has no hue of its own; the box then shows 160, not 0. Half luminance, 120 of 240,
        // is 127.5 of 255 and has to round up to 128 on the way back.
        QTest::newRow("gray") << QList<int>{128, 128, 128} << QList<int>{160, 0, 120};
        QTest::newRow("white") << QList<int>{255, 255, 255} << QList<int>{160, 0, 240};
    }

    // Typing one triple shows the other; the color follows either.
    void numberFieldsConvert()
    {
        QFETCH(QList<int>, rgb);
        QFETCH(QList<int>, hsl);
        const QColor color(rgb[0], rgb[1], rgb[2]);
        TColorDialog dialog(nullptr);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            Click(chooser, "defineButton");
            ClickWell(chooser, "basicColors", 41);
            Type(chooser, "redBox", rgb[0]);
            Type(chooser, "greenBox", rgb[1]);
            Type(chooser, "blueBox", rgb[2]);
            QCOMPARE(chooser.currentColor(), color);
            // The extra parentheses keep the commas inside the braces from being read as separate
            // macro arguments.
            QCOMPARE((QList<int>{BoxValue(chooser, "hueBox"), BoxValue(chooser, "satBox"), BoxValue(chooser, "lumBox")}),
                     hsl);

            // The same well as before is clicked again, so the second half starts where the first
            // did and the HSL boxes must reach the color by themselves.
            ClickWell(chooser, "basicColors", 41);
            Type(chooser, "hueBox", hsl[0]);
            Type(chooser, "satBox", hsl[1]);
            Type(chooser, "lumBox", hsl[2]);
            QCOMPARE(chooser.currentColor(), color);
            QCOMPARE((QList<int>{BoxValue(chooser, "redBox"), BoxValue(chooser, "greenBox"), BoxValue(chooser, "blueBox")}),
                     rgb);
            // The typed numbers must still stand after the trip through RGB, and rounding may not
            // shift them by one.
            QCOMPARE((QList<int>{BoxValue(chooser, "hueBox"), BoxValue(chooser, "satBox"), BoxValue(chooser, "lumBox")}),
                     hsl);
            Keys({Qt::Key_Return});
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Color, FromQColor(color));
    }

    // Typed as a person types, key by key, over a box's whole text: a number
    // past the box's scale counts as its top, which the box then shows, as
    // the page does with the same keys; a key no box takes changes nothing.
    void numberPastTheScaleIsItsTop_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("color");
        // 999 exceeds the luminance scale and becomes 240. At full luminance any hue and
        // saturation gives white, so the black start does not matter.
        QTest::newRow("999 in Hell.") << "lumBox" << "999" << "240" << QColor(255, 255, 255);
        QTest::newRow("300 in Rot") << "redBox" << "300" << "255" << QColor(255, 0, 0);
        QTest::newRow("within the scale") << "redBox" << "128" << "128" << QColor(128, 0, 0);
        QTest::newRow("a fourth digit is refused") << "redBox" << "1289" << "128" << QColor(128, 0, 0);
        // The minus is dropped and the 5 after it still counts, so the box never turns negative.
        QTest::newRow("a sign is refused") << "redBox" << "-5" << "5" << QColor(5, 0, 0);
    }

    void numberPastTheScaleIsItsTop()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QColor, color);
        TColorDialog dialog(nullptr);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            Click(chooser, "defineButton");
            // The Latin-1 copy is a temporary that lives until the end of this statement, long
            // enough for the lookup by name.
            auto* field = Part<QSpinBox>(chooser, box.toLatin1().constData());
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(field, typed);
            // Compares the text and not the value, because a box could hold 255 while still
            // displaying 300.
            QCOMPARE(field->text(), shown);
            QCOMPARE(chooser.currentColor(), color);
            Keys({Qt::Key_Return});
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Color, FromQColor(color));
    }

    // The table of "Hex:" that every platform's test reads (tests/support/hex.txt).
    void hexTable_data()
    {
        QTest::addColumn<QStringList>("row");
        QFile file(QString::fromUtf8(DOVERAR_HEX_TABLE));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), DOVERAR_HEX_TABLE);
        int rows = 0;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const QStringList fields = line.split(u'\t');
            // A data row may itself begin with '#', since its first field is a web color. Only a
            // line without tabs is taken as a remark.
            if (line.startsWith(u'#') && fields.size() == 1)
                continue;
            // Lines with any other number of fields, such as the empty one after the last line
            // break, are passed over. The running number keeps row names distinct when two rows
            // type the same text.
            if (fields.size() == 7)
                QTest::newRow(qPrintable(QString::number(++rows) + u' ' + fields[1] + u' ' + fields[3])) << fields;
        }
        // Without this check a table whose format changed would yield no rows and test nothing.
        QVERIFY2(rows > 0, "the table of Hex: has no rows");
    }

    void hexTable()
    {
        QFETCH(QStringList, row);
        // Dereferenced without asking, so the color fields 0, 2 and 6 of the table must be
        // readable web colors.
        const auto color = [](const QString& text) { return *colorvalue::WebHexToColor(ToStringView(text)); };
        TColorDialog dialog(nullptr);
        dialog.Color = color(row[0]);
        // Fields as used here: 0 the starting color, 1 the text typed, 2 the color while it
        // stands, 3 the key pressed or "-" for none, 4 "confirmed" or the text shown afterwards, 5
        // "yes" if the field then has the focus with everything selected, 6 the Color after
        // Execute.
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            Click(chooser, "defineButton");
            auto* hex = Part<QLineEdit>(chooser, "hexBox");
            hex->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(hex, row[1]);
            QCOMPARE(hex->text(), row[1]);
            QCOMPARE(FromQColor(chooser.currentColor()), color(row[2]));
            if (row[3] != u"-")
                Keys({row[3] == u"Tab" ? Qt::Key_Tab : Qt::Key_Return});
            // The key has already confirmed the chooser, so there is no open window left to check
            // or to click.
            if (row[4] == u"confirmed")
                return;
            QVERIFY2(chooser.isVisible(), "the chooser should stay open");
            QCOMPARE(hex->text(), row[4]);
            QCOMPARE(hex->hasFocus() && hex->selectedText() == hex->text(), row[5] == u"yes");
            // Rows that stay open are confirmed here, so Execute returns true for each row.
            Click(chooser, "okButton");
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Color, color(row[6]));
    }

    // Texts typed over the whole "Hex:" field, starting from the color #123456:
    // the color while the text stands as typed, and once the field is left.
    void hexFieldReadsWebColors_data()
    {
        // The typing column holds while the text stands, the left column after Tab. They differ
        // only for the short forms, where each digit is doubled on leaving: 0aF becomes 00AAFF.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QColor>("typing");
        QTest::addColumn<QColor>("left");
        const QColor unchanged(0x12, 0x34, 0x56);
        QTest::newRow("#RRGGBB") << "#FF8000" << QColor(255, 128, 0) << QColor(255, 128, 0);
        QTest::newRow("RRGGBB, lower case") << "00ff7f" << QColor(0, 255, 127) << QColor(0, 255, 127);
        QTest::newRow("spaces around") << "  #C0FFEE " << QColor(0xC0, 0xFF, 0xEE) << QColor(0xC0, 0xFF, 0xEE);
        // The short form may still become six digits: it counts when the field is left.
        QTest::newRow("#RGB") << "#123" << unchanged << QColor(0x11, 0x22, 0x33);
        QTest::newRow("RGB, any case") << "0aF" << unchanged << QColor(0, 0xAA, 0xFF);
        QTest::newRow("#RGB on the way to #RRGGBB") << "#F00000" << QColor(0xF0, 0, 0) << QColor(0xF0, 0, 0);
        QTest::newRow("too short") << "#12" << unchanged << unchanged;
        QTest::newRow("five digits") << "#12345" << unchanged << unchanged;
        QTest::newRow("not hex") << "#G12345" << unchanged << unchanged;
        QTest::newRow("not hex at the end") << "#12345G" << unchanged << unchanged;
        // A complete text is taken as typed; what follows it does not undo it.
        QTest::newRow("too long") << "#ABCDEF0" << QColor(0xAB, 0xCD, 0xEF) << QColor(0xAB, 0xCD, 0xEF);
        QTest::newRow("the value's prefix") << "$0000FF" << unchanged << unchanged;
        QTest::newRow("space inside") << "#12 456" << unchanged << unchanged;
        QTest::newRow("only #") << "#" << unchanged << unchanged;
    }

    void hexFieldReadsWebColors()
    {
        QFETCH(QString, typed);
        QFETCH(QColor, typing);
        QFETCH(QColor, left);
        TColorDialog dialog(nullptr);
        // Blue first in TColor, so this is the #123456 that the field shows.
        dialog.Color = 0x563412;
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            Click(chooser, "defineButton");
            auto* hex = Part<QLineEdit>(chooser, "hexBox");
            QCOMPARE(hex->text(), QStringLiteral("#123456"));
            hex->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(hex, typed);
            QCOMPARE(chooser.currentColor(), typing);
            QCOMPARE(hex->text(), typed);
            Keys({Qt::Key_Tab});
            // The rest of the chooser follows, and the field shows the color in its own form.
            QCOMPARE(chooser.currentColor(), left);
            QCOMPARE(BoxValue(chooser, "redBox"), left.red());
            QCOMPARE(BoxValue(chooser, "blueBox"), left.blue());
            // Grabs what the preview really paints, at a point away from its edge, and not only
            // the value behind it.
            QCOMPARE(Part<TColorPreview>(chooser, "preview")->grab().toImage().pixelColor(10, 10), left);
            // The mask removes the alpha byte that rgb() sets, and the padding keeps leading
            // zeros: (0, 255, 127) becomes #00FF7F. Refused texts such as #12 must give way to
            // #123456 here.
            QCOMPARE(hex->text(), QStringLiteral("#%1").arg(left.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
            Click(chooser, "cancelButton");
        });
        QVERIFY(!dialog.Execute());
        QCOMPARE(dialog.Color, TColor(0x563412));
    }

    // "#F00" may be the start of "#F00000": nothing changes until six digits stand.
    void hexFieldWaitsForSixDigits()
    {
        TColorDialog dialog(nullptr);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            Click(chooser, "defineButton");
            auto* hex = Part<QLineEdit>(chooser, "hexBox");
            hex->setFocus(Qt::TabFocusReason);
            // Each step adds one character to the same text, so #F00 after the third step and
            // #F0000 after the fifth are both still black. The sixth completes #F00000.
            const struct {
                const char* typed;
                QColor color;
            } steps[] = {{"#F", Qt::black}, {"0", Qt::black}, {"0", Qt::black},
                         {"0", Qt::black},  {"0", Qt::black}, {"0", QColor(0xF0, 0, 0)}};
            for (const auto& step : steps) {
                QTest::keyClicks(hex, QLatin1String(step.typed));
                QCOMPARE(chooser.currentColor(), step.color);
            }
            // Moves on to another box, and the hex field must follow: red stays 0xF0 and green
            // becomes 0xFF, so #F0FF00, or 0x00FFF0 as a TColor.
            Type(chooser, "greenBox", 255);
            QCOMPARE(hex->text(), QStringLiteral("#F0FF00"));
            Keys({Qt::Key_Return});
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Color, TColor(0x00FFF0));
    }

    void hexFieldEnter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("confirms");
        QTest::addColumn<TColor>("color");
        QTest::newRow("#RRGGBB") << "#00FF00" << int(Qt::Key_Return) << true << TColor(0x00FF00);
        // Six digits are not needed when Enter ends the editing: #F00 becomes #FF0000, which is
        // 0x0000FF as a TColor.
        QTest::newRow("#RGB, taken as editing ends") << "#F00" << int(Qt::Key_Return) << true << TColor(0x0000FF);
        QTest::newRow("five digits") << "#12345" << int(Qt::Key_Return) << false << TColor(0x563412);
        QTest::newRow("not hex at the end") << "#12345G" << int(Qt::Key_Return) << false << TColor(0x563412);
        QTest::newRow("keypad Enter on no color") << "#12" << int(Qt::Key_Enter) << false << TColor(0x563412);
    }

    // Enter on a text that is no color confirms nothing: the field shows the
    // color again, selected, and a second Enter confirms what it shows.
    void hexFieldEnter()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(bool, confirms);
        QFETCH(TColor, color);
        TColorDialog dialog(nullptr);
        dialog.Color = 0x563412;
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            Click(chooser, "defineButton");
            auto* hex = Part<QLineEdit>(chooser, "hexBox");
            hex->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(hex, typed);
            Keys({key});
            // A valid text closes the chooser with this one key; otherwise it must still be open.
            QCOMPARE(chooser.isVisible(), !confirms);
            if (confirms)
                return;
            QCOMPARE(chooser.currentColor(), QColor(0x12, 0x34, 0x56));
            QVERIFY(hex->hasFocus());
            QCOMPARE(hex->text(), QStringLiteral("#123456"));
            QCOMPARE(hex->selectedText(), hex->text());
            // The field now holds a complete color, so the same key confirms. Execute therefore
            // returns true for the refused texts too, with the starting color unchanged.
            Keys({key});
            QVERIFY(!chooser.isVisible());
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Color, color);
    }

    // Screen readers read the visible labels; the field also says which order its digits are in.
    void pickButtonAndHexFieldAreNamed()
    {
        TColorDialog dialog(nullptr);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            const auto text = [](QWidget* w, QAccessible::Text t) { return QAccessible::queryAccessibleInterface(w)->text(t); };
            auto* pick = Part<QPushButton>(chooser, "pickButton");
            QVERIFY(pick->isVisible());
            QCOMPARE(text(pick, QAccessible::Name), QStringLiteral("Vom Bildschirm"));
            // The '&' marks the shortcut letter in the button's text. The name compared above has
            // none, as a screen reader must not read it out.
            QVERIFY(pick->text().contains(QStringLiteral("&")));
            Click(chooser, "defineButton");
            auto* hex = Part(chooser, "hexBox");
            QCOMPARE(text(hex, QAccessible::Name), QStringLiteral("Hex:"));
            QVERIFY(text(hex, QAccessible::Description).contains(QStringLiteral("#RRGGBB")));
            // Both orders are named because the digits here run red first, while a TColor value
            // written with '$' runs blue first.
            QVERIFY(text(hex, QAccessible::Description).contains(QStringLiteral("$BBGGRR")));
            Keys({Qt::Key_Escape});
        });
        QVERIFY(!dialog.Execute());
    }

    // Neither X11 nor a session bus: the button stays, disabled, and says why.
    void pickButtonDisabledWithoutAWay()
    {
        if (QGuiApplication::platformName() == u"xcb")
            QSKIP("only where neither way exists");
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        // Set before Execute, since the chooser is built in there and the check needs the changed
        // address in place by then.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // The guard also runs when a QVERIFY returns early, so the changed address does not reach
        // the tests that follow.
        const auto restore = qScopeGuard([&] { qputenv("DBUS_SESSION_BUS_ADDRESS", bus); });
        TColorDialog dialog(nullptr);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            auto* pick = Part<QPushButton>(chooser, "pickButton");
            QVERIFY(!pick->isEnabled());
            QVERIFY(pick->toolTip().contains(QStringLiteral("Nicht verfügbar")));
            QVERIFY(pick->toolTip().contains(QStringLiteral("X11")));
            // Alt+V reaches no disabled button; the chooser is unchanged.
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_V, Qt::AltModifier);
            QVERIFY(!chooser.isExpanded());
            Keys({Qt::Key_Escape});
        });
        QVERIFY(!dialog.Execute());
    }

    // A pick that ends without a color says why under the wells, to a screen
    // reader too, and the button works on; a color taken lands in Hex:,
    // focused and all selected, so that typing replaces it.
    void afterAPick()
    {
        TAnsweringPick* pick = nullptr;
        // Built directly, without TColorDialog, to pass in the function that makes the pick. That
        // function also notes the pick in the outer pointer, through which the lambda below sets
        // each answer; the pick belongs to the widget handed in as its parent.
        TColorChooser chooser(&mainWindow_, [&](QWidget* dialog, QString&) { return pick = new TAnsweringPick(dialog); });
        chooser.setCurrentColor(QColor(0x12, 0x34, 0x56));
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            const std::u16string why = PickRefusedNote(THeldInput::Pointer);
            // Set before the click, because start answers at once.
            pick->answer = [&](TAnsweringPick& p) { p.finish({TPickOutcome::TEnding::Refused, 0, why}); };
            Click(chooser, "pickButton");
            auto* note = Part<QLabel>(chooser, "pickNote");
            QVERIFY(note->isVisible());
            QCOMPARE(QAccessible::queryAccessibleInterface(note)->text(QAccessible::Name), QString::fromStdU16String(why));
            QVERIFY(Part(chooser, "pickButton")->isEnabled());

            // 0xEFCDAB is blue first and appears as #ABCDEF in the field. This second pick also
            // shows that the refused one left the button working, and it must take the note away
            // again.
            pick->answer = [](TAnsweringPick& p) { p.finish({TPickOutcome::TEnding::Taken, 0xEFCDAB, {}}); };
            Click(chooser, "pickButton");
            QVERIFY(note->isHidden());
            auto* hex = Part<QLineEdit>(chooser, "hexBox");
            // Nothing here clicks defineButton: the taken color alone has to bring up the hex
            // field and focus it.
            QCOMPARE(QApplication::focusWidget(), hex);
            QCOMPARE(hex->selectedText(), QStringLiteral("#ABCDEF"));
            Keys({Qt::Key_Return});
        });
        QCOMPARE(chooser.exec(), int(QDialog::Accepted));
        QCOMPARE(chooser.currentColor(), QColor(0xAB, 0xCD, 0xEF));
    }

    // Hue runs across the field, saturation up it, luminance up the bar.
    void fieldAndBarPick()
    {
        TColorDialog dialog(nullptr);
        // A middle gray has luminance 120, which the field does not change, so the clicks below
        // give full colors and not black or white.
        dialog.Color = 0x808080;
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            Click(chooser, "defineButton");
            auto* field = Part(chooser, "hueSatField");
            auto* bar = Part(chooser, "lumBar");
            // One pixel inside the top left corner is hue 0 at saturation 240, which with
            // luminance 120 is pure red.
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(1, 1));
            QCOMPARE(chooser.currentColor(), QColor(255, 0, 0));
            QCOMPARE(BoxValue(chooser, "satBox"), 240);

            QTest::mousePress(field, Qt::LeftButton, {}, QPoint(1, 1));
            QTest::mouseMove(field, QPoint(field->width() - 2, field->height() / 2));
            QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(field->width() - 2, field->height() / 2));
            QCOMPARE(BoxValue(chooser, "hueBox"), 239);
            // A pixel covers a fraction of the scale or more than one step of it, so half the
            // height is allowed to miss 120 by two.
            QVERIFY(qAbs(BoxValue(chooser, "satBox") - 120) <= 2);

            // At the bottom the saturation is 0 and the hue no longer shows: what remains is the
            // gray of luminance 120.
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, field->height() - 2));
            QCOMPARE(BoxValue(chooser, "satBox"), 0);
            QCOMPARE(chooser.currentColor(), QColor(128, 128, 128));

            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, 1));
            QCOMPARE(BoxValue(chooser, "lumBox"), 240);
            QCOMPARE(chooser.currentColor(), QColor(255, 255, 255));
            bar->setFocus(Qt::TabFocusReason);
            // From 240, two single steps and one page of ten: 240 - 1 - 1 - 10 = 228.
            Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown});
            QCOMPARE(BoxValue(chooser, "lumBox"), 228);
            Keys({Qt::Key_Up});
            QCOMPARE(BoxValue(chooser, "lumBox"), 229);

            // Besides setting hue 0 and saturation 240, the click moves the focus from the bar to
            // the field, where the arrow keys change other numbers: two Rights add 2 to the hue
            // and Down takes 1 from the saturation. The luminance stays at 229.
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(1, 1));
            QCOMPARE(BoxValue(chooser, "hueBox"), 0);
            Keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Down});
            QCOMPARE(BoxValue(chooser, "hueBox"), 2);
            QCOMPARE(BoxValue(chooser, "satBox"), 239);
            QCOMPARE(BoxValue(chooser, "lumBox"), 229);
            Keys({Qt::Key_Escape});
        });
        QVERIFY(!dialog.Execute());
    }

    void placement_data()
    {
        QTest::addColumn<QPoint>("mainWindowAt");
        QTest::newRow("first screen") << QPoint(100, 100);
        // Lies well inside the second screen, so the whole 120 by 80 window is on it and the
        // screen is not in doubt.
        QTest::newRow("second screen, smaller than the dialog") << QPoint(1040, 150);
    }

    // Centred on the main window's screen, top at a third of the height left
    // over; the dialog's own area (not its frame) is what is placed.
    void placement()
    {
        QFETCH(QPoint, mainWindowAt);
        mainWindow_.move(mainWindowAt);
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow_));
        const QRect screen = mainWindow_.screen()->geometry();
        TColorDialog dialog(nullptr);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            QCOMPARE(chooser.screen()->geometry(), screen);
            const QRect at = chooser.geometry();
            QCOMPARE(at.left(), screen.left() + (screen.width() - at.width()) / 2);
            // On a screen that is too small the height left over is negative. A dialog 301 high on
            // the screen of 201 at y 100 would give (201 - 301) / 3 = -33 and a top of 67, above
            // the screen's edge.
            QCOMPARE(at.top(), screen.top() + (screen.height() - at.height()) / 3);
            if (at.height() > screen.height())
                QVERIFY(at.top() < screen.top());
            Click(chooser, "defineButton");
            // Expanding grows to the right from the same corner and does not centre again, so the
            // wells stay under the mouse.
            QCOMPARE(chooser.geometry().topLeft(), at.topLeft());
            QVERIFY(chooser.width() > at.width());
            Keys({Qt::Key_Escape});
        });
        QVERIFY(!dialog.Execute());
    }

    void focusReturns_data()
    {
        QTest::addColumn<bool>("onEdit");
        QTest::addColumn<int>("key");
        QTest::newRow("button, cancelled") << false << int(Qt::Key_Escape);
        QTest::newRow("button, confirmed") << false << int(Qt::Key_Return);
        QTest::newRow("field, cancelled") << true << int(Qt::Key_Escape);
        QTest::newRow("field, confirmed") << true << int(Qt::Key_Return);
    }

    void focusReturns()
    {
        QFETCH(bool, onEdit);
        QFETCH(int, key);
        // The cast gives both branches one pointer type, which the conditional operator needs.
        QWidget* had = onEdit ? static_cast<QWidget*>(edit_) : button_;
        had->setFocus();
        TColorDialog dialog(nullptr);
        const ModalAnswer<TColorChooser> answer([&](TColorChooser& chooser) {
            // The focus must really have left the widget; otherwise finding it there afterwards
            // would prove nothing.
            QVERIFY(QApplication::focusWidget() != had);
            QVERIFY(chooser.isActiveWindow());
            Keys({key});
        });
        QCOMPARE(dialog.Execute(), key == Qt::Key_Return);
        // Activation may come back only with later window events, so this waits for it; the focus
        // is compared after the window is active again.
        QTRY_COMPARE(QApplication::activeWindow(), &mainWindow_);
        QCOMPARE(QApplication::focusWidget(), had);
    }
};

// The generated moc code is included below because a class with Q_OBJECT stands in a .cpp file; it
// must come after the class definition it refers to.
VCL_TEST_MAIN(ColorDialogTest)
#include "colordialog_test.moc"
