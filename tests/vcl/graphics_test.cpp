// System colors read from the live palette, and the arithmetic that scales a design.
#include "Graphics.h"
#include "QtNative.h"
#include "testmain.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

using vcl::TColor;

namespace {

// A distinct color for every group and role, so that a wrong one shows; none is black.
QColor RoleColor(QPalette::ColorGroup group, QPalette::ColorRole role)
{
    // The red part grows and the blue part shrinks with the role, while the green part depends on
    // the group alone: Active (0), Disabled (1) and Inactive (2) give 30, 120 and 210. Active
    // Button (role 1) is therefore (21, 30, 243). Red stays within 255 up to role 22; a higher
    // role would make the color invalid.
    const int r = static_cast<int>(role);
    const int g = static_cast<int>(group);
    return QColor(10 + r * 11, 30 + g * 90, 250 - r * 7);
}


} // namespace

// Checks color lookup against a palette whose every entry is known, and MulDiv() against worked
// numbers. The palette is installed once before the first test and stays for all of them, so the
// expected colors can be computed with RoleColor() instead of being read back from the palette.
// Each test takes its rows from the function of the same name ending in _data, and a column's name
// and type must match the QFETCH that reads it.
class GraphicsTest : public QObject {
    Q_OBJECT

    QPalette original;

private slots:
    void initTestCase()
    {
        // Saved before the palette is replaced, because cleanupTestCase() puts this copy back.
        original = QApplication::palette();
        QPalette palette = original;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto role = static_cast<QPalette::ColorRole>(r);
                palette.setColor(group, role, RoleColor(group, role));
            }
        }
        // Installed only once it is filled: the application takes a copy, so later changes to the
        // local palette would not reach it.
        QApplication::setPalette(palette);
    }

    void cleanupTestCase() { QApplication::setPalette(original); }

    // Every row of the table in docs/design.md.
    void systemColorTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("read"); // false: no counterpart, 0
        QTest::addColumn<QPalette::ColorGroup>("group");
        QTest::addColumn<QPalette::ColorRole>("role");
        constexpr auto A = QPalette::Active;
        constexpr auto I = QPalette::Inactive;
        constexpr auto D = QPalette::Disabled;
        const struct {
            const char* name;
            QPalette::ColorGroup group;
            QPalette::ColorRole role;
        } rows[] = {
            {"scroll bar", A, QPalette::Button},
            {"desktop", A, QPalette::Dark},
            {"active caption", A, QPalette::Highlight},
            {"inactive caption", I, QPalette::Highlight},
            {"menu", A, QPalette::Window},
            {"window", A, QPalette::Base},
            {"window frame", A, QPalette::Shadow},
            {"menu text", A, QPalette::WindowText},
            {"window text", A, QPalette::WindowText},
            {"caption text", A, QPalette::HighlightedText},
            {"active border", A, QPalette::Button},
            {"inactive border", I, QPalette::Button},
            {"application workspace", A, QPalette::Dark},
            {"highlight", A, QPalette::Highlight},
            {"highlighted text", A, QPalette::HighlightedText},
            {"button face", A, QPalette::Button},
            {"button shadow", A, QPalette::Dark},
            {"gray text", D, QPalette::Text},
            {"button text", A, QPalette::ButtonText},
            {"inactive caption text", I, QPalette::HighlightedText},
            {"button highlight", A, QPalette::Light},
            {"3-D dark shadow", A, QPalette::Shadow},
            {"3-D light", A, QPalette::Midlight},
            {"tooltip text", A, QPalette::ToolTipText},
            {"tooltip background", A, QPalette::ToolTipBase},
            {nullptr, A, QPalette::NoRole}, // 25, unused
            {"hot-tracked item", A, QPalette::Link},
            {"active caption gradient", A, QPalette::Highlight},
            {"inactive caption gradient", I, QPalette::Highlight},
            {"highlighted menu item", A, QPalette::Highlight},
            {"menu bar", A, QPalette::Window},
        };
        // The position in the array is the system color index under test, so a row put in or left
        // out shifts all that follow. The unused index 25 keeps its place with a null name for
        // that reason.
        for (int index = 0; index < static_cast<int>(std::size(rows)); ++index) {
            const auto& row = rows[index];
            QTest::addRow("%d %s", index, row.name ? row.name : "unused")
                << index << (row.name != nullptr) << row.group << row.role;
        }
        // Indexes 31 to 255 complete the range of a low byte; each must give 0.
        for (int index = static_cast<int>(std::size(rows)); index <= 255; ++index)
            QTest::addRow("%d none", index) << index << false << A << QPalette::NoRole;
    }

    void systemColorTable()
    {
        QFETCH(int, index);
        QFETCH(bool, read);
        QFETCH(QPalette::ColorGroup, group);
        QFETCH(QPalette::ColorRole, role);
        // RoleColor() is not asked for rows without a counterpart, whose role is only a filler. As
        // it never returns black, a 0 from a missing lookup cannot pass for a real color.
        const TColor expected = read ? vcl::qt::FromQColor(RoleColor(group, role)) : 0;
        QCOMPARE(vcl::GetSysColor(index), expected);
        // The same index, now wrapped as a color value, must lead to the same entry as the direct
        // call.
        QCOMPARE(vcl::ColorToRGB(colorvalue::SystemColor(index)), expected);
    }

    void colorToRGB_data()
    {
        const TColor face = vcl::qt::FromQColor(RoleColor(QPalette::Active, QPalette::Button));
        QTest::addColumn<TColor>("color");
        QTest::addColumn<TColor>("expected");
        QTest::newRow("clBtnFace") << vcl::clBtnFace << face;
        // The low byte 0x0F is index 15, the button face in the table above; the top bit marks the
        // value as a system color.
        QTest::newRow("top bit and index only") << TColor(0x8000000F) << face;
        // Only the top bit and the low byte count: the 0x1234 between them is ignored.
        QTest::newRow("other bits set") << TColor(0xFF12340F) << face;
        // As 32 bits, -241 is 0xFFFFFF0F: top bit set, index 15.
        QTest::newRow("-241 ends in 0x0F") << TColor(-241) << face;
        // All bits set gives index 255, which has no counterpart and so yields 0.
        QTest::newRow("-1 is index 255") << TColor(-1) << TColor(0);
        QTest::newRow("black") << vcl::clBlack << vcl::clBlack;
        QTest::newRow("white") << vcl::clWhite << vcl::clWhite;
        QTest::newRow("RGB unchanged") << TColor(0x00123456) << TColor(0x00123456);
        // The low byte is 0x0F again, but the top bit is clear, so this is no system color and
        // comes back whole, top byte included.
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
        // 5 / 2 is 2.5 and gives 3. The next rows show that the sign of the quotient decides the
        // direction: -2.5 gives -3, whichever operand is negative.
        QTest::newRow("half away from zero") << 5 << 1 << 2 << 3;
        QTest::newRow("negative half away from zero") << -5 << 1 << 2 << -3;
        QTest::newRow("negative divisor") << 5 << 1 << -2 << -3;
        QTest::newRow("both negative") << -5 << 1 << -2 << 3;
        QTest::newRow("negative rounds toward zero") << -7 << 1 << 3 << -2;
        // -11 * 120 / 96 is -13.75, which rounds to -14; plain integer division would give -13.
        QTest::newRow("font height at 120 dpi") << -11 << 120 << 96 << -14;
        // The product is 6000000000, too large for 32 bits, though the quotient fits; the
        // intermediate result needs a wider type.
        QTest::newRow("product beyond 32 bits") << 2000000000 << 3 << 4 << 1500000000;
        QTest::newRow("zero") << 0 << 5 << 7 << 0;
        // A zero divisor is answered with -1 and does not trap.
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
