// The panel and the edit field as a person meets them: clicks, paint, the clipboard.
#include "testform.h"
#include "testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPalette>
#include <QTest>

#include <memory>

using namespace testsupport;
using vcl::qt::FromQString;
using vcl::qt::ToQString;

namespace {

// Counts the paint events that a widget receives.
class PaintCounter : public QObject {
public:
    // A counter may go out of scope before its widget: Qt drops a destroyed object from the
    // widget's list of event filters.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        // Returning false passes the event on to the widget, so counting a paint doesn't stop it
        // from happening.
        return false;
    }
};

// A scheme whose bevel, face and window colors differ from each other and from
// every color the tests paint.
QPalette Scheme(QColor button)
{
    QPalette palette = QApplication::palette();
    // Both groups get the same colors, so the expected pixels don't depend on whether the window
    // is active when it is painted.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::Light, QColor(0xF1, 0xE2, 0xD3));
        palette.setColor(group, QPalette::Dark, QColor(0x21, 0x32, 0x43));
    }
    return palette;
}

enum class Gesture { Click, ReleaseOutside, DoubleClick, RightClick };

} // namespace

// Qt Test runs init() and cleanup() around each test, and around each row of a _data() table, so
// every row starts with a new form under the same scheme and with its click counters untouched.
class ControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestForm> form;
    QPalette original;

    // Mouse events are sent to the native window, not to a widget, so Qt itself picks the widget
    // under the point, as it does for a real mouse.
    QWindow* Window() const { return Native(*form)->windowHandle(); }
    QPoint PanelPoint(QPoint pos) const { return InWindow(form->Panel1, pos); }

    // Pending repaints of a window are done together: once the label has
    // repainted, any other repaint that was due has happened too.
    void FlushRepaints()
    {
        const PaintCounter labelPaints(Native(form->Label1));
        // update() only asks for a paint; the event loop that QTRY_VERIFY runs while it waits is
        // what delivers it, along with the others that are due.
        Native(form->Label1)->update();
        QTRY_VERIFY(labelPaints.Count > 0);
    }

private slots:
    void initTestCase() { original = QApplication::palette(); }

    void init()
    {
        // Set before the form is built, so that the form never shows other colors. This button
        // color is the one the "button face" row of panelPaintsBevelAndColor expects.
        QApplication::setPalette(Scheme(QColor(0x5A, 0x6B, 0x7C)));
        form = std::make_unique<TTestForm>();
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Native(*form)));
    }

    void cleanup()
    {
        // The form goes first, so that restoring the palette doesn't reach a live form.
        form.reset();
        QApplication::setPalette(original);
    }

    // Freed before its owner, a component leaves the owner's list: the owner
    // then frees only what it still owns (AddressSanitizer sees a second free).
    void componentFreedBeforeItsOwner()
    {
        // The form already owns components of its own, so the test counts from here. The new ones
        // take the indexes owned and owned + 1; once the first is freed, the second moves down to
        // owned.
        const int owned = form->ComponentCount();
        auto* label = new vcl::TLabel(form.get());
        auto* later = new vcl::TLabel(form.get());
        QCOMPARE(form->ComponentCount(), owned + 2);
        // The temporary pointer deletes the label within this statement. The other label is left
        // for the form to free in cleanup().
        std::unique_ptr<vcl::TLabel>(label).reset();
        QCOMPARE(form->ComponentCount(), owned + 1);
        QCOMPARE(form->Components(owned), later);
    }

    // Only a control that can hold the focus has a place in the tab order.
    void designRefusesATabOrderWithoutAWindowedControl_data()
    {
        QTest::addColumn<int>("tabOrder");
        QTest::addColumn<bool>("tabStop");
        QTest::newRow("a tab order") << 4 << true;
        QTest::newRow("no tab stop") << -1 << false;
    }

    void designRefusesATabOrderWithoutAWindowedControl()
    {
        QFETCH(int, tabOrder);
        QFETCH(bool, tabStop);
        TTestForm::Design design = TTestForm::StandardDesign();
        design.Controls.front().Props.TabOrder = tabOrder; // the label
        design.Controls.front().Props.TabStop = tabStop;
        // The design is a changed copy, and the form built from it is a temporary, so the
        // fixture's own form plays no part. The exception has to come out of the constructor.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, TTestForm{design});
    }

    void panelClick_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<int>("clicks");
        QTest::newRow("press and release inside") << Gesture::Click << 1;
        QTest::newRow("release outside") << Gesture::ReleaseOutside << 0;
        QTest::newRow("double click counts once") << Gesture::DoubleClick << 1;
        QTest::newRow("right button") << Gesture::RightClick << 0;
    }

    void panelClick()
    {
        QFETCH(Gesture, gesture);
        QFETCH(int, clicks);
        const QPoint inside = PanelPoint(Native(form->Panel1)->rect().center());
        switch (gesture) {
        case Gesture::Click:
            QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, inside);
            break;
        case Gesture::ReleaseOutside:
            QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, inside);
            // The release lands 5 pixels past the panel's width, at half its height. Qt still
            // sends it to the widget that took the press, so the panel has to look at the position
            // to tell that this is no click.
            QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier,
                                PanelPoint({Native(form->Panel1)->width() + 5, Native(form->Panel1)->height() / 2}));
            break;
        case Gesture::DoubleClick:
            QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, inside);
            break;
        case Gesture::RightClick:
            QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, inside);
            break;
        }
        QCOMPARE(form->Panel1Clicks, clicks);
        // The buttons are checked too, so a click that ends up at the wrong control is noticed.
        QCOMPARE(form->Button1Clicks, 0);
        QCOMPARE(form->Button2Clicks, 0);
    }

    void panelPaintsBevelAndColor_data()
    {
        QTest::addColumn<vcl::TColor>("color");
        QTest::addColumn<QColor>("interior");
        QTest::newRow("white") << vcl::clWhite << QColor(Qt::white);
        // Red is the lowest byte of a TColor and blue the third: 0x00332211 gives red 0x11, green
        // 0x22, blue 0x33.
        QTest::newRow("red in the lowest byte") << vcl::TColor(0x00332211) << QColor(0x11, 0x22, 0x33);
        QTest::newRow("button face") << vcl::clBtnFace << QColor(0x5A, 0x6B, 0x7C);
        // Without its top byte 0x01 the value is 0x123456, which gives red 0x56, green 0x34, blue
        // 0x12.
        QTest::newRow("a top byte paints the low 24 bits") << vcl::TColor(0x01123456) << QColor(0x56, 0x34, 0x12);
    }

    void panelPaintsBevelAndColor()
    {
        QFETCH(vcl::TColor, color);
        QFETCH(QColor, interior);
        form->Panel1->SetColor(color);
        // grab() has the widget paint itself into a pixmap, so other windows on the screen can't
        // disturb the pixels.
        const QImage image = Native(form->Panel1)->grab().toImage();
        QCOMPARE(image.size(), QSize(186, 41));
        const QColor highlight(0xF1, 0xE2, 0xD3);
        const QColor shadow(0x21, 0x32, 0x43);
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        // Corners aside, where the two edges meet.
        for (int x = 1; x < right; ++x) {
            QCOMPARE(image.pixelColor(x, 0), highlight);
            QCOMPARE(image.pixelColor(x, bottom), shadow);
        }
        for (int y = 1; y < bottom; ++y) {
            QCOMPARE(image.pixelColor(0, y), highlight);
            QCOMPARE(image.pixelColor(right, y), shadow);
        }
        // The classic raised frame: the corners where highlight and shadow
        // meet are the shadow's.
        QCOMPARE(image.pixelColor(0, 0), highlight);
        QCOMPARE(image.pixelColor(right, 0), shadow);
        QCOMPARE(image.pixelColor(0, bottom), shadow);
        QCOMPARE(image.pixelColor(right, bottom), shadow);
        // The interior is everything inside the one-pixel frame, 184 by 39 pixels here. The
        // message names the first pixel that differs, which a plain comparison wouldn't.
        for (int y = 1; y < bottom; ++y)
            for (int x = 1; x < right; ++x)
                if (image.pixelColor(x, y) != interior)
                    QFAIL(qPrintable(QString("interior pixel %1,%2 is %3").arg(x).arg(y).arg(image.pixelColor(x, y).name())));
    }

    void panelSameColorSchedulesNoRepaint()
    {
        PaintCounter panelPaints(Native(form->Panel1));
        FlushRepaints();
        // The first flush uses up the paints still due from showing the form; only those that come
        // after this reset count.
        panelPaints.Count = 0;

        form->Panel1->SetColor(form->Panel1->Color());
        FlushRepaints();
        QCOMPARE(panelPaints.Count, 0);

        // The counterpart to the check above: a real change must raise the count, which proves
        // that a zero there means no repaint and not a deaf counter.
        form->Panel1->SetColor(vcl::clBlack);
        FlushRepaints();
        QVERIFY(panelPaints.Count > 0);
    }

    void systemColorsFollowThePalette()
    {
        form->Panel1->SetColor(vcl::clBtnFace);
        PaintCounter panelPaints(Native(form->Panel1));
        FlushRepaints();
        panelPaints.Count = 0;

        const QColor face(0x13, 0x57, 0x9B);
        // SetColor isn't called again: the panel has to look its system color up anew when the
        // palette changes.
        QApplication::setPalette(Scheme(face));
        FlushRepaints();
        // This must come before the grab below, which paints the panel itself and would raise the
        // count.
        QVERIFY(panelPaints.Count > 0);
        const QPoint middle = Native(form->Panel1)->rect().center();
        QCOMPARE(Native(form->Panel1)->grab().toImage().pixelColor(middle), face);
        // The window's background is the same system color.
        QCOMPARE(Native(*form)->grab().toImage().pixelColor(2, 2), face);
    }

    void copyToClipboard_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("part") << 6 << 4 << "beta";
        QTest::newRow("all") << 0 << 16 << "alpha beta gamma";
        // A negative length selects towards the start: from 16 back by 5 covers positions 11 to
        // 15, "gamma".
        QTest::newRow("selected backwards") << 16 << -5 << "gamma";
    }

    void copyToClipboard()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Known text goes in first, so that a copy that does nothing can't pass on what an earlier
        // row left behind.
        clipboard->setText("what was there before");
        form->Edit1->SetText(u"alpha beta gamma");
        Native(form->Edit1)->setSelection(start, length);
        form->Edit1->CopyToClipboard();
        QCOMPARE(clipboard->text(), expected);
        QCOMPARE(ToQString(form->Edit1->Text()), QString("alpha beta gamma"));
    }

    // The selection stays while the window is inactive (a dialog is open), but
    // shows only while the window is active: the field then looks the same
    // with its text selected or not.
    void fieldSelectionHiddenWhileInactive()
    {
        // Compares the field with and without its selection. It expects all the text to be
        // selected on entry and selects it all again before it returns.
        const auto selectionShows = [this] {
            const QImage selected = Native(form->Edit1)->grab().toImage();
            Native(form->Edit1)->deselect();
            const QImage unselected = Native(form->Edit1)->grab().toImage();
            form->Edit1->SelectAll();
            return selected != unselected;
        };
        Native(*form)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));
        form->Edit1->SetFocus();
        form->Edit1->SelectAll();
        QVERIFY(selectionShows());

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Checked before selectionShows(), which selects the text again and would hide a selection
        // lost with the activation.
        QCOMPARE(Native(form->Edit1)->selectedText(), QString("16777215"));
        QVERIFY(!selectionShows());

        Native(*form)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));
        QCOMPARE(Native(form->Edit1)->selectedText(), QString("16777215"));
        QVERIFY(selectionShows());
    }

    void fieldHasNoLengthLimit()
    {
        // QLineEdit stops at 32767 characters by default, so 40000 would come back cut short if
        // that limit were still in place.
        const QString text(40000, u'7');
        form->Edit1->SetText(FromQString(text));
        QCOMPARE(ToQString(form->Edit1->Text()), text);

        form->Edit1->SetFocus();
        // End puts the cursor behind the last character and drops any selection, so the digits
        // typed next are appended and replace nothing. Typing has to get past the limit just as
        // SetText does.
        Press(form.get(), Qt::Key_End);
        Press(form.get(), Qt::Key_8);
        Press(form.get(), Qt::Key_9);
        QCOMPARE(ToQString(form->Edit1->Text()), text + "89");
    }
};

VCL_TEST_MAIN(ControlsTest)
#include "controls_test.moc"
