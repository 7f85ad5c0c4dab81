#include "colorvalue.h"

#include <algorithm>
#include <string>

namespace colorvalue {

namespace {

// Enough of the text to recognise it in a message, never the whole of a huge paste.
constexpr std::size_t QuotedUnits = 40;

std::string QuoteUtf8(std::u16string_view text)
{
    std::string out;
    const std::size_t n = std::min(text.size(), QuotedUnits);
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    if (text.size() > n)
        out += "…";
    return out;
}

constexpr int HexDigit(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

EConvertError::EConvertError(std::u16string_view text)
    : std::runtime_error("„" + QuoteUtf8(text) + "“ ist kein gültiger ganzzahliger Wert")
{
}

char16_t* IntToChars(char16_t* first, TColor v) noexcept
{
    // Work in unsigned so that -2147483648 needs no special case.
    std::uint32_t u = static_cast<std::uint32_t>(v);
    if (v < 0) {
        *first++ = u'-';
        u = 0u - u;
    }
    char16_t digits[10];
    char16_t* p = digits + 10;
    do {
        *--p = static_cast<char16_t>(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    return std::copy(p, digits + 10, first);
}

std::u16string IntToStr(TColor v)
{
    char16_t buffer[MaxIntChars];
    return std::u16string(buffer, IntToChars(buffer, v));
}

std::optional<TColor> TryStrToInt(std::u16string_view text) noexcept
{
    // The text ends at its first NUL unit, as a C string would.
    text = text.substr(0, text.find(u'\0'));
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == n)
        return std::nullopt;

    const char16_t c = text[i];
    bool hex = false;
    if (c == u'$' || c == u'x' || c == u'X') {
        hex = true;
        i += 1;
    } else if (c == u'0') {
        if (i + 1 == n)
            return 0;
        if (text[i + 1] == u'x' || text[i + 1] == u'X') {
            hex = true;
            i += 2;
        } else {
            i += 1; // a leading zero is skipped; what follows must be decimal digits
        }
    }

    std::uint32_t value = 0;
    if (hex) {
        if (i == n)
            return std::nullopt;
        for (; i < n; ++i) {
            const int d = HexDigit(text[i]);
            if (d < 0 || value > 0x0FFFFFFFu)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(d);
        }
        if (negative)
            value = 0u - value;
        return static_cast<TColor>(value);
    }

    for (; i < n; ++i) {
        const char16_t d = text[i];
        if (d < u'0' || d > u'9' || value > 214748364u)
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(d - u'0');
    }
    if (value > (negative ? 2147483648u : 2147483647u))
        return std::nullopt;
    return static_cast<TColor>(negative ? 0u - value : value);
}

TColor StrToInt(std::u16string_view text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw EConvertError(text);
}

} // namespace colorvalue
