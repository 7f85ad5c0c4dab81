// A color by hue, saturation and luminance, on the desktop's scale of 0 to
// 240 (hue 0 to 239), as the color chooser shows and takes it.
#pragma once

#include "colorvalue.h"

namespace colorvalue {

inline constexpr int HslMax = 240;
// Grays have no hue; they get blue's, as the desktop's own chooser shows them.
inline constexpr int GrayHue = 160;

struct THsl {
    int Hue = 0; // 0..239: red at 0, green at 80, blue at 160
    int Sat = 0; // 0..240
    int Lum = 0; // 0..240: black at 0, white at 240
    bool operator==(const THsl&) const = default;
};

// From the low 24 bits of an RGB value, each part rounded to nearest.
THsl ColorToHsl(TColor rgb) noexcept;

// An RGB value from hue, saturation and luminance within their scales, each
// channel rounded to nearest.
TColor HslToColor(THsl hsl) noexcept;

} // namespace colorvalue
