// Hue, saturation and luminance on the 0..240 scale: known colors both ways,
// each part the nearest integer to the exact value (ties may go either way,
// as the floating point falls), and the way back from HSL close to the color.
#include "hsl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace colorvalue;

namespace {

std::string Name(TColor c)
{
    return "RGB(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c)) + ")";
}
std::string Name(THsl h)
{
    return "HSL(" + std::to_string(h.Hue) + "," + std::to_string(h.Sat) + "," + std::to_string(h.Lum) + ")";
}

TEST(Hsl, KnownColorsBothWays)
{
    const struct {
        TColor rgb;
        THsl hsl;
    } cases[] = {
        {RGB(255, 0, 0), {0, 240, 120}},
        {RGB(255, 255, 0), {40, 240, 120}},
        {RGB(0, 255, 0), {80, 240, 120}},
        {RGB(0, 255, 255), {120, 240, 120}},
        {RGB(0, 0, 255), {160, 240, 120}},
        {RGB(255, 0, 255), {200, 240, 120}},
        {RGB(255, 128, 0), {20, 240, 120}},
        {RGB(0, 128, 128), {120, 240, 60}},
        {RGB(128, 0, 128), {200, 240, 60}},
        // Just below red, the hue goes round the circle.
        {RGB(255, 0, 128), {220, 240, 120}},
        {RGB(0, 64, 64), {120, 240, 30}},
        {RGB(200, 150, 150), {0, 75, 165}},
        // Grays have blue's hue.
        {RGB(0, 0, 0), {160, 0, 0}},
        {RGB(128, 128, 128), {160, 0, 120}},
        {RGB(255, 255, 255), {160, 0, 240}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToHsl(c.rgb), c.hsl) << Name(c.rgb);
        EXPECT_EQ(HslToColor(c.hsl), c.rgb) << Name(c.hsl);
    }
    // Without saturation the hue makes no difference.
    for (int hue : {0, 40, 160, 239})
        EXPECT_EQ(HslToColor({hue, 0, 60}), RGB(64, 64, 64)) << hue;
}

TEST(Hsl, OnlyTheLow24BitsAreTheColor)
{
    EXPECT_EQ(ColorToHsl(static_cast<TColor>(0x120000FF)), (THsl{0, 240, 120}));
    EXPECT_EQ(ColorToHsl(static_cast<TColor>(0xFF808080)), (THsl{160, 0, 120}));
}

// Whether n/d (d > 0) lies within half of k.
bool Nearest(int k, std::int64_t n, std::int64_t d) { return 2 * std::abs(k * d - n) <= d; }

// Channel values that cover the ends, the middle and a stride between.
std::vector<int> SampleChannels()
{
    std::vector<int> values = {1, 127, 128, 254, 255};
    for (int v = 0; v < 256; v += 7)
        values.push_back(v);
    return values;
}

// The same formula in exact fractions: each part of the result is an
// integer nearest to it.
TEST(Hsl, EachPartNearestToTheExactValue)
{
    const std::vector<int> channels = SampleChannels();
    for (int r : channels)
        for (int g : channels)
            for (int b : channels) {
                const THsl hsl = ColorToHsl(RGB(r, g, b));
                const int max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
                ASSERT_TRUE(Nearest(hsl.Lum, (max + min) * 240, 2 * 255)) << Name(RGB(r, g, b));
                if (d == 0) {
                    ASSERT_EQ(hsl.Sat, 0);
                    ASSERT_EQ(hsl.Hue, GrayHue);
                    continue;
                }
                ASSERT_TRUE(Nearest(hsl.Sat, d * 240, max + min <= 255 ? max + min : 510 - max - min)) << Name(RGB(r, g, b));
                // The hue in sixths of the circle from red, 40 apart.
                const int sixths = r == max ? g - b : g == max ? 2 * d + b - r : 4 * d + r - g;
                ASSERT_TRUE(Nearest(hsl.Hue, sixths * 40, d) || Nearest(hsl.Hue - 240, sixths * 40, d))
                    << Name(RGB(r, g, b));
            }

    // Back: the two extremes q and p of the channels, in 240ths squared.
    for (int hue = 0; hue < HslMax; ++hue)
        for (int sat = 0; sat <= HslMax; sat += 4)
            for (int lum = 0; lum <= HslMax; lum += 3) {
                const TColor rgb = HslToColor({hue, sat, lum});
                const std::int64_t q = lum <= 120 ? lum * (240 + sat) : (lum + sat) * 240 - lum * sat;
                const std::int64_t p = 2 * lum * 240 - q;
                // Each channel's value in 240ths squared, times 40, from its hue.
                const auto exact = [&](int h) -> std::int64_t {
                    h = (h + 240) % 240;
                    if (h < 40)
                        return p * 40 + (q - p) * h;
                    if (h < 120)
                        return q * 40;
                    if (h < 160)
                        return p * 40 + (q - p) * (160 - h);
                    return p * 40;
                };
                const std::int64_t denominator = 240 * 240 * 40;
                const int channels[] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
                const int hues[] = {hue + 80, hue, hue - 80};
                for (int k = 0; k < 3; ++k)
                    ASSERT_TRUE(Nearest(channels[k], exact(hues[k]) * 255, denominator))
                        << Name(THsl{hue, sat, lum}) << " channel " << k;
            }
}

// HSL has fewer steps than RGB, so the way back may miss by a little, never by more.
TEST(Hsl, EveryColorComesBackWithinFour)
{
    int worst = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const TColor back = HslToColor(ColorToHsl(RGB(r, g, b)));
                worst = std::max({worst, std::abs(GetRValue(back) - r), std::abs(GetGValue(back) - g),
                                  std::abs(GetBValue(back) - b)});
            }
    EXPECT_LE(worst, 4);
}

} // namespace
