/*
 * Tests which values ColorToRGB looks up in the color scheme. Both tests go through Resolve, whose
 * callback answers from SchemeColor and counts its calls. In the table, a negative value must
 * cause exactly one lookup, by its lowest byte; the others must come back as they are, without a
 * lookup.
 */
#include "colorvalue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

using namespace colorvalue;

namespace {

// A stand-in for the system's color scheme: a distinct RGB for every index,
// and a count of how often it was asked.
class ColorToRGBTest : public ::testing::Test {
protected:
    // Red is the index itself, so no two indexes share a color; index 15 gives RGB(15, 240, 43).
    static constexpr TColor SchemeColor(int index) { return RGB(index, 255 - index, (index * 37) & 0xFF); }

    TColor Resolve(TColor c)
    {
        return ColorToRGB(c, [this](int index) {
            ++lookups;
            EXPECT_GE(index, 0);
            EXPECT_LE(index, 255);
            return SchemeColor(index);
        });
    }

    int lookups = 0;
};

struct ResolveCase {
    TColor value;
    int schemeIndex; // -1: the value is returned unchanged
};

class Resolves : public ColorToRGBTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(Resolves, SystemColorsByLowestByteOthersUnchanged)
{
    const ResolveCase& c = GetParam();
    const TColor expected = c.schemeIndex < 0 ? c.value : SchemeColor(c.schemeIndex);
    EXPECT_EQ(Resolve(c.value), expected);
    // GoogleTest builds a new fixture for each row, so the count starts at 0 here.
    EXPECT_EQ(lookups, c.schemeIndex < 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Values, Resolves, ::testing::Values(
    ResolveCase{clBtnFace, 15},          // -16777201
    ResolveCase{-16777201, 15},
    ResolveCase{static_cast<TColor>(0x8000000Fu), 15},
    ResolveCase{static_cast<TColor>(0xFFFFFF0Fu), 15},
    ResolveCase{static_cast<TColor>(0xA5C3E10Fu), 15},
    ResolveCase{clWindowText, 8},
    ResolveCase{-1, 255},
    ResolveCase{INT32_MIN, 0},
    ResolveCase{static_cast<TColor>(0xFF000000u), 0},
    ResolveCase{static_cast<TColor>(0xFF0000FFu), 255},
    ResolveCase{0, -1},
    ResolveCase{clWhite, -1},            // 16777215
    ResolveCase{255, -1},
    ResolveCase{0x0100000F, -1},         // a nonzero top byte is handed on as it is
    ResolveCase{0x12345678, -1},
    ResolveCase{INT32_MAX, -1}));

TEST_F(ColorToRGBTest, NegativeValuesWithTheSameLowestByteAgree)
{
    std::mt19937 rng(15);
    for (int k = 0; k < 20000; ++k) {
        // The top bit makes the value negative, hence a system color; the other 31 bits stay
        // random.
        const std::uint32_t bits = rng() | 0x80000000u;
        const TColor v = static_cast<TColor>(bits);
        ASSERT_EQ(Resolve(v), Resolve(SystemColor(static_cast<int>(bits & 0xFF)))) << v;
    }
}

} // namespace
