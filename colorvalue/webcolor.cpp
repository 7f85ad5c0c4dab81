/*
 * Reads and writes colors as web text and reads them as unit fractions. A text is trimmed of
 * spaces and one leading "#", then judged by its length before its digits are looked at. If one
 * channel fails, the whole color is refused.
 */
#include "webcolor.h"

#include <cmath>

namespace colorvalue {

namespace {

int HexDigit(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

std::optional<int> UnitToByte(double v) noexcept
{
    // Not a number fails both comparisons below and would reach lround, whose result is then
    // unspecified, so it is sorted out first.
    if (std::isnan(v))
        return std::nullopt;
    if (v <= 0)
        return 0;
    if (v >= 1)
        return 255;
    return static_cast<int>(std::lround(v * 255));
}

} // namespace

std::optional<TColor> WebHexToColor(std::u16string_view text, WebHexForms forms) noexcept
{
    const auto first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(u' ') - first + 1);
    if (text.front() == u'#')
        text.remove_prefix(1);
    if (text.size() != 6 && (text.size() != 3 || forms == WebHexForms::SixDigits))
        return std::nullopt;

    int channels[3];
    const std::size_t width = text.size() / 3;
    for (std::size_t c = 0; c < 3; ++c) {
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const int digit = HexDigit(text[c * width + i]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        // Times 17 doubles a hex digit: "8" gives 136, which is 0x88, and "F" gives 255.
        channels[c] = width == 1 ? value * 17 : value;
    }
    return RGB(channels[0], channels[1], channels[2]);
}

std::u16string ColorToWebHex(TColor rgb)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    // The loop overwrites all but the first "#".
    std::u16string text(7, u'#');
    const int channels[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    for (std::size_t c = 0; c < 3; ++c) {
        text[1 + 2 * c] = digits[channels[c] >> 4];
        text[2 + 2 * c] = digits[channels[c] & 0xF];
    }
    return text;
}

std::optional<TColor> UnitRgbToColor(double red, double green, double blue) noexcept
{
    const auto r = UnitToByte(red), g = UnitToByte(green), b = UnitToByte(blue);
    if (!r || !g || !b)
        return std::nullopt;
    return RGB(*r, *g, *b);
}

} // namespace colorvalue
