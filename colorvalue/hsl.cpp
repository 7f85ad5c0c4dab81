/*
 * Turns RGB values into hue, saturation and luminance in 240ths and back. Both ways calculate in
 * double and round only the finished parts. The way back derives the highest and lowest channel,
 * then reads all three off one curve.
 */
#include "hsl.h"

#include <algorithm>
#include <cmath>

namespace colorvalue {

namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

// One channel of a color with the given extremes; hue in 0..239, the six
// sectors 40 apart.
double HueToChannel(double p, double q, int hue)
{
    // Hues arrive shifted by 80 either way, so -80 is possible; without the added 240, % would
    // leave it negative.
    hue = (hue + HslMax) % HslMax;
    if (hue < 40)
        return p + (q - p) * hue / 40;
    if (hue < 120)
        return q;
    if (hue < 160)
        return p + (q - p) * (160 - hue) / 40;
    return p;
}

} // namespace

THsl ColorToHsl(TColor rgb) noexcept
{
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    THsl hsl;
    hsl.Lum = Round((max + min) * double(HslMax) / (2 * 255));
    if (max == min) {
        hsl.Hue = GrayHue;
        return hsl;
    }
    const double d = max - min;
    hsl.Sat = Round(d * HslMax / (max + min <= 255 ? max + min : 2 * 255 - max - min));
    double h = 0;
    if (r == max)
        h = (g - b) / d;
    else if (g == max)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    // RGB(255, 0, 128) gives h = -128/255, which rounds to -20 and wraps to 220.
    hsl.Hue = (Round(h * HslMax / 6) + HslMax) % HslMax;
    return hsl;
}

TColor HslToColor(THsl hsl) noexcept
{
    const double l = hsl.Lum / double(HslMax), s = hsl.Sat / double(HslMax);
    if (hsl.Sat == 0) {
        const int v = Round(l * 255);
        return RGB(v, v, v);
    }
    const double q = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const auto channel = [&](int hue) { return std::clamp(Round(HueToChannel(p, q, hue) * 255), 0, 255); };
    return RGB(channel(hsl.Hue + HslMax / 3), channel(hsl.Hue), channel(hsl.Hue - HslMax / 3));
}

} // namespace colorvalue
