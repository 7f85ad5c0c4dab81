// How a design grows or shrinks when the form is created: by the screen's dpi
// for the form font, then by the measured height of «0» in that font against
// the 13 pixels the design was made with. Also run at 120 dpi (see CMakeLists.txt).
#include "testform.h"
#include "testmain.h"

#include <QFontMetrics>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

int ScreenDpi()
{
    return static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
}

// a * b / c to the nearest integer, halves away from zero.
int Scaled(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

int TextHeight(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return QFontMetrics(font).height();
}

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void designKeepsItsNumbersAt96Dpi()
    {
        if (ScreenDpi() != 96)
            QSKIP("the screen is not at 96 dpi");
        const TTestForm form;
        QCOMPARE(form.size(), QSize(529, 229));
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(form.Label1->geometry(), QRect(98, 169, 43, 19));
        QCOMPARE(form.Panel1->geometry(), QRect(167, 33, 186, 41));
        QCOMPARE(form.Button2->geometry(), QRect(40, 97, 129, 41));
        QCOMPARE(form.Edit1->geometry(), QRect(167, 166, 186, 27));
        QCOMPARE(form.Button1->geometry(), QRect(351, 97, 145, 41));
        for (const QWidget* control : {static_cast<const QWidget*>(form.Label1), static_cast<const QWidget*>(form.Edit1),
                                       static_cast<const QWidget*>(form.Button1), static_cast<const QWidget*>(form.Button2)})
            QCOMPARE(control->font().pixelSize(), 16);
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
        const QByteArray name = family.toUtf8();
        const TTestForm form(TTestForm::StandardDesign({.Name = name.constData(), .Height = height}));

        const int dpi = ScreenDpi();
        const int formPixels = Scaled(-height, dpi, 96);
        const int n = TextHeight(family, formPixels);
        const auto scale = [n](int v) { return Scaled(v, n, 13); };
        // The controls' own fonts are -16: their point size at this dpi, scaled.
        const int ownPixels = n == 13 ? 16 : Scaled(Scaled(Scaled(16, 72, dpi), n, 13), dpi, 72);
        const auto box = [&scale](int left, int top, int width, int height) {
            return QRect(scale(left), scale(top), scale(left + width) - scale(left), scale(top + height) - scale(top));
        };

        QCOMPARE(form.font().pixelSize(), formPixels);
        QCOMPARE(form.size(), QSize(scale(529), scale(229)));
        QCOMPARE(form.Panel1->geometry(), box(167, 33, 186, 41));
        QCOMPARE(form.Button2->geometry(), box(40, 97, 129, 41));
        QCOMPARE(form.Button1->geometry(), box(351, 97, 145, 41));

        QCOMPARE(form.Edit1->font().pixelSize(), ownPixels);
        const QRect edit = box(167, 166, 186, 27);
        QCOMPARE(form.Edit1->geometry().topLeft(), edit.topLeft());
        QCOMPARE(form.Edit1->width(), edit.width());
        // The field's height follows its font: 27 for the 19-pixel text at 96 dpi.
        QCOMPARE(form.Edit1->height(), TextHeight(family, ownPixels) + 27 - 19);

        QCOMPARE(form.Label1->font().pixelSize(), ownPixels);
        QCOMPARE(form.Label1->pos(), QPoint(scale(98), scale(169)));
        QFont labelFont(family);
        labelFont.setPixelSize(ownPixels);
        const QFontMetrics label(labelFont);
        QCOMPARE(form.Label1->size(), QSize(label.horizontalAdvance("Wert:"), label.height()));

        QCOMPARE(form.Button1->font().pixelSize(), ownPixels);
        QCOMPARE(form.Button2->font().pixelSize(), ownPixels);
    }

    void formFontFollowsDpi()
    {
        if (ScreenDpi() != 120)
            QSKIP("needs a screen at 120 dpi: QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=120");
        const TTestForm form;
        // -11 at 96 dpi is -14 at 120; «0» is then 16 pixels high instead of 13.
        QCOMPARE(form.font().pixelSize(), 14);
        QCOMPARE(form.size(), QSize(651, 282));
        QCOMPARE(form.Button1->geometry(), QRect(432, 119, 178, 51));
    }
};

VCL_TEST_MAIN(ScalingTest)
#include "scaling_test.moc"
