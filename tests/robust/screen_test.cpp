// The real window on screens other than the one it was designed for, and on
// a desktop whose colors change while it runs. Run at several dpi (see
// CMakeLists.txt): the design must grow by its rule, with nothing
// overlapping and everything inside the window.
#include "ColorChooser.h"
#include "SysUtils.h"
#include "Unit2.h"
#include "drive.h"
#include "modal.h"
#include "testmain.h"

#include <QScreen>
#include <QtTest>

#include <cmath>

namespace {

// The window's design at 96 dpi, for a form font whose «0» is 13 pixels high.
struct DesignedControl {
    const char* name;
    QRect rect;
};
const DesignedControl Designed[] = {
    {"Label1", {98, 169, 39, 19}},   {"Button1", {351, 97, 145, 41}}, {"Edit1", {167, 166, 186, 27}},
    {"Panel1", {167, 33, 186, 41}},  {"Button2", {40, 97, 129, 41}},
};
constexpr QSize DesignedClient(529, 229);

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
    QImage OnScreen() const { return form->screen()->grabWindow(form->winId()).toImage(); }

private slots:
    void initTestCase()
    {
        vcl::Application->CreateForm(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        qInfo("screen at %d dpi", ScreenDpi());
    }

    void designScalesByItsRule()
    {
        const int dpi = ScreenDpi();
        // The form font follows the screen; then «0» in it decides the scale.
        QCOMPARE(form->font().pixelSize(), vcl::MulDiv(11, dpi, 96));
        const int n = QFontMetrics(form->font()).height();
        if (dpi != 96)
            QVERIFY2(n != 13, "this screen should make «0» in the form font other than 13 pixels high");
        const auto scale = [n](int v) { return vcl::MulDiv(v, n, 13); };

        QCOMPARE(form->size(), QSize(scale(DesignedClient.width()), scale(DesignedClient.height())));
        for (const DesignedControl& d : Designed) {
            const QRect actual = Control(d.name)->geometry();
            const QRect r = d.rect;
            const QRect expected(QPoint(scale(r.left()), scale(r.top())),
                                 QPoint(scale(r.left() + r.width()) - 1, scale(r.top() + r.height()) - 1));
            // The label sizes itself to its text and the field's height follows
            // its font; their places and the field's width follow the rule.
            QCOMPARE(actual.topLeft(), expected.topLeft());
            if (QByteArray(d.name) != "Label1")
                QCOMPARE(actual.width(), expected.width());
            if (QByteArray(d.name) != "Label1" && QByteArray(d.name) != "Edit1")
                QCOMPARE(actual.height(), expected.height());
        }
    }

    void nothingOverlapsAndAllIsInside()
    {
        const QRect client = form->rect();
        for (std::size_t i = 0; i < std::size(Designed); ++i) {
            const QRect a = Control(Designed[i].name)->geometry();
            QVERIFY2(client.contains(a), qPrintable(QStringLiteral("%1 at %2 is not inside the window's %3")
                                                        .arg(Designed[i].name, Describe(a), Describe(client))));
            for (std::size_t j = i + 1; j < std::size(Designed); ++j) {
                const QRect b = Control(Designed[j].name)->geometry();
                QVERIFY2(!a.intersects(b), qPrintable(QStringLiteral("%1 at %2 overlaps %3 at %4")
                                                          .arg(Designed[i].name, Describe(a), Designed[j].name, Describe(b))));
            }
        }
    }

    void textsFitTheirControls()
    {
        for (QWidget* w : {static_cast<QWidget*>(form->Button1), static_cast<QWidget*>(form->Button2)}) {
            const auto* button = static_cast<QPushButton*>(w);
            const QFontMetrics metrics(button->font());
            QVERIFY2(metrics.horizontalAdvance(button->text()) < button->width() - 8 &&
                         metrics.height() < button->height() - 4,
                     qPrintable(button->text() + QStringLiteral(" does not fit its button")));
        }
        const QFontMetrics label(form->Label1->font());
        QVERIFY(form->Label1->width() >= label.horizontalAdvance(form->Label1->text()));
        QVERIFY(form->Label1->height() >= label.height());
        const QFontMetrics field(form->Edit1->font());
        QVERIFY(form->Edit1->height() >= field.height() + vcl::TEdit::FrameHeight);
        // The label stands in front of the field it names, on the same line.
        QVERIFY(form->Label1->geometry().right() < form->Edit1->geometry().left());
        QVERIFY(form->Label1->geometry().top() < form->Edit1->geometry().bottom() &&
                form->Edit1->geometry().top() < form->Label1->geometry().bottom());
    }

    // A system color on the swatch follows the desktop: a new palette repaints
    // it, and the chooser then opens on the new color.
    void paletteChangeRepaintsASystemColor()
    {
        const QPalette before = QApplication::palette();
        form->Edit1->SetText(QStringLiteral("-16777201")); // the button face
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->Button2->geometry().center());
        QCOMPARE(form->Panel1->Color(), vcl::clBtnFace);

        const QRect swatch = form->Panel1->geometry().adjusted(1, 1, -2, -2); // inside the bevel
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
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->Button1->geometry().center());
        QCOMPARE(answer.Count(), 1);
        QCOMPARE(form->Edit1->Text(), vcl::IntToStr(vcl::FromQColor(QColor(0xf0, 0x20, 0x80))));

        QApplication::setPalette(before);
    }
};

VCL_TEST_MAIN(ScreenTest)

#include "screen_test.moc"
