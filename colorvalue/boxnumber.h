// The text of one of the chooser's number boxes (hue, saturation,
// luminance, red, green, blue): a whole number of up to three decimal
// digits, and nothing else, not even a space or a sign.
#pragma once

#include <optional>
#include <string_view>

namespace colorvalue {

inline constexpr int BoxDigits = 3;

// Whether a box may hold the text as the user types: up to three digits,
// the empty text included, on its way to a number.
bool BoxTextTypable(std::u16string_view text) noexcept;

// The number the text gives a box whose scale runs from 0 to max: past the
// scale, its top, as the desktop's own chooser takes "999" in a box of 240.
// Nothing for the empty text or any text a box does not take.
std::optional<int> BoxTextToInt(std::u16string_view text, int max) noexcept;

// Whether the box's text already says value, so that showing value again
// would only move the caret: "7" and "007" say 7; "999" does not say 240.
bool BoxTextSays(std::u16string_view text, int value) noexcept;

} // namespace colorvalue
