/*
 * Tests the decimal text that IntToStr and IntToChars write. A short table fixes texts by hand;
 * ExpectRoundTrip then holds many more values against std::to_chars and reads each text back
 * through StrToInt and TryStrToInt. Those values come from EdgeValues and from a seeded generator.
 */
#include "colorvalue.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace colorvalue;

namespace {

struct WriteCase {
    TColor value;
    std::u16string_view text;
};

class Writes : public ::testing::TestWithParam<WriteCase> {};

TEST_P(Writes, PlainDecimal)
{
    const WriteCase& c = GetParam();
    EXPECT_EQ(IntToStr(c.value), c.text);

    // IntToChars writes exactly the text and not one unit more.
    char16_t buffer[MaxIntChars + 4];
    // The buffer has four spare units, and "#" appears in no number, so a unit written past the
    // returned end shows up as a changed mark.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    char16_t* end = IntToChars(buffer, c.value);
    EXPECT_EQ(std::u16string_view(buffer, static_cast<std::size_t>(end - buffer)), c.text);
    EXPECT_TRUE(std::all_of(end, std::end(buffer), [](char16_t u) { return u == u'#'; }));
}

INSTANTIATE_TEST_SUITE_P(Values, Writes, ::testing::Values(
    WriteCase{0, u"0"},
    WriteCase{1, u"1"},
    WriteCase{-1, u"-1"},
    WriteCase{9, u"9"},
    WriteCase{10, u"10"},
    WriteCase{-10, u"-10"},
    WriteCase{255, u"255"},
    WriteCase{16777215, u"16777215"},
    WriteCase{-16777201, u"-16777201"},
    WriteCase{-16777208, u"-16777208"},
    WriteCase{1000000000, u"1000000000"},
    WriteCase{999999999, u"999999999"},
    WriteCase{INT32_MAX, u"2147483647"},
    WriteCase{INT32_MIN, u"-2147483648"},
    WriteCase{INT32_MIN + 1, u"-2147483647"}));

std::vector<TColor> EdgeValues()
{
    std::vector<TColor> values;
    // The 64-bit counter lets the loop end: after 1000000000 comes 10000000000, which a 32-bit one
    // could not hold.
    for (std::int64_t p = 1; p <= INT32_MAX; p *= 10)
        for (std::int64_t v : {p - 1, p, p + 1})
            if (v <= INT32_MAX)
                values.insert(values.end(), {static_cast<TColor>(v), static_cast<TColor>(-v)});
    // Unsigned arithmetic keeps the neighbors defined at the sign change: for bit 31, p - 1
    // becomes INT32_MAX and p becomes INT32_MIN.
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t p = std::uint32_t{1} << bit;
        for (std::uint32_t v : {p - 1, p, p + 1})
            values.push_back(static_cast<TColor>(v));
    }
    values.insert(values.end(), {INT32_MIN, INT32_MAX, clBtnFace, clWindowText, clWhite});
    return values;
}

// What IntToStr writes, StrToInt reads back unchanged; and what it writes is
// what the standard library writes, widened.
void ExpectRoundTrip(TColor v)
{
    char expected[MaxIntChars];
    const auto [end, ec] = std::to_chars(expected, expected + MaxIntChars, v);
    ASSERT_EQ(ec, std::errc{});
    const std::u16string text = IntToStr(v);
    ASSERT_EQ(text, std::u16string(expected, end));
    ASSERT_EQ(StrToInt(text), v);
    ASSERT_EQ(TryStrToInt(text), v);
}

TEST(RoundTrip, EdgeValues)
{
    for (TColor v : EdgeValues()) {
        SCOPED_TRACE(v);
        ExpectRoundTrip(v);
    }
}

TEST(RoundTrip, SeededRandomValues)
{
    std::mt19937 rng(4242);
    std::uniform_int_distribution<TColor> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> width(0, 31);
    for (int k = 0; k < 300000; ++k) {
        // Mix full-range values with short ones, so that every length shows up.
        TColor v = any(rng);
        // The shift keeps the sign, so short negative numbers turn up too.
        if (k % 2)
            v >>= width(rng);
        SCOPED_TRACE(v);
        ExpectRoundTrip(v);
    }
}

} // namespace
