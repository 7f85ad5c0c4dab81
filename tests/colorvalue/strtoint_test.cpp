/*
 * Tests the reading of integers from text. Tables of worked rows go through ExpectReads, which
 * asks TryStrToInt, StrToInt and the plain model for the same answer. Three generators, of
 * combined pieces, random units and written numbers, then feed ExpectAgreesWithModel, which
 * compares TryStrToInt with the model and returns how many texts were accepted and rejected, so
 * that a test can demand enough of a kind. The remaining tests hold the throwing call against the
 * other one and check the message of its exception.
 */
#include "colorvalue.h"
#include "strtoint_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace colorvalue;
using namespace std::literals;

namespace {

struct ReadCase {
    std::u16string_view text;
    std::optional<TColor> expected; // nothing: the text must fail
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its text; without
// it the row would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::u16string(c.text));
}

// Every read goes through both entry points and the model, so a row checks
// the parser, the throwing wrapper and the model at once.
void ExpectReads(std::u16string_view text, std::optional<TColor> expected)
{
    EXPECT_EQ(TryStrToInt(text), expected);
    EXPECT_EQ(model::StrToInt(text), expected) << "the model disagrees";
    if (expected)
        EXPECT_EQ(StrToInt(text), *expected);
    else
        EXPECT_THROW(StrToInt(text), EConvertError);
}

class Reads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reads, GivesValueOrFails)
{
    ExpectReads(GetParam().text, GetParam().expected);
}

// Converts to the empty optional in a row's expected field.
constexpr auto fails = std::nullopt;

// The table of worked results that the rules come with.
INSTANTIATE_TEST_SUITE_P(WorkedResults, Reads, ::testing::Values(
    ReadCase{u"", fails},
    ReadCase{u" ", fails},
    ReadCase{u"0", 0},
    ReadCase{u"-0", 0},
    ReadCase{u"+5", 5},
    ReadCase{u"  12", 12},
    ReadCase{u"12 ", fails},
    ReadCase{u"0012", 12},
    ReadCase{u"1e3", fails},
    ReadCase{u"12a", fails},
    ReadCase{u"-", fails},
    ReadCase{u"+-1", fails},
    ReadCase{u"- 5", fails},
    ReadCase{u" -5", -5},
    ReadCase{u"$ff", 255},
    ReadCase{u"0x1A", 26},
    ReadCase{u"x1a", 26},
    ReadCase{u"X", fails},
    ReadCase{u"-$1", -1},
    ReadCase{u"$-1", fails},
    ReadCase{u"$FFFFFFFF", -1},
    ReadCase{u"$100000000", fails},
    ReadCase{u"0x0000000000FF", 255},
    ReadCase{u"2147483647", 2147483647},
    ReadCase{u"2147483648", fails},
    ReadCase{u"-2147483648", INT32_MIN},
    ReadCase{u"-2147483649", fails},
    ReadCase{u"16777215", 16777215}));

// A sign works on hexadecimal as well, and only the low 32 bits of the result count: -$FFFFFFFF is
// -4294967295, whose low 32 bits are 1, and -$80000000 has the same bits as $80000000.
INSTANTIATE_TEST_SUITE_P(Signs, Reads, ::testing::Values(
    ReadCase{u"+0", 0},
    ReadCase{u"--1", fails},
    ReadCase{u"-+1", fails},
    ReadCase{u"+", fails},
    ReadCase{u"   -", fails},
    ReadCase{u"+$10", 16},
    ReadCase{u"-0x10", -16},
    ReadCase{u"-$FFFFFFFF", 1},
    ReadCase{u"-$80000000", INT32_MIN},
    ReadCase{u"-00", 0},
    ReadCase{u"-007", -7}));

// Only U+0020 is skipped, and only before the sign.
INSTANTIATE_TEST_SUITE_P(Spaces, Reads, ::testing::Values(
    ReadCase{u"\t12", fails},
    ReadCase{u"\u00A012", fails},
    ReadCase{u"\u300012", fails},
    ReadCase{u"\n12", fails},
    ReadCase{u"12\t", fails},
    ReadCase{u"$ 1", fails},
    ReadCase{u"0x 1", fails},
    ReadCase{u"1 2", fails},
    ReadCase{u"          7", 7}));

// One prefix at most, with at least one digit after it. In "00x5" the second unit is not an x, so
// the text is read as decimal and fails at the x; "0$1" fails at the $ in the same way.
INSTANTIATE_TEST_SUITE_P(Prefixes, Reads, ::testing::Values(
    ReadCase{u"$", fails},
    ReadCase{u"x", fails},
    ReadCase{u"0x", fails},
    ReadCase{u"0X", fails},
    ReadCase{u"-0x", fails},
    ReadCase{u"0Xff", 255},
    ReadCase{u"Xff", 255},
    ReadCase{u"$$1", fails},
    ReadCase{u"0x0x1", fails},
    ReadCase{u"0$1", fails},
    ReadCase{u"00x5", fails},
    ReadCase{u"x0000FF", 255},
    ReadCase{u"$aBcDeF", 0xABCDEF},
    ReadCase{u"$g", fails},
    ReadCase{u"$FFx", fails},
    ReadCase{u"#FF", fails},
    ReadCase{u"0b1", fails},
    ReadCase{u"h1", fails},
    ReadCase{u"0x\uFF11", fails}));

// The 32-bit limits and the overflow guards just around them.
INSTANTIATE_TEST_SUITE_P(Limits, Reads, ::testing::Values(
    ReadCase{u"$80000000", INT32_MIN},
    ReadCase{u"$7FFFFFFF", INT32_MAX},
    ReadCase{u"$0FFFFFFF", 0x0FFFFFFF},
    ReadCase{u"$0FFFFFFF0", -16},  // the leading zero is not a significant digit
    ReadCase{u"$10000000", 0x10000000},
    ReadCase{u"$FFFFFFF0", -16},
    ReadCase{u"$000000001", 1},
    ReadCase{u"$00000000000000000000FFFFFFFF", -1},
    ReadCase{u"$FFFFFFFF0", fails},
    ReadCase{u"$1FFFFFFFF", fails},
    ReadCase{u"214748364", 214748364},
    ReadCase{u"2147483640", 2147483640},
    ReadCase{u"-2147483647", -2147483647},
    ReadCase{u"2147483649", fails},
    ReadCase{u"2147483650", fails},
    ReadCase{u"4294967295", fails},
    ReadCase{u"4294967296", fails},
    ReadCase{u"-4294967296", fails},
    ReadCase{u"21474836470", fails},
    ReadCase{u"99999999999999999999", fails},
    ReadCase{u"00000000000000000000000002147483647", 2147483647},
    ReadCase{u"-00000000000000000000000002147483648", INT32_MIN},
    ReadCase{u"000000000000000000000000", 0},
    ReadCase{u"-16777201", -16777201}));

// A NUL unit ends the text; anything outside ASCII is not a digit.
INSTANTIATE_TEST_SUITE_P(Units, Reads, ::testing::Values(
    ReadCase{u"\0"sv, fails},
    ReadCase{u"\0"
             u"12"sv, fails},
    ReadCase{u"12\0abc"sv, 12},
    ReadCase{u"0\0x1"sv, 0},
    ReadCase{u"$ff\0 "sv, 255},
    ReadCase{u"  \0"
             u"5"sv, fails},
    ReadCase{u"-\0"
             u"5"sv, fails},
    ReadCase{u"0x\0"
             u"1"sv, fails},
    ReadCase{u"\uFF11\uFF12", fails},
    ReadCase{u"1\uFF12", fails},
    ReadCase{u"\u0661", fails},
    ReadCase{u"\u00B2", fails},
    ReadCase{u"\uFF0D1", fails},
    ReadCase{u"\uFF0B1", fails},
    ReadCase{u"\uFF04FF", fails},
    ReadCase{u"$\uFF21", fails},
    ReadCase{u"1\xD800"sv, fails},
    ReadCase{u"\xDC00"
             u"1"sv, fails},
    ReadCase{u"\u0130", fails},
    ReadCase{u"\U0001D7CF", fails}));

// A view that ends early must be read as ending there, whatever follows it in memory.
struct ViewCase {
    std::u16string_view buffer;
    // Must not exceed the buffer: substr would cut the view short, while the exact copy would
    // still be viewed at this length.
    std::size_t length;
    std::optional<TColor> expected;
};

class ReadsOnlyTheView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ReadsOnlyTheView, IgnoresWhatFollows)
{
    const ViewCase& c = GetParam();
    const std::u16string_view inside = c.buffer.substr(0, c.length);
    ExpectReads(inside, c.expected);

    // An exact-size copy without a terminator lets the address sanitizer
    // catch any read beyond the last unit.
    const auto exact = std::make_unique<char16_t[]>(c.length);
    std::copy(inside.begin(), inside.end(), exact.get());
    ExpectReads(std::u16string_view(exact.get(), c.length), c.expected);

    if (!c.expected) {
        // Only the view is quoted, never what follows it (the cases are ASCII).
        const std::string quoted(inside.begin(), inside.end());
        // That an exception comes at all was already checked by ExpectReads, so only its text is
        // compared here.
        try {
            StrToInt(inside);
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "„" + quoted + "“ ist kein gültiger ganzzahliger Wert");
        }
    }
}

// Reading on would change the result: "12 " is 12 at length 2 but fails as a whole, and
// "$FF0000000" cut to 9 units is $FF000000, or -16777216, where the tenth unit would overflow.
INSTANTIATE_TEST_SUITE_P(Views, ReadsOnlyTheView, ::testing::Values(
    ViewCase{u"12345", 2, 12},
    ViewCase{u"12 ", 2, 12},
    ViewCase{u"$FFx", 3, 255},
    ViewCase{u"$FF0000000", 9, -16777216},
    ViewCase{u"0x1", 1, 0},
    ViewCase{u"0x1", 2, fails},
    ViewCase{u"-5", 1, fails},
    ViewCase{u"  7", 2, fails},
    ViewCase{u"2147483648", 9, 214748364},
    ViewCase{u"-21474836489", 11, INT32_MIN},
    ViewCase{u"$", 0, fails},
    ViewCase{u"0", 0, fails}));

// The real parser against the model over texts built from the pieces that
// matter to the rules: every combination, then seeded random strings.
std::vector<std::u16string> CombinedTexts()
{
    // Pieces with a NUL need the sv suffix: a view made from the bare literal would measure up to
    // the NUL and lose it.
    const std::u16string_view leads[] = {u"", u" ", u"   ", u"\t", u" \t", u"\u3000", u"\0"sv};
    const std::u16string_view signs[] = {u"", u"-", u"+", u"--", u"+-", u"-+", u"- ", u"\uFF0D"};
    const std::u16string_view prefixes[] = {u"", u"$", u"x", u"X", u"0x", u"0X", u"0", u"00",
                                            u"0000000000000", u"$$", u"0x0x", u"0$", u"x$", u"$0x",
                                            u"\0"sv};
    // The numbers sit on both sides of the overflow guards. With the tail "0", 214748364 becomes
    // 2147483640 and fits, while 214748365 becomes 2147483650 and does not; in hexadecimal,
    // FFFFFFF can take one more digit and FFFFFFFF cannot.
    const std::u16string_view bodies[] = {
        u"", u"0", u"1", u"9", u"a", u"F", u"g", u"12a", u"1e3",
        u"214748364", u"214748365", u"2147483640", u"2147483647", u"2147483648", u"2147483649",
        u"2147483650", u"21474836470", u"4294967295", u"4294967296", u"4294967297",
        u"99999999999", u"0000000000002147483648",
        u"0FFFFFFF", u"0FFFFFFF0", u"10000000", u"FFFFFFF", u"FFFFFFFF", u"ffffffff",
        u"FFFFFFFF0", u"100000000", u"80000000", u"7FFFFFFF", u"7fffffff", u"1A", u"fg",
        u"000000000FFFFFFFF", u"\uFF11\uFF12", u"\u0661\u0662", u"\u00B9",
        u"\xD800"sv, u"\xDFFF"sv, u"1\xDBFF"sv, u"1\0"
                                               u"9"sv};
    // The literal is split after the NUL because "\05" would be read as a single octal escape.
    const std::u16string_view tails[] = {u"", u" ", u"\t", u"\0"sv, u"\0"
                                                                    u"5"sv,
                                         u"x", u"0", u"\uFF10", u"$"};
    std::vector<std::u16string> texts;
    for (auto lead : leads)
        for (auto sign : signs)
            for (auto prefix : prefixes)
                for (auto body : bodies)
                    for (auto tail : tails) {
                        std::u16string t(lead);
                        t += sign;
                        t += prefix;
                        t += body;
                        t += tail;
                        texts.push_back(std::move(t));
                    }
    return texts;
}

std::vector<std::u16string> RandomTexts(std::size_t count, std::uint32_t seed)
{
    // Units that steer the rules, weighted well above the rest of UTF-16.
    const std::u16string_view alphabet = u"0000111999abcfgxX$ +-\t\0\uFF10\uFF19\u0660\xD800\xDC00"sv;
    // The seed is fixed, so with the same standard library a failing text comes back on the next
    // run.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> length(0, 16);
    // Both ends of the distribution are inclusive, hence the - 1; without it the index could be
    // one past the alphabet.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> anyUnit(0, 0xFFFF);
    std::bernoulli_distribution rare(0.05);
    std::vector<std::u16string> texts;
    texts.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        std::u16string t(length(rng), u'\0');
        for (char16_t& u : t)
            u = rare(rng) ? static_cast<char16_t>(anyUnit(rng)) : alphabet[pick(rng)];
        texts.push_back(std::move(t));
    }
    return texts;
}

// Numbers of every size around the limits, in every written form, so that
// plenty of the texts are accepted.
std::vector<std::u16string> WrittenNumbers(std::size_t count, std::uint32_t seed)
{
    std::mt19937_64 rng(seed);
    // Up to 36 bits, so that some numbers are too large even for hexadecimal.
    std::uniform_int_distribution<int> bits(0, 36);
    std::uniform_int_distribution<int> zeros(0, 3);
    std::uniform_int_distribution<int> form(0, 7);
    // The order matters: hex below takes entries 1 to 5 as the hexadecimal prefixes. The empty
    // entry stands twice, so plain decimal comes up twice as often as any one prefix.
    const char* const forms[] = {"", "$", "x", "X", "0x", "0X", "0", ""};
    std::vector<std::u16string> texts;
    texts.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const int b = bits(rng);
        // Keeps the top b random bits. Zero bits are handled apart because shifting a 64-bit value
        // by 64 is undefined.
        std::uint64_t magnitude = b == 0 ? 0 : rng() >> (64 - b);
        // With b = 31 this gives 2147483648, 2147483647 or 2147483646, around the largest positive
        // value. For b = 0 the subtraction could wrap below zero, which b > 1 rules out.
        if (b > 1 && rng() % 4 == 0) // land right on a boundary now and then
            magnitude = (std::uint64_t{1} << b) - (rng() % 3);
        const int f = form(rng);
        const bool hex = f >= 1 && f <= 5;
        char digits[32];
        const int n = std::snprintf(digits, sizeof digits, hex ? "%llX" : "%llu",
                                    static_cast<unsigned long long>(magnitude));
        // Put together in the one order that the rules accept: spaces, sign, prefix, zeros,
        // digits.
        std::u16string t;
        t.append(static_cast<std::size_t>(rng() % 3), u' ');
        if (const auto s = rng() % 3; s != 0)
            t += s == 1 ? u'-' : u'+';
        for (const char* p = forms[f]; *p; ++p)
            t += static_cast<char16_t>(*p);
        // One text in four gets 20 extra zeros, which must not count toward the overflow limit.
        t.append(static_cast<std::size_t>(zeros(rng) == 0 ? 20 : 0), u'0');
        for (int i = 0; i < n; ++i)
            t += static_cast<char16_t>(digits[i]);
        texts.push_back(std::move(t));
    }
    return texts;
}

struct Tally {
    std::size_t accepted = 0;
    std::size_t rejected = 0;
};

// Counts every mismatch but describes only the first ten, so that a broken rule does not flood the
// output; the closing check reports the total. Comparing the optionals also catches a text that
// one side accepts and the other refuses.
Tally ExpectAgreesWithModel(const std::vector<std::u16string>& texts)
{
    Tally tally;
    std::size_t mismatches = 0;
    for (const std::u16string& t : texts) {
        const auto got = TryStrToInt(t);
        const auto want = model::StrToInt(t);
        (got ? tally.accepted : tally.rejected)++;
        if (got != want && ++mismatches <= 10)
            ADD_FAILURE() << ::testing::PrintToString(t) << " gives " << ::testing::PrintToString(got)
                          << ", the model " << ::testing::PrintToString(want);
    }
    EXPECT_EQ(mismatches, 0u);
    return tally;
}

TEST(StrToIntAgainstModel, EveryCombinationOfPieces)
{
    const auto texts = CombinedTexts();
    // 7 leads, 8 signs, 15 prefixes, 43 bodies and 9 tails multiply to 325,080 texts.
    ASSERT_GT(texts.size(), 100000u);
    const Tally tally = ExpectAgreesWithModel(texts);
    // A generator that only ever builds failures would prove nothing.
    EXPECT_GT(tally.accepted, 1000u);
}

TEST(StrToIntAgainstModel, SeededRandomTexts)
{
    const Tally tally = ExpectAgreesWithModel(RandomTexts(300000, 20240611));
    EXPECT_GT(tally.accepted, 10000u);
}

TEST(StrToIntAgainstModel, SeededWrittenNumbers)
{
    const Tally tally = ExpectAgreesWithModel(WrittenNumbers(300000, 77));
    EXPECT_GT(tally.accepted, 100000u);
    // These texts are well formed, so a rejection can only come from size: decimal past the 32-bit
    // limits, or hexadecimal past FFFFFFFF.
    EXPECT_GT(tally.rejected, 10000u);
}

TEST(StrToInt, ThrowsExactlyWhenTryFails)
{
    // The model has no part here; the two entry points are compared with each other.
    for (const std::u16string& t : RandomTexts(5000, 5)) {
        const auto value = TryStrToInt(t);
        if (value)
            EXPECT_EQ(StrToInt(t), *value);
        else
            EXPECT_THROW(StrToInt(t), EConvertError) << ::testing::PrintToString(t);
    }
}

// The error's message is German and quotes the text, cut short when it is long.
struct MessageCase {
    const char* name;
    std::u16string text;
    std::string quoted;
};

TEST(EConvertError, QuotesTheTextInItsMessage)
{
    // 524,288 units of two bytes each make the megabyte; the message must still quote only the
    // first 40 units.
    const std::u16string megabyte = u"12" + std::u16string(1 << 19, u'x');
    // The surrogate pair takes units 40 and 41, so a cut after 40 units would leave half of it.
    // The expected text has it whole, followed by the ellipsis.
    const std::u16string pairAtCut = std::u16string(39, u'a') + u"\U0001F600" + u"bbb";
    // A lone surrogate has no UTF-8 form, so the message shows U+FFFD, the bytes EF BF BD. The
    // literals are split before the "2" because it would otherwise count as another digit of the
    // hex escape.
    const MessageCase cases[] = {
        {"short", u"abc", "abc"},
        {"empty", u"", ""},
        {"umlaut", u"Grün", "Grün"},
        {"lone surrogate", u"1\xD800"
                           u"2",
         "1\xEF\xBF\xBD"
         "2"},
        {"exactly the limit", std::u16string(40, u'7'), std::string(40, '7')},
        {"one over the limit", std::u16string(41, u'7'), std::string(40, '7') + "…"},
        {"a megabyte", megabyte, "12" + std::string(38, 'x') + "…"},
        {"pair kept whole at the cut", pairAtCut, std::string(39, 'a') + "\xF0\x9F\x98\x80…"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            StrToInt(c.text);
            // The comparison sits in the handler, so without this line a call that returned
            // normally would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "„" + c.quoted + "“ ist kein gültiger ganzzahliger Wert");
        }
    }
}

} // namespace
