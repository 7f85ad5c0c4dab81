// System colors read from the live palette, and the arithmetic that scales a design.
#include "Graphics.h"
#include "testform.h"
#include "testmain.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

using vcl::TColor;

namespace {

// A distinct color for every role, so that a wrong role shows.
QColor RoleColor(QPalette::ColorRole role)
{
    const int r = static_cast<int>(role);
    return QColor(10 + r * 9, 250 - r * 7, 3 + r * 5);
}

} // namespace

class GraphicsTest : public QObject {
    Q_OBJECT

    QPalette original;

private slots:
    void initTestCase()
    {
        original = QApplication::palette();
        QPalette palette = original;
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            palette.setColor(QPalette::Active, role, RoleColor(role));
        }
        QApplication::setPalette(palette);
    }

    void cleanupTestCase() { QApplication::setPalette(original); }

    void sysColorsComeFromPaletteRoles_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::newRow("5 window") << 5 << QPalette::Base;
        QTest::newRow("8 window text") << 8 << QPalette::WindowText;
        QTest::newRow("13 highlight") << 13 << QPalette::Highlight;
        QTest::newRow("14 highlighted text") << 14 << QPalette::HighlightedText;
        QTest::newRow("15 button face") << 15 << QPalette::Button;
        QTest::newRow("16 button shadow") << 16 << QPalette::Dark;
        QTest::newRow("18 button text") << 18 << QPalette::ButtonText;
        QTest::newRow("20 button highlight") << 20 << QPalette::Light;
    }

    void sysColorsComeFromPaletteRoles()
    {
        QFETCH(int, index);
        QFETCH(QPalette::ColorRole, role);
        QCOMPARE(vcl::ToQColor(vcl::GetSysColor(index)), RoleColor(role));
        QCOMPARE(vcl::ToQColor(vcl::ColorToRGB(colorvalue::SystemColor(index))), RoleColor(role));
    }

    void sysColorsWithoutCounterpartAreBlack_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("25 unused") << 25;
        QTest::newRow("31") << 31;
        QTest::newRow("100") << 100;
        QTest::newRow("255") << 255;
    }

    void sysColorsWithoutCounterpartAreBlack()
    {
        QFETCH(int, index);
        QCOMPARE(vcl::GetSysColor(index), 0);
        QCOMPARE(vcl::ColorToRGB(colorvalue::SystemColor(index)), 0);
    }

    void colorToRGB_data()
    {
        const TColor face = vcl::FromQColor(RoleColor(QPalette::Button));
        QTest::addColumn<TColor>("color");
        QTest::addColumn<TColor>("expected");
        QTest::newRow("clBtnFace") << vcl::clBtnFace << face;
        QTest::newRow("top bit and index only") << TColor(0x8000000F) << face;
        QTest::newRow("other bits set") << TColor(0xFF12340F) << face;
        QTest::newRow("-241 ends in 0x0F") << TColor(-241) << face;
        QTest::newRow("-1 is index 255") << TColor(-1) << TColor(0);
        QTest::newRow("black") << vcl::clBlack << vcl::clBlack;
        QTest::newRow("white") << vcl::clWhite << vcl::clWhite;
        QTest::newRow("RGB unchanged") << TColor(0x00123456) << TColor(0x00123456);
        QTest::newRow("top byte kept") << TColor(0x0712340F) << TColor(0x0712340F);
    }

    void colorToRGB()
    {
        QFETCH(TColor, color);
        QFETCH(TColor, expected);
        QCOMPARE(vcl::ColorToRGB(color), expected);
    }

    void mulDiv_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 39 << 15 << 13 << 45;
        QTest::newRow("rounds down") << 7 << 1 << 3 << 2;
        QTest::newRow("rounds up") << 8 << 1 << 3 << 3;
        QTest::newRow("half away from zero") << 5 << 1 << 2 << 3;
        QTest::newRow("negative half away from zero") << -5 << 1 << 2 << -3;
        QTest::newRow("negative divisor") << 5 << 1 << -2 << -3;
        QTest::newRow("both negative") << -5 << 1 << -2 << 3;
        QTest::newRow("negative rounds toward zero") << -7 << 1 << 3 << -2;
        QTest::newRow("font height at 120 dpi") << -11 << 120 << 96 << -14;
        QTest::newRow("product beyond 32 bits") << 2000000000 << 3 << 4 << 1500000000;
        QTest::newRow("zero") << 0 << 5 << 7 << 0;
        QTest::newRow("division by zero") << 5 << 1 << 0 << -1;
    }

    void mulDiv()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, expected);
        QCOMPARE(vcl::MulDiv(a, b, c), expected);
    }
};

VCL_TEST_MAIN(GraphicsTest)
#include "graphics_test.moc"
