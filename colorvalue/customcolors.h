// The color chooser's 16 custom color slots, kept between openings as a list
// of "ColorA=00FF00" ... "ColorP=FFFFFFFF" text entries.
#pragma once

#include "colorvalue.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace colorvalue {

inline constexpr int CustomColorCount = 16;
// What a slot without an entry, or with an empty one, holds: all bits set.
inline constexpr std::uint32_t UnsetCustomColor = 0xFFFFFFFFu;

using CustomColorSlots = std::array<std::uint32_t, CustomColorCount>;
using CustomColorList = std::vector<std::u16string>;

// "ColorA" for slot 0 ... "ColorP" for slot 15.
std::u16string CustomColorName(int slot);

// Upper-case hexadecimal, at least six digits: 0xFF → "0000FF", 0xFFFFFFFF → "FFFFFFFF".
std::u16string FormatCustomColor(std::uint32_t value);

// The value part of the first entry named name (names compare without regard
// to ASCII case), or nothing when no entry has that name.
std::optional<std::u16string_view> EntryValue(const CustomColorList& list, std::u16string_view name);

// Slots from the list; a nonempty value is read as "$" + value with StrToInt,
// so a value that is not hexadecimal throws EConvertError.
CustomColorSlots ReadCustomColors(const CustomColorList& list);

// Writes every slot back, replacing the entry of the same name or appending one.
void WriteCustomColors(CustomColorList& list, const CustomColorSlots& slots);

} // namespace colorvalue
