/*
 * Reads a number box's text through one strict digit parser, on whose answer the typing check, the
 * clamped conversion and the comparison all rest.
 */
#include "boxnumber.h"

#include <algorithm>

namespace colorvalue {

namespace {

// The text's number as written, up to 999.
std::optional<int> Digits(std::u16string_view text) noexcept
{
    // With at most three digits the value cannot overflow; "0007" is refused for its length.
    if (text.empty() || text.size() > BoxDigits)
        return std::nullopt;
    int value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

bool BoxTextTypable(std::u16string_view text) noexcept { return text.empty() || Digits(text).has_value(); }

std::optional<int> BoxTextToInt(std::u16string_view text, int max) noexcept
{
    const auto value = Digits(text);
    if (!value)
        return std::nullopt;
    return std::min(*value, max);
}

// An empty optional equals no int, so unreadable text does not say even 0.
bool BoxTextSays(std::u16string_view text, int value) noexcept { return Digits(text) == value; }

} // namespace colorvalue
