// A second, deliberately plain reading of the StrToInt rules, written step by
// step with 64-bit arithmetic and a scan that reads the text as a C string.
// The tests and the fuzzer hold the real parser against it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace model {

inline std::optional<std::int32_t> StrToInt(std::u16string_view text)
{
    // Reading past the last unit yields NUL, so an embedded NUL and the end
    // of the text are one and the same thing.
    auto at = [text](std::size_t i) -> char16_t { return i < text.size() ? text[i] : u'\0'; };
    std::size_t i = 0;

    if (at(0) == u'\0')
        return std::nullopt;

    while (at(i) == u' ')
        ++i;

    bool negative = false;
    if (at(i) == u'-') {
        negative = true;
        ++i;
    } else if (at(i) == u'+') {
        ++i;
    }

    const char16_t c = at(i);
    int base = 10;
    if (c == u'$' || c == u'x' || c == u'X') {
        base = 16;
        i += 1;
    } else if (c == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    } else if (c == u'0' && at(i + 1) == u'\0') {
        return 0;
    } else if (c == u'0') {
        i += 1;
    } else if (c == u'\0') {
        return std::nullopt;
    }

    std::int64_t value = 0;
    if (base == 16) {
        if (at(i) == u'\0')
            return std::nullopt;
        for (; at(i) != u'\0'; ++i) {
            const char16_t u = at(i);
            std::int64_t digit;
            if (u >= u'0' && u <= u'9')
                digit = u - u'0';
            else if (u >= u'A' && u <= u'F')
                digit = u - u'A' + 10;
            else if (u >= u'a' && u <= u'f')
                digit = u - u'a' + 10;
            else
                return std::nullopt;
            if (value > 0x0FFFFFFF)
                return std::nullopt;
            value = value * 16 + digit;
        }
        if (negative)
            value = -value;
        // Keep the low 32 bits and read them as a signed value.
        std::int64_t low = ((value % 0x100000000) + 0x100000000) % 0x100000000;
        if (low >= 0x80000000)
            low -= 0x100000000;
        return static_cast<std::int32_t>(low);
    }

    for (; at(i) != u'\0'; ++i) {
        const char16_t u = at(i);
        if (u < u'0' || u > u'9')
            return std::nullopt;
        if (value > 214748364)
            return std::nullopt;
        value = value * 10 + (u - u'0');
    }
    if (negative) {
        if (value > 2147483648)
            return std::nullopt;
        return static_cast<std::int32_t>(-value);
    }
    if (value > 2147483647)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace model
