#include "colorvalue.h"

#include <algorithm>
#include <array>
#include <string>

namespace colorvalue {

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD; // a lone surrogate has no UTF-8 form
        if (c < 0x80) {
            result.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (c >> 6)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (c >> 12)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (c >> 18)));
            result.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return result;
}

namespace {

// Enough of the text to recognise it in a message, never the whole of a huge paste.
constexpr std::size_t QuotedUnits = 40;

std::string QuoteUtf8(std::u16string_view text)
{
    std::size_t n = std::min(text.size(), QuotedUnits);
    // A surrogate pair is quoted whole or not at all.
    if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF && text[n] >= 0xDC00 &&
        text[n] <= 0xDFFF)
        ++n;
    std::string out = Utf16ToUtf8(text.substr(0, n));
    if (text.size() > n)
        out += "…";
    return out;
}

// "00" "01" ... "99": two digits per division halves the divisions.
constexpr auto DigitPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
        pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
    }
    return pairs;
}();

constexpr int DecimalLength(std::uint32_t u) noexcept
{
    int length = 1;
    for (std::uint32_t bound = 10; length < 10 && u >= bound; bound *= 10)
        ++length;
    return length;
}

// The value of each ASCII unit as a hex digit, 16 for any other. A table
// rather than comparisons: digits and letters come mixed, and a branch on
// which kind a unit is would mispredict all the time.
constexpr auto HexDigits = [] {
    std::array<std::uint8_t, 128> digits{};
    digits.fill(16);
    for (int i = 0; i < 10; ++i)
        digits[static_cast<std::size_t>(u'0' + i)] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        digits[static_cast<std::size_t>(u'a' + i)] = static_cast<std::uint8_t>(10 + i);
        digits[static_cast<std::size_t>(u'A' + i)] = static_cast<std::uint8_t>(10 + i);
    }
    return digits;
}();

constexpr std::uint32_t HexDigit(char16_t c) noexcept
{
    return c < HexDigits.size() ? HexDigits[c] : 16;
}

// The readers below give the value, or NotANumber. A plain integer comes back
// in one register; an optional built on several paths goes through memory
// and stalls the load that reads it back, which costs more than the parse.
//
// They scan to the end of the view or to the first NUL unit, whichever comes
// first, without looking for the NUL beforehand: a NUL only matters where
// some other unit would fail.
constexpr std::int64_t NotANumber = INT64_MIN;

std::int64_t ReadHex(const char16_t* p, const char16_t* end, bool negative) noexcept
{
    if (p == end || *p == u'\0')
        return NotANumber;
    std::uint32_t value = 0;
    for (; p != end; ++p) {
        const std::uint32_t digit = HexDigit(*p);
        if (digit > 15) {
            if (*p == u'\0')
                break;
            return NotANumber;
        }
        // More than eight significant digits.
        if (value > 0x0FFFFFFFu)
            return NotANumber;
        value = value * 16 + digit;
    }
    // Hexadecimal wraps: "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1.
    if (negative)
        value = 0u - value;
    return static_cast<TColor>(value);
}

// Begins on a unit that is not NUL, so an empty digit string cannot pass.
std::int64_t ReadDecimal(const char16_t* p, const char16_t* end, bool negative) noexcept
{
    std::uint32_t value = 0;
    for (; p != end; ++p) {
        const std::uint32_t digit = static_cast<std::uint32_t>(*p) - u'0';
        if (digit > 9) {
            if (*p == u'\0')
                break;
            return NotANumber;
        }
        // Another digit would pass 2147483648, the largest magnitude there is.
        if (value > 214748364u)
            return NotANumber;
        value = value * 10 + digit;
    }
    // Written without branches on the sign, which is as likely one way as
    // the other: a minus sign allows one more, and (x ^ ~0) - ~0 is -x.
    if (value > 2147483647u + static_cast<std::uint32_t>(negative))
        return NotANumber;
    const std::uint32_t flip = 0u - static_cast<std::uint32_t>(negative);
    return static_cast<TColor>((value ^ flip) - flip);
}

// Inline, so that both callers get their own copy instead of a call.
inline std::int64_t Read(std::u16string_view text) noexcept
{
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    // Past the end reads as NUL, as in a C string.
    const auto at = [end](const char16_t* q) noexcept { return q != end ? *q : u'\0'; };

    while (p != end && *p == u' ')
        ++p;

    // The sign is stepped over without a branch: with or without one is a
    // coin toss for the branch predictor, and a miss costs more than the rest.
    char16_t c = at(p);
    const bool negative = c == u'-';
    p += static_cast<int>(negative || c == u'+');
    c = at(p);

    if (c == u'$' || c == u'x' || c == u'X')
        return ReadHex(p + 1, end, negative);
    if (c == u'0') {
        const char16_t next = at(p + 1);
        if (next == u'x' || next == u'X')
            return ReadHex(p + 2, end, negative);
    }
    if (c == u'\0')
        return NotANumber;
    // A leading zero is read as a decimal digit of its own: «0» alone is 0,
    // and «00x5» fails on the «x».
    return ReadDecimal(p, end, negative);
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
    char16_t* const end = first + DecimalLength(u);
    char16_t* p = end;
    while (u >= 100) {
        const std::uint32_t pair = (u % 100) * 2;
        u /= 100;
        *--p = DigitPairs[pair + 1];
        *--p = DigitPairs[pair];
    }
    if (u >= 10) {
        *--p = DigitPairs[u * 2 + 1];
        *--p = DigitPairs[u * 2];
    } else {
        *--p = static_cast<char16_t>(u'0' + u);
    }
    return end;
}

std::u16string IntToStr(TColor v)
{
    char16_t buffer[MaxIntChars];
    return std::u16string(buffer, IntToChars(buffer, v));
}

std::optional<TColor> TryStrToInt(std::u16string_view text) noexcept
{
    const std::int64_t value = Read(text);
    if (value == NotANumber)
        return std::nullopt;
    return static_cast<TColor>(value);
}

namespace {

// Kept out of StrToInt, so that the common path needs no saved registers.
[[noreturn, gnu::noinline]] void ThrowConvertError(std::u16string_view text)
{
    throw EConvertError(text);
}

} // namespace

TColor StrToInt(std::u16string_view text)
{
    const std::int64_t value = Read(text);
    if (value == NotANumber)
        ThrowConvertError(text);
    return static_cast<TColor>(value);
}

} // namespace colorvalue
