// How a design grows or shrinks when the form is created: by the screen's dpi
// for the form font, then by the measured height of «0» in that font against
// the 13 pixels the design was made with. The rule itself, then forms built
// by it; also run at other dpi (see CMakeLists.txt).
#include "Scaling.h"
#include "testform.h"
#include "testmain.h"

#include <QFontMetrics>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <memory>

using vcl::qt::ToQRect;
using vcl::qt::ToQSize;
using vcl::qt::ToTRect;

namespace {

// Call this from inside a test: the primary screen exists only while the application object does.
// The reported dpi is a real number, so it is rounded to the whole number the scaling rule takes.
int ScreenDpi()
{
    return static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
}

// Measures the line height of the font as the screen really renders it, so the expected values
// below follow the fonts at hand. The size must be positive, which is why callers negate the
// negative font heights first.
int TextHeight(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return QFontMetrics(font).height();
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the test it is named after. That test then runs once per row and reads the row with QFETCH.
class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void rule_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("n"); // the height of «0» in the form font
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QRect>("scaled");
        QTest::addColumn<QSize>("client"); // the design's 529 x 229
        QTest::addColumn<int>("ownFont");  // a control's own -16
        const QRect button(351, 97, 145, 41);
        QTest::newRow("as designed") << 96 << 13 << button << button << QSize(529, 229) << -16;
        // The ratio is 16/13, applied to edges: left 351 gives 432, right 496 gives 610.5 and so
        // 610, hence the width 178. Top 97 gives 119, bottom 138 gives 169.8 and so 170, hence the
        // height 51. Scaling the height itself would give 50.
        QTest::newRow("120 dpi") << 120 << 16 << button << QRect(432, 119, 178, 51) << QSize(651, 282) << -20;
        // Here the design shrinks by 10/13: the right edge 496 becomes 381.5 and rounds to 382,
        // which leaves 112 from the left edge 270.
        QTest::newRow("72 dpi") << 72 << 10 << button << QRect(270, 75, 112, 31) << QSize(407, 176) << -12;
        QTest::newRow("192 dpi") << 192 << 26 << button << QRect(702, 194, 290, 82) << QSize(1058, 458) << -32;
        // The dpi alone moves nothing: with a text height of 13 the ratio is 1, so box, client
        // size and the control's font stay as designed.
        QTest::newRow("another dpi, the same text height") << 120 << 13 << button << button << QSize(529, 229) << -16;
        // 7 and 14 scale to 8 and 15: the second box is 7 wide, so the two still touch.
        QTest::newRow("edges, not sizes") << 96 << 14 << QRect(7, 7, 7, 7) << QRect(8, 8, 7, 7) << QSize(570, 247)
                                          << -17;
        // The same 7 x 7 box as in the row before, but from 0: the edge 7 becomes 7.5 and rounds
        // to 8, so it is 8 wide here and 7 wide there.
        QTest::newRow("at the origin") << 96 << 14 << QRect(0, 0, 7, 7) << QRect(0, 0, 8, 8) << QSize(570, 247) << -17;
    }

    void rule()
    {
        QFETCH(int, dpi);
        QFETCH(int, n);
        QFETCH(QRect, design);
        QFETCH(QRect, scaled);
        QFETCH(QSize, client);
        QFETCH(int, ownFont);
        const vcl::TDesignScaling scaling{.Dpi = dpi, .TextHeight = n};
        QCOMPARE(ToQRect(scaling.Rect(ToTRect(design))), scaled);
        QCOMPARE(ToQSize(scaling.Size({529, 229})), client);
        QCOMPARE(scaling.FontHeight(-16), ownFont);
    }

    // The height is multiplied by dpi/96 and stays negative: 120 dpi gives 13.75 and so 14, 144
    // gives 16.5 and so 17, 72 gives 8.25 and so 8.
    void formFont_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("height");
        QTest::newRow("96") << 96 << -11;
        QTest::newRow("120") << 120 << -14;
        QTest::newRow("144, a half rounds away from zero") << 144 << -17;
        QTest::newRow("72") << 72 << -8;
        QTest::newRow("192") << 192 << -22;
    }

    // The form font's -11 at 96 dpi, on a screen of another dpi.
    void formFont()
    {
        QFETCH(int, dpi);
        QFETCH(int, height);
        QCOMPARE(vcl::TDesignScaling::FormFontHeight(-11, dpi), height);
    }

    // Compares with literal numbers, so it also catches a mistake that the computed expectations
    // of designScalesByTextHeight would share with the form.
    void designKeepsItsNumbersAt96Dpi()
    {
        if (ScreenDpi() != 96)
            QSKIP("the screen is not at 96 dpi");
        const TTestForm form;
        QCOMPARE(Native(form)->size(), QSize(529, 229));
        QCOMPARE(Native(form)->font().pixelSize(), 11);
        // The design gives the label a width of 39; 43 is what its text measures, since the label
        // sizes itself to its text.
        QCOMPARE(Native(form.Label1)->geometry(), QRect(98, 169, 43, 19));
        QCOMPARE(Native(form.Panel1)->geometry(), QRect(167, 33, 186, 41));
        QCOMPARE(Native(form.Button2)->geometry(), QRect(40, 97, 129, 41));
        QCOMPARE(Native(form.Edit1)->geometry(), QRect(167, 166, 186, 27));
        QCOMPARE(Native(form.Button1)->geometry(), QRect(351, 97, 145, 41));
        // The casts give the braced list one element type; pointers to different control classes
        // would not deduce to one.
        for (const vcl::TControl* control : {static_cast<const vcl::TControl*>(form.Label1),
                                             static_cast<const vcl::TControl*>(form.Edit1),
                                             static_cast<const vcl::TControl*>(form.Button1),
                                             static_cast<const vcl::TControl*>(form.Button2)})
            QCOMPARE(Native(control)->font().pixelSize(), 16);
    }

    void designScalesByTextHeight_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("height");
        QTest::newRow("Tahoma -11, the window's") << "Tahoma" << -11;
        QTest::newRow("DejaVu Sans -13") << "DejaVu Sans" << -13;
        QTest::newRow("DejaVu Sans -16") << "DejaVu Sans" << -16;
        QTest::newRow("DejaVu Sans -8") << "DejaVu Sans" << -8;
        QTest::newRow("DejaVu Serif -12") << "DejaVu Serif" << -12;
    }

    void designScalesByTextHeight()
    {
        QFETCH(QString, family);
        QFETCH(int, height);
        // Keeps the UTF-8 bytes alive for as long as the form: constData() points into this array,
        // and a temporary would be gone after the statement that made it.
        const QByteArray name = family.toUtf8();
        const TTestForm form(TTestForm::StandardDesign({.Name = name.constData(), .Height = height}));

        const int dpi = ScreenDpi();
        const int formPixels = -vcl::TDesignScaling::FormFontHeight(height, dpi);
        const vcl::TDesignScaling scaling{.Dpi = dpi, .TextHeight = TextHeight(family, formPixels)};
        // With a height of 13 the ratio would be 1, and the comparisons below would hold even for
        // a form that does not scale.
        if (dpi != 96 && family == u"Tahoma")
            QVERIFY2(scaling.TextHeight != 13, "this screen should make «0» in the form font other than 13 pixels high");
        // Takes left, top, width and height as the design states them, but hands the rule edges,
        // so that right and bottom are rounded as positions.
        const auto box = [&scaling](int left, int top, int width, int height) {
            return ToQRect(scaling.Rect({left, top, left + width, top + height}));
        };
        // The controls' own fonts are -16: their point size at this dpi, scaled.
        const int ownPixels = -scaling.FontHeight(-16);

        QCOMPARE(Native(form)->font().pixelSize(), formPixels);
        QCOMPARE(Native(form)->size(), ToQSize(scaling.Size({529, 229})));
        QCOMPARE(Native(form.Panel1)->geometry(), box(167, 33, 186, 41));
        QCOMPARE(Native(form.Button2)->geometry(), box(40, 97, 129, 41));
        QCOMPARE(Native(form.Button1)->geometry(), box(351, 97, 145, 41));

        QCOMPARE(Native(form.Edit1)->font().pixelSize(), ownPixels);
        // Only the corner and the width are taken from this box. The height is the text's own plus
        // a fixed 8 pixels (27 - 19), which do not grow with the ratio.
        const QRect edit = box(167, 166, 186, 27);
        QCOMPARE(Native(form.Edit1)->geometry().topLeft(), edit.topLeft());
        QCOMPARE(Native(form.Edit1)->width(), edit.width());
        // The field's height follows its font: 27 for the 19-pixel text at 96 dpi.
        QCOMPARE(Native(form.Edit1)->height(), TextHeight(family, ownPixels) + 27 - 19);

        QCOMPARE(Native(form.Label1)->font().pixelSize(), ownPixels);
        // The designed width 39 has no effect on the corner; the size is measured from the text
        // further down.
        QCOMPARE(Native(form.Label1)->pos(), box(98, 169, 39, 19).topLeft());
        QFont labelFont(family);
        labelFont.setPixelSize(ownPixels);
        const QFontMetrics label(labelFont);
        QCOMPARE(Native(form.Label1)->size(), QSize(label.horizontalAdvance("Wert:"), label.height()));

        QCOMPARE(Native(form.Button1)->font().pixelSize(), ownPixels);
        QCOMPARE(Native(form.Button2)->font().pixelSize(), ownPixels);
    }

    void formFontFollowsDpi()
    {
        if (ScreenDpi() != 120)
            QSKIP("needs a screen at 120 dpi: QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=120");
        const TTestForm form;
        // -11 at 96 dpi is -14 at 120; «0» is then 16 pixels high instead of 13.
        QCOMPARE(Native(form)->font().pixelSize(), 14);
        QCOMPARE(Native(form)->size(), QSize(651, 282));
        QCOMPARE(Native(form.Button1)->geometry(), QRect(432, 119, 178, 51));
    }
};

VCL_TEST_MAIN(ScalingTest)
#include "scaling_test.moc"
