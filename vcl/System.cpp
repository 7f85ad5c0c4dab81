/*
 * Converts text between UTF-8 and UTF-16. Utf8ToString has NextCodePoint read one code point at a
 * time; each call moves the index on by at least one byte, so the loop ends on malformed input
 * too.
 */
#include "System.h"

#include "colorvalue.h"

namespace vcl {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The code point that starts at text[i], or U+FFFD for a malformed sequence;
// advances i past what it read.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return Replacement;
    }
    for (; extra > 0; --extra) {
        // The byte that breaks a sequence is not consumed: it is read next as a lead of its own.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return Replacement;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Overlong forms are refused by least: C0 80 yields 0, below the 0x80 where two bytes begin.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return Replacement;
    return c;
}

} // namespace

String Utf8ToString(std::string_view text)
{
    String result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (c < 0x10000) {
            result.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 less 0x10000 is 0xF600, which gives D83D from its high bits and DE00 from
            // the low ten.
            result.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return result;
}

std::string StringToUtf8(std::u16string_view text)
{
    return colorvalue::Utf16ToUtf8(text);
}

} // namespace vcl
