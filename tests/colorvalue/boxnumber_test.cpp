#include "boxnumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace colorvalue;

namespace {

std::string Printable(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Each text in a box of 240 (luminance) and of 255 (red).
TEST(BoxText, ReadAndKeptWithinTheScale)
{
    const struct {
        std::u16string_view text;
        bool typable;
        std::optional<int> in240;
        std::optional<int> in255;
    } cases[] = {
        {u"0", true, 0, 0},
        {u"7", true, 7, 7},
        {u"007", true, 7, 7},
        {u"120", true, 120, 120},
        {u"240", true, 240, 240},
        // Past the scale: its top.
        {u"241", true, 240, 241},
        {u"255", true, 240, 255},
        {u"256", true, 240, 255},
        {u"999", true, 240, 255},
        // On the way to a number: held, but no number yet.
        {u"", true, std::nullopt, std::nullopt},
        // Not a box's text.
        {u"1000", false, std::nullopt, std::nullopt},
        {u"0000", false, std::nullopt, std::nullopt},
        {u"-1", false, std::nullopt, std::nullopt},
        {u"+1", false, std::nullopt, std::nullopt},
        {u" 1", false, std::nullopt, std::nullopt},
        {u"1 ", false, std::nullopt, std::nullopt},
        {u"1.5", false, std::nullopt, std::nullopt},
        {u"1e2", false, std::nullopt, std::nullopt},
        {u"$10", false, std::nullopt, std::nullopt},
        {u"\u0661", false, std::nullopt, std::nullopt}, // Arabic-Indic one
        {u"\uFF11", false, std::nullopt, std::nullopt}, // full-width one
        {std::u16string_view(u"1\0" u"2", 3), false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + Printable(c.text) + '"');
        EXPECT_EQ(BoxTextTypable(c.text), c.typable);
        EXPECT_EQ(BoxTextToInt(c.text, 240), c.in240);
        EXPECT_EQ(BoxTextToInt(c.text, 255), c.in255);
        // A box's number is said by its own text only, not by one past the scale.
        if (c.in255) {
            EXPECT_EQ(BoxTextSays(c.text, *c.in255), c.text != u"256" && c.text != u"999");
        }
    }
}

TEST(BoxText, SaysOnlyItsOwnNumber)
{
    EXPECT_TRUE(BoxTextSays(u"7", 7));
    EXPECT_TRUE(BoxTextSays(u"007", 7));
    EXPECT_FALSE(BoxTextSays(u"999", 240));
    EXPECT_FALSE(BoxTextSays(u"", 0));
    EXPECT_FALSE(BoxTextSays(u"24", 240));
    EXPECT_FALSE(BoxTextSays(u"-0", 0));
}

} // namespace
