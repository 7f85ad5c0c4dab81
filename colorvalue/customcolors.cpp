/*
 * Converts the custom color slots to and from a list of name=value strings. Reading looks up each
 * slot's name and parses its value as hexadecimal; writing replaces the entry found or appends a
 * new one. Both compare names without regard to ASCII case and take the first match, so entries
 * under other names stay as they are.
 */
#include "customcolors.h"

#include <algorithm>

namespace colorvalue {

namespace {

constexpr char16_t AsciiLower(char16_t c) noexcept
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameName(std::u16string_view a, std::u16string_view b) noexcept
{
    // The plain algorithms: the page's standard library (libc++ 14) lacks the ranges ones.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

// The entry's name is everything before its first '='.
std::u16string_view NameOf(std::u16string_view entry) noexcept
{
    return entry.substr(0, entry.find(u'='));
}

} // namespace

std::u16string CustomColorName(int slot)
{
    // Slot 0 gives "ColorA", slot 1 "ColorB".
    return std::u16string(u"Color") + static_cast<char16_t>(u'A' + slot);
}

std::u16string FormatCustomColor(std::uint32_t value)
{
    constexpr char16_t hex[] = u"0123456789ABCDEF";
    std::u16string out;
    // The body runs once even for 0, which then pads to "000000"; 0xFF gives "0000FF", and
    // eight-digit values keep all their digits.
    do {
        out.insert(out.begin(), hex[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (out.size() < 6)
        out.insert(0, 6 - out.size(), u'0');
    return out;
}

std::optional<std::u16string_view> EntryValue(const CustomColorList& list, std::u16string_view name)
{
    for (const std::u16string& entry : list) {
        const std::size_t eq = entry.find(u'=');
        // The result is a view into the list's own string, valid only while that entry is neither
        // changed nor moved.
        if (eq != std::u16string::npos && SameName(std::u16string_view(entry).substr(0, eq), name))
            return std::u16string_view(entry).substr(eq + 1);
    }
    return std::nullopt;
}

CustomColorSlots ReadCustomColors(const CustomColorList& list)
{
    CustomColorSlots slots;
    for (int k = 0; k < CustomColorCount; ++k) {
        const auto value = EntryValue(list, CustomColorName(k));
        if (!value || value->empty()) {
            slots[k] = UnsetCustomColor;
            continue;
        }
        // The prefix makes StrToInt read hexadecimal: "FFFFFFFF" wraps to -1 and the cast restores
        // 0xFFFFFFFF. Malformed text throws EConvertError, and no slots are returned.
        std::u16string hex = u"$";
        hex += *value;
        slots[k] = static_cast<std::uint32_t>(StrToInt(hex));
    }
    return slots;
}

void WriteCustomColors(CustomColorList& list, const CustomColorSlots& slots)
{
    for (int k = 0; k < CustomColorCount; ++k) {
        const std::u16string name = CustomColorName(k);
        std::u16string entry = name + u"=" + FormatCustomColor(slots[k]);
        const auto it = std::find_if(list.begin(), list.end(), [&](const std::u16string& e) {
            // NameOf returns the whole entry when there is no '=', so without the first test a
            // bare "ColorA" would be overwritten.
            return e.find(u'=') != std::u16string::npos && SameName(NameOf(e), name);
        });
        if (it != list.end())
            *it = std::move(entry);
        else
            list.push_back(std::move(entry));
    }
}

} // namespace colorvalue
