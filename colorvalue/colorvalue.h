// Color values: the integer by which the desktop stores a color, its decimal
// text form, and the exact rules by which typed text is read back as a value.
// Pure standard C++: no toolkit, no display.
#pragma once

#include <type_traits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace colorvalue {

// RGB when 0..0x00FFFFFF (red in the lowest byte); negative values name a
// system color by their lowest byte.
using TColor = std::int32_t;

constexpr TColor SystemColor(int index) noexcept
{
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index & 0xFF));
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

constexpr TColor RGB(int red, int green, int blue) noexcept
{
    return static_cast<TColor>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) noexcept { return c & 0xFF; }
constexpr int GetGValue(TColor c) noexcept { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) noexcept { return (c >> 16) & 0xFF; }

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// The conversion error. Its message is German, as the desktop's own are, and
// quotes at most the first few dozen characters of the text.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::u16string_view text);
};

// Longest decimal text of a value: «-2147483648».
inline constexpr std::size_t MaxIntChars = 11;

// Writes the decimal text of v at first, returns the end. No allocation.
char16_t* IntToChars(char16_t* first, TColor v) noexcept;

// Plain decimal: leading minus for negatives, no sign, padding or separators otherwise.
std::u16string IntToStr(TColor v);

// Reads a decimal or prefixed hexadecimal integer ($, x, X, 0x, 0X) after
// optional spaces and one optional sign; a NUL unit ends the text. Decimal
// covers exactly the int32 range, hexadecimal wraps to 32 bits (at most eight
// significant digits). Returns nothing when the text is not such a number.
std::optional<TColor> TryStrToInt(std::u16string_view text) noexcept;

// As TryStrToInt, but throws EConvertError on failure.
TColor StrToInt(std::u16string_view text);

// Resolves a system color (negative value) through lookup(index 0..255) to its
// current RGB; any other value is returned unchanged.
template <class Lookup>
    requires std::is_invocable_v<Lookup&, int>
TColor ColorToRGB(TColor c, Lookup&& lookup)
{
    if (c < 0)
        return static_cast<TColor>(lookup(static_cast<int>(c & 0xFF)));
    return c;
}

} // namespace colorvalue
