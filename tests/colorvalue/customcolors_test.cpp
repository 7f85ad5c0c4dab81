/*
 * Tests the custom color list from its parts up: the slot names, the hexadecimal text, then
 * reading and writing whole lists. Unset and With build the expected slots, so a row states only
 * the slots that its list fills. The last test joins both directions: random slots written into an
 * empty list must read back the same.
 */
#include "customcolors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace colorvalue;

namespace {

TEST(CustomColorName, SlotsAreLetteredAToP)
{
    const std::pair<int, std::u16string_view> cases[] = {{0, u"ColorA"}, {1, u"ColorB"}, {9, u"ColorJ"}, {15, u"ColorP"}};
    for (const auto& [slot, name] : cases)
        EXPECT_EQ(CustomColorName(slot), name) << slot;
}

TEST(FormatCustomColor, UpperCaseHexAtLeastSixDigits)
{
    const std::pair<std::uint32_t, std::u16string_view> cases[] = {
        {0x0, u"000000"},          {0xA, u"00000A"},          {0xFF, u"0000FF"},
        {0xABCDEF, u"ABCDEF"},     {0xFFFFFF, u"FFFFFF"},     {0x1000000, u"1000000"},
        {0x80000000, u"80000000"}, {0xFFFFFFFF, u"FFFFFFFF"}, {0x0F000000, u"F000000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatCustomColor(value), text) << value;
}

// Every length of text, from one digit to eight, against printf's "%.6X".
TEST(FormatCustomColor, EveryLengthAsPrintfWritesIt)
{
    for (int bits = 0; bits <= 32; ++bits) {
        for (const std::uint64_t low : {0ull, 1ull}) {
            // For bits = 4 this gives 8 and 9, and all gives 15: the ends of that length and one
            // beside. The shifts are done in 64 bits because 1 << 32 is undefined in a 32-bit
            // type.
            const auto value = static_cast<std::uint32_t>(bits == 0 ? low : (1ull << (bits - 1)) | low);
            const auto all = static_cast<std::uint32_t>((1ull << bits) - 1);
            for (const std::uint32_t v : {value, all}) {
                char expected[16];
                const int length = std::snprintf(expected, sizeof expected, "%.6X", v);
                EXPECT_EQ(FormatCustomColor(v), std::u16string(expected, expected + length)) << v;
            }
        }
    }
}

constexpr std::uint32_t unset = UnsetCustomColor;

CustomColorSlots Unset()
{
    CustomColorSlots slots;
    slots.fill(unset);
    return slots;
}

CustomColorSlots With(std::initializer_list<std::pair<int, std::uint32_t>> set)
{
    CustomColorSlots slots = Unset();
    for (const auto& [slot, value] : set)
        slots[static_cast<std::size_t>(slot)] = value;
    return slots;
}

TEST(ReadCustomColors, SlotsFromTheList)
{
    // The last row passes its length of 10 because a string built from the bare literal would stop
    // at the NUL and lose the second F.
    const struct {
        const char* name;
        CustomColorList list;
        CustomColorSlots slots;
    } cases[] = {
        {"empty list", {}, Unset()},
        {"first and last slot", {u"ColorA=FF", u"ColorP=00ff00"}, With({{0, 0xFF}, {15, 0xFF00}})},
        {"empty value", {u"ColorA=", u"ColorB=0"}, With({{1, 0}})},
        {"all bits set", {u"ColorC=FFFFFFFF"}, With({{2, 0xFFFFFFFF}})},
        {"top bit set", {u"ColorD=80000000"}, With({{3, 0x80000000}})},
        {"leading zeros", {u"ColorE=0000000000ABCDEF"}, With({{4, 0xABCDEF}})},
        {"40000 leading zeros", {u"ColorE=" + std::u16string(40000, u'0') + u"FFFFFFFF"}, With({{4, 0xFFFFFFFF}})},
        {"any letter case", {u"colore=1", u"COLORF=2"}, With({{4, 1}, {5, 2}})},
        {"first entry wins", {u"ColorG=1", u"ColorG=2"}, With({{6, 1}})},
        {"no separator, no entry", {u"ColorH", u"ColorH"}, Unset()},
        {"other names", {u"ColorQ=5", u"Color=5", u"ColorAA=5", u"X=1"}, Unset()},
        {"value ends at a NUL", {std::u16string(u"ColorI=F\0" u"F", 10)}, With({{8, 0xF}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadCustomColors(c.list), c.slots);
    }
}

TEST(ReadCustomColors, ValueThatIsNotHexThrows)
{
    // The reader puts "$" in front, so even texts that StrToInt takes by themselves fail here:
    // "-1" becomes "$-1" and "0x10" becomes "$0x10". ColorA is valid, so the exception comes from
    // ColorB.
    for (std::u16string_view value : {u"xyz", u"-1", u" FF", u"FF ", u"$FF", u"0x10", u"100000000", u"\uFF11"}) {
        const CustomColorList list = {u"ColorA=1", u"ColorB=" + std::u16string(value)};
        EXPECT_THROW(ReadCustomColors(list), EConvertError) << ::testing::PrintToString(std::u16string(value));
    }
}

TEST(WriteCustomColors, ReplacesInPlaceAndAppendsTheRest)
{
    CustomColorList list = {u"Other=1", u"ColorC=123456", u"colorA=1", u"ColorB"};
    CustomColorSlots slots = Unset();
    slots[0] = 0xFF;
    slots[2] = 0;

    WriteCustomColors(list, slots);

    // Only C and A have entries to replace; the other 14 slots are appended in slot order, B among
    // them.
    ASSERT_EQ(list.size(), 4u + 14u);
    EXPECT_EQ(list[0], u"Other=1");
    EXPECT_EQ(list[1], u"ColorC=000000");
    // The whole entry is rewritten, so the name takes the spelling "ColorA" too.
    EXPECT_EQ(list[2], u"ColorA=0000FF");
    EXPECT_EQ(list[3], u"ColorB"); // not an entry, so left alone
    EXPECT_EQ(list[4], u"ColorB=FFFFFFFF");
    EXPECT_EQ(list[5], u"ColorD=FFFFFFFF");
    EXPECT_EQ(list.back(), u"ColorP=FFFFFFFF");

    // Writing again replaces every entry and adds none.
    slots[15] = 0xABCDEF;
    WriteCustomColors(list, slots);
    EXPECT_EQ(list.size(), 18u);
    EXPECT_EQ(list.back(), u"ColorP=ABCDEF");
}

TEST(CustomColors, WrittenSlotsReadBackUnchanged)
{
    std::mt19937 rng(16);
    const std::uint32_t edges[] = {0, 1, 0xFFFFFF, 0x1000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    for (int round = 0; round < 200; ++round) {
        CustomColorSlots slots;
        // About a third of the slots get an edge value; the rest are shifted by 0 to 31 bits, so
        // that short numbers turn up as well as full ones.
        for (std::uint32_t& s : slots)
            s = rng() % 3 == 0 ? edges[rng() % std::size(edges)] : rng() >> (rng() % 32);
        CustomColorList list;
        WriteCustomColors(list, slots);
        ASSERT_EQ(list.size(), 16u);
        ASSERT_EQ(ReadCustomColors(list), slots);
    }
}

} // namespace
