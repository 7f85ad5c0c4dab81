// What every platform's chooser shows the same way: its basic colors, and a
// color's name as a screen reader says it.
#pragma once

#include "colorvalue.h"

#include <array>
#include <cstdint>
#include <string>

namespace vcl {

inline constexpr int BasicColorColumns = 8;

// The basic colors, row by row, as the web writes them: 0xRRGGBB, red first.
inline constexpr std::array<std::uint32_t, 48> BasicColors = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x404040, 0xFFFFFF,
};

// A basic color as a color value, red in the lowest byte.
constexpr colorvalue::TColor BasicColor(int index)
{
    const std::uint32_t rgb = BasicColors[static_cast<std::size_t>(index)];
    return colorvalue::RGB(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
}

// "Rot 255, Grün 0, Blau 0".
std::u16string ColorName(colorvalue::TColor rgb);

} // namespace vcl
