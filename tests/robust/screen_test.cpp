// The real window on screens other than the one it was designed for, and on
// a desktop whose colors change while it runs. Run at several dpi (see
// CMakeLists.txt): grown by its rule (scaling_test holds that), the window
// must have nothing overlapping, everything inside and every text fitting.
#include "QtColorChooser.h"
#include "SysUtils.h"
#include "Unit2.h"
#include "drive.h"
#include "modal.h"
#include "testmain.h"

#include <QScreen>
#include <QtTest>

#include <cmath>

using vcl::qt::ToQString;

namespace {

// The window's controls, by their names.
constexpr const char* Controls[] = {"Label1", "Button1", "Edit1", "Panel1", "Button2"};

int ScreenDpi() { return static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY())); }

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class ScreenTest : public QObject {
    Q_OBJECT

    TForm2* form = nullptr;

    QWidget* Control(const char* name) const { return testsupport::Control(form, QString::fromLatin1(name)); }

    // The window as the desktop shows it: what was last painted, not a fresh rendering.
    QImage OnScreen() const { return Native(*form)->screen()->grabWindow(Native(*form)->winId()).toImage(); }

private slots:
    void initTestCase()
    {
        vcl::Application->CreateForm(form);
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(Native(*form)));
        qInfo("screen at %d dpi", ScreenDpi());
    }

    void nothingOverlapsAndAllIsInside()
    {
        const QRect client = Native(*form)->rect();
        for (std::size_t i = 0; i < std::size(Controls); ++i) {
            const QRect a = Control(Controls[i])->geometry();
            QVERIFY2(client.contains(a), qPrintable(QStringLiteral("%1 at %2 is not inside the window's %3")
                                                        .arg(Controls[i], Describe(a), Describe(client))));
            for (std::size_t j = i + 1; j < std::size(Controls); ++j) {
                const QRect b = Control(Controls[j])->geometry();
                QVERIFY2(!a.intersects(b), qPrintable(QStringLiteral("%1 at %2 overlaps %3 at %4")
                                                          .arg(Controls[i], Describe(a), Controls[j], Describe(b))));
            }
        }
    }

    void textsFitTheirControls()
    {
        for (const QPushButton* button : {Native(form->Button1), Native(form->Button2)}) {
            const QFontMetrics metrics(button->font());
            QVERIFY2(metrics.horizontalAdvance(button->text()) < button->width() - 8 &&
                         metrics.height() < button->height() - 4,
                     qPrintable(button->text() + QStringLiteral(" does not fit its button")));
        }
        const QLabel* label1 = Native(form->Label1);
        const QLineEdit* edit1 = Native(form->Edit1);
        const QFontMetrics label(label1->font());
        QVERIFY(label1->width() >= label.horizontalAdvance(label1->text()));
        QVERIFY(label1->height() >= label.height());
        const QFontMetrics field(edit1->font());
        QVERIFY(edit1->height() >= field.height() + vcl::TEdit::FrameHeight);
        // The label stands in front of the field it names, on the same line.
        QVERIFY(label1->geometry().right() < edit1->geometry().left());
        QVERIFY(label1->geometry().top() < edit1->geometry().bottom() &&
                edit1->geometry().top() < label1->geometry().bottom());
    }

    // A system color on the swatch follows the desktop: a new palette repaints
    // it, and the chooser then opens on the new color.
    void paletteChangeRepaintsASystemColor()
    {
        const QPalette before = QApplication::palette();
        form->Edit1->SetText(u"-16777201"); // the button face
        testsupport::Click(form->Button2);
        QCOMPARE(form->Panel1->Color(), vcl::clBtnFace);

        const QRect swatch = Native(form->Panel1)->geometry().adjusted(1, 1, -2, -2); // inside the bevel
        const QList<QPoint> inside{swatch.center(), swatch.topLeft(), swatch.topRight(), swatch.bottomLeft(),
                                   swatch.bottomRight()};
        const QPoint background(5, 5);
        const auto shows = [&](const QColor& color) {
            const QImage shown = OnScreen();
            return std::ranges::all_of(inside, [&](QPoint p) { return shown.pixelColor(p) == color; }) &&
                   shown.pixelColor(background) == color;
        };
        QTRY_VERIFY(shows(before.color(QPalette::Active, QPalette::Button)));

        for (const QColor changed : {QColor(0x12, 0x9a, 0x56), QColor(0xf0, 0x20, 0x80)}) {
            QPalette palette = before;
            palette.setColor(QPalette::Button, changed);
            QApplication::setPalette(palette);
            QTRY_VERIFY2(shows(changed), qPrintable(QStringLiteral("the swatch should show %1 now").arg(changed.name())));
            QCOMPARE(form->Panel1->Color(), vcl::clBtnFace); // the value itself stays
        }

        const testsupport::ModalAnswer<vcl::TColorChooser> answer(
            [](vcl::TColorChooser& chooser) { QTest::keyClick(chooser.windowHandle(), Qt::Key_Return); });
        testsupport::Click(form->Button1);
        QCOMPARE(answer.Count(), 1);
        QCOMPARE(ToQString(form->Edit1->Text()), ToQString(vcl::IntToStr(vcl::qt::FromQColor(QColor(0xf0, 0x20, 0x80)))));

        QApplication::setPalette(before);
    }
};

VCL_TEST_MAIN(ScreenTest)

#include "screen_test.moc"
