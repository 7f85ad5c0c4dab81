/*
 * Checks the conversions between a TColor and the web's hex text, and from red, green and blue as
 * fractions of one to a TColor. Tables pair each input with its expected result, where nullopt
 * means the input is refused rather than read as some default color. Two loops then check that
 * values survive conversion: colors written as text and read back, and bytes divided by 255 and
 * scaled up again.
 */
#include "webcolor.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

using namespace colorvalue;

namespace {

// Keeps only the low byte of each unit, which is enough for a failure message: a full-width 1
// (U+FF11) comes out as the byte 0x11.
std::string Printable(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(WebHexToColor, TextsToColorOrNothing)
{
    // A short form doubles each digit, so 0f8 gives 00, FF, 88. The text with a NUL states its
    // length of 7, because a view built from the bare literal would end at the NUL and test only
    // #12.
    const struct {
        std::u16string_view text;
        std::optional<TColor> color;
    } cases[] = {
        // The four forms, red first, unlike the value's own $BBGGRR.
        {u"#FF0000", RGB(255, 0, 0)},
        {u"0000ff", RGB(0, 0, 255)},
        {u"#12aB3c", RGB(0x12, 0xAB, 0x3C)},
        {u"#F00", RGB(255, 0, 0)},
        {u"0f8", RGB(0, 0xFF, 0x88)},
        {u"#abc", RGB(0xAA, 0xBB, 0xCC)},
        {u"#000000", RGB(0, 0, 0)},
        {u"FFFFFF", RGB(255, 255, 255)},
        // Spaces around are ignored, not inside.
        {u"  #123456 ", RGB(0x12, 0x34, 0x56)},
        {u" fff", RGB(255, 255, 255)},
        {u"# 123456", std::nullopt},
        {u"12 34 56", std::nullopt},
        // Incomplete or too long, on the way to a complete text.
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"#", std::nullopt},
        {u"#1", std::nullopt},
        {u"#12", std::nullopt},
        {u"#1234", std::nullopt},
        {u"#12345", std::nullopt},
        {u"#1234567", std::nullopt},
        {u"12345678", std::nullopt},
        // Not hex, or not the web's form.
        {u"##123456", std::nullopt},
        {u"#12345G", std::nullopt},
        {u"$123456", std::nullopt},
        {u"0x123456", std::nullopt},
        {u"#-12345", std::nullopt},
        {u"\t#123456", std::nullopt},
        {u"#１２３", std::nullopt}, // full-width digits
        {std::u16string_view(u"#12\0" u"456", 7), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebHexToColor(c.text), c.color) << '"' << Printable(c.text) << '"';
}

TEST(WebHexToColor, SixDigitsOnlyWhenAsked)
{
    // SixDigits drops the short forms but still takes surrounding spaces and a missing #.
    const struct {
        std::u16string_view text;
        std::optional<TColor> color;
    } cases[] = {
        {u"#FF8000", RGB(255, 128, 0)},
        {u" 00ff7f  ", RGB(0, 255, 127)},
        {u"#F00", std::nullopt},
        {u"abc", std::nullopt},
        {u" #123 ", std::nullopt},
        {u"#12345", std::nullopt},
        {u"#12345G", std::nullopt},
        {u"#1234567", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebHexToColor(c.text, WebHexForms::SixDigits), c.color) << '"' << Printable(c.text) << '"';
}

TEST(ColorToWebHex, UpperCaseRedFirstFromTheLow24Bits)
{
    // Bits above the low 24 are dropped: 0x7F123456 leaves 0x123456, whose lowest byte 0x56 is
    // red, hence #563412.
    const struct {
        TColor color;
        std::u16string_view text;
    } cases[] = {
        {RGB(255, 0, 0), u"#FF0000"},         {RGB(0, 0, 255), u"#0000FF"},
        {RGB(0x12, 0xAB, 0x3C), u"#12AB3C"}, {0, u"#000000"},
        {0xFFFFFF, u"#FFFFFF"},               {0x7F123456, u"#563412"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToWebHex(c.color), c.text) << c.color;
}

TEST(ColorToWebHex, ReadBackUnchanged)
{
    // The step changes all three bytes at once, sampling 254 colors instead of all 16 million.
    for (TColor c = 0; c <= 0xFFFFFF; c += 0x010305)
        ASSERT_EQ(WebHexToColor(ColorToWebHex(c)), c) << c;
}

TEST(UnitRgbToColor, ChannelsRoundedToBytes)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Out-of-range channels, infinities included, are clamped to 0 or 255, while one NaN refuses
    // the whole color. Halves round up: 0.5 * 255 = 127.5 gives 128.
    const struct {
        double r, g, b;
        std::optional<TColor> color;
    } cases[] = {
        {1, 0, 0, RGB(255, 0, 0)},
        {0, 0, 1, RGB(0, 0, 255)},
        {0.5, 0.5, 0.5, RGB(128, 128, 128)},
        // Every byte that a portal scales down is read back exactly.
        {18 / 255.0, 171 / 255.0, 60 / 255.0, RGB(18, 171, 60)},
        {0.4 / 255, 254.6 / 255, 127.49 / 255, RGB(0, 255, 127)},
        {-0.1, 1.5, -inf, RGB(0, 255, 0)},
        {inf, 0, 0, RGB(255, 0, 0)},
        {nan, 0, 0, std::nullopt},
        {0, 0, nan, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitRgbToColor(c.r, c.g, c.b), c.color) << c.r << ' ' << c.g << ' ' << c.b;
}

TEST(UnitRgbToColor, EveryByteComesBack)
{
    // A product landing just under v must still give v, which truncating would not.
    for (int v = 0; v <= 255; ++v)
        ASSERT_EQ(UnitRgbToColor(v / 255.0, v / 255.0, v / 255.0), RGB(v, v, v)) << v;
}

} // namespace
