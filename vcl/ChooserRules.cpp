/*
 * Holds the chooser's geometry and key rules as functions without state. Wells map between index
 * and cell, planes between pixel and HSL value, with the vertical axis flipped so that values grow
 * upward. ScaleAt and ScaleOffset carry the two directions of the plane mapping, for PlanePointAt
 * and PlaneMarkAt. PlaneStep decides both how far a key moves the point and, through PlaneKeeps,
 * whether the plane keeps the key.
 */
#include "private/ChooserRules.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vcl {

using colorvalue::HslMax;
using colorvalue::THsl;
using colorvalue::TColor;

namespace {

// How far Page Up and Page Down move on the bar.
constexpr int LuminancePageStep = 10;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

TWellFace WellFace(int index)
{
    const int left = index % WellColumns * WellCellSize.Width, top = index / WellColumns * WellCellSize.Height;
    const TRect cell{left, top, left + WellCellSize.Width, top + WellCellSize.Height};
    return {cell,
            {cell.Left + 3, cell.Top + 3, cell.Right - 4, cell.Bottom - 4},
            {cell.Left + 2, cell.Top + 2, cell.Right - 2, cell.Bottom - 2}};
}

int WellAt(TWellGroup group, TPoint at)
{
    // Tested before dividing, because integer division truncates toward zero: -1 divided by the
    // cell width would land in the first column.
    if (at.X < 0 || at.Y < 0)
        return -1;
    const int column = at.X / WellCellSize.Width, row = at.Y / WellCellSize.Height;
    return column < WellColumns && row < WellRows(group) ? row * WellColumns + column : -1;
}

bool WellGridKeeps(TKey key)
{
    switch (key) {
    case TKey::Left:
    case TKey::Right:
    case TKey::Up:
    case TKey::Down:
    case TKey::Space:
        return true;
    default:
        return false;
    }
}

// Hue runs in a circle, so it stops one short of HslMax, while saturation and luminance reach it.
// The luminance bar has no horizontal value, hence 0.
TPlanePoint PlaneMax(TPlane plane) { return {plane == TPlane::HueSat ? HslMax - 1 : 0, HslMax}; }

TPlanePoint PlanePoint(TPlane plane, THsl hsl)
{
    return plane == TPlane::HueSat ? TPlanePoint{hsl.Hue, hsl.Sat} : TPlanePoint{0, hsl.Lum};
}

// Gives a relative step, which can lead past the scale's end, so the caller has to clamp. An empty
// result means that the plane has no use for the key, as with Left on the bar or Page Up on the
// field.
std::optional<TPlanePoint> PlaneStep(TPlane plane, TKey key)
{
    const bool field = plane == TPlane::HueSat;
    switch (key) {
    case TKey::Left:
        if (field)
            return TPlanePoint{-1, 0};
        break;
    case TKey::Right:
        if (field)
            return TPlanePoint{1, 0};
        break;
    case TKey::Up:
        return TPlanePoint{0, 1};
    case TKey::Down:
        return TPlanePoint{0, -1};
    case TKey::PageUp:
        if (!field)
            return TPlanePoint{0, LuminancePageStep};
        break;
    case TKey::PageDown:
        if (!field)
            return TPlanePoint{0, -LuminancePageStep};
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool PlaneKeeps(TPlane plane, TKey key) { return PlaneStep(plane, key).has_value(); }

int ScaleAt(int offset, int span, int max)
{
    // Dividing by span - 1 lets the last pixel reach max. With span 101 and max 240, offset 50
    // gives 120, and offset 150 gives 360, clamped to 240. A span of 0 or 1 would leave no valid
    // divisor.
    return span <= 1 ? 0 : std::clamp(Round(offset * double(max) / (span - 1)), 0, max);
}

// The way back: value 120 of 240 in a span of 101 gives offset 50. A max of 0, the bar's
// horizontal axis, must not become the divisor.
int ScaleOffset(int value, int span, int max) { return max == 0 ? 0 : Round(value * double(span - 1) / max); }

TPlanePoint PlanePointAt(TPlane plane, TPoint at, TSize span)
{
    const TPlanePoint max = PlaneMax(plane);
    return {ScaleAt(at.X, span.Width, max.Across), max.Up - ScaleAt(at.Y, span.Height, max.Up)};
}

TPoint PlaneMarkAt(TPlane plane, TPlanePoint point, TSize span)
{
    const TPlanePoint max = PlaneMax(plane);
    return {ScaleOffset(point.Across, span.Width, max.Across), ScaleOffset(max.Up - point.Up, span.Height, max.Up)};
}

TColor PlaneColorAt(TPlane plane, THsl shown, TPoint at, TSize span)
{
    const TPlanePoint point = PlanePointAt(plane, at, span);
    // The field is painted at half luminance whatever color is shown; the bar takes its hue and
    // saturation from the shown color.
    if (plane == TPlane::HueSat)
        return colorvalue::HslToColor({point.Across, point.Up, HslMax / 2});
    return colorvalue::HslToColor({shown.Hue, shown.Sat, point.Up});
}

TChooserKeyAction ChooserKeyAction(TKey key, TShiftState shift, bool onButton)
{
    if (shift.Shift || shift.Ctrl || shift.Alt)
        return TChooserKeyAction::None;
    // With a button focused, Enter yields None here, so the chooser does not confirm on it.
    if (key == TKey::Enter && !onButton)
        return TChooserKeyAction::Confirm;
    if (key == TKey::Escape)
        return TChooserKeyAction::Cancel;
    return TChooserKeyAction::None;
}

std::u16string HueSatText(THsl hsl)
{
    return u"Farbton " + colorvalue::IntToStr(hsl.Hue) + u", Sättigung " + colorvalue::IntToStr(hsl.Sat);
}

} // namespace vcl
