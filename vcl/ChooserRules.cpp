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

int Round(double v) { return static_cast<int>(std::lround(v)); }

// One step of a key on a plane; nothing for a key the plane leaves to the dialog.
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

TPlanePoint PlaneMax(TPlane plane) { return {plane == TPlane::HueSat ? HslMax - 1 : 0, HslMax}; }

TPlanePoint PlanePoint(TPlane plane, THsl hsl)
{
    return plane == TPlane::HueSat ? TPlanePoint{hsl.Hue, hsl.Sat} : TPlanePoint{0, hsl.Lum};
}

bool PlaneKeeps(TPlane plane, TKey key) { return PlaneStep(plane, key).has_value(); }

int ScaleAt(int offset, int span, int max)
{
    return span <= 1 ? 0 : std::clamp(Round(offset * double(max) / (span - 1)), 0, max);
}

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
    if (plane == TPlane::HueSat)
        return colorvalue::HslToColor({point.Across, point.Up, HslMax / 2});
    return colorvalue::HslToColor({shown.Hue, shown.Sat, point.Up});
}

std::u16string HueSatText(THsl hsl)
{
    return u"Farbton " + colorvalue::IntToStr(hsl.Hue) + u", Sättigung " + colorvalue::IntToStr(hsl.Sat);
}

// --- TChooserState ---

TChooserState::TChooserState()
{
    slots_.fill(colorvalue::UnsetCustomColor);
    SetColor(colorvalue::clBlack);
}

void TChooserState::Open(TColor preset, const colorvalue::CustomColorSlots& customColors)
{
    slots_ = customColors;
    SetColor(preset);
}

TColor TChooserState::WellColor(TWellGroup group, int index) const
{
    if (group == TWellGroup::Basic)
        return BasicColor(index);
    return static_cast<TColor>(slots_[static_cast<std::size_t>(index)] & 0xFFFFFFu);
}

void TChooserState::Mark(TWellGroup group, int index)
{
    TGrid& grid = Grid(group);
    grid.Marked = index;
    if (index >= 0)
        grid.Cursor = index;
    grid.Moved = false;
}

void TChooserState::SetColor(TColor rgb)
{
    Define(rgb, colorvalue::ColorToHsl(rgb));
    for (TWellGroup group : {TWellGroup::Basic, TWellGroup::Custom}) {
        for (int i = 0; i < WellCount(group); ++i) {
            if (WellColor(group, i) == color_) {
                Mark(group, i);
                return;
            }
        }
    }
}

void TChooserState::Define(TColor rgb, THsl hsl)
{
    color_ = rgb & 0xFFFFFF;
    hsl_ = hsl;
    Mark(TWellGroup::Basic, -1);
    Mark(TWellGroup::Custom, -1);
}

void TChooserState::ChooseWell(TWellGroup group, int index)
{
    const TColor rgb = WellColor(group, index);
    Define(rgb, colorvalue::ColorToHsl(rgb));
    Mark(group, index);
}

bool TChooserState::WellKey(TWellGroup group, TKey key)
{
    TGrid& grid = Grid(group);
    int row = grid.Cursor / WellColumns, column = grid.Cursor % WellColumns;
    switch (key) {
    case TKey::Left:
        column = std::max(column - 1, 0);
        break;
    case TKey::Right:
        column = std::min(column + 1, WellColumns - 1);
        break;
    case TKey::Up:
        row = std::max(row - 1, 0);
        break;
    case TKey::Down:
        row = std::min(row + 1, WellRows(group) - 1);
        break;
    case TKey::Space:
        ChooseWell(group, grid.Cursor);
        break;
    case TKey::Enter:
        // Arrows then Enter takes the well moved to; the key still confirms.
        if (grid.Moved)
            ChooseWell(group, grid.Cursor);
        break;
    default:
        break;
    }
    if (const int next = row * WellColumns + column; next != grid.Cursor) {
        grid.Cursor = next;
        grid.Moved = true;
    }
    return WellGridKeeps(key);
}

void TChooserState::DefineHsl(THsl hsl)
{
    hsl = {std::clamp(hsl.Hue, 0, HslMax - 1), std::clamp(hsl.Sat, 0, HslMax), std::clamp(hsl.Lum, 0, HslMax)};
    Define(colorvalue::HslToColor(hsl), hsl);
}

void TChooserState::DefineColor(TColor rgb) { Define(rgb, colorvalue::ColorToHsl(rgb)); }

int TChooserState::BoxValue(TColorBox box) const
{
    switch (box) {
    case TColorBox::Hue:
        return hsl_.Hue;
    case TColorBox::Sat:
        return hsl_.Sat;
    case TColorBox::Lum:
        return hsl_.Lum;
    case TColorBox::Red:
        return colorvalue::GetRValue(color_);
    case TColorBox::Green:
        return colorvalue::GetGValue(color_);
    case TColorBox::Blue:
        return colorvalue::GetBValue(color_);
    }
    return 0;
}

void TChooserState::DefineBox(TColorBox box, int value)
{
    value = std::clamp(value, 0, ColorBoxes[static_cast<std::size_t>(box)].Max);
    const auto with = [&](TColorBox b) { return b == box ? value : BoxValue(b); };
    if (box <= TColorBox::Lum)
        DefineHsl({with(TColorBox::Hue), with(TColorBox::Sat), with(TColorBox::Lum)});
    else
        DefineColor(colorvalue::RGB(with(TColorBox::Red), with(TColorBox::Green), with(TColorBox::Blue)));
}

void TChooserState::PickPlane(TPlane plane, TPlanePoint point)
{
    const TPlanePoint max = PlaneMax(plane);
    point = {std::clamp(point.Across, 0, max.Across), std::clamp(point.Up, 0, max.Up)};
    if (point == PlanePoint(plane, hsl_))
        return;
    THsl hsl = hsl_;
    if (plane == TPlane::HueSat) {
        hsl.Hue = point.Across;
        hsl.Sat = point.Up;
    } else {
        hsl.Lum = point.Up;
    }
    Define(colorvalue::HslToColor(hsl), hsl);
}

bool TChooserState::PlaneKey(TPlane plane, TKey key)
{
    const auto step = PlaneStep(plane, key);
    if (!step)
        return false;
    const TPlanePoint at = PlanePoint(plane, hsl_);
    PickPlane(plane, {at.Across + step->Across, at.Up + step->Up});
    return true;
}

void TChooserState::AddCustomColor()
{
    const int slot = custom_.Cursor;
    slots_[static_cast<std::size_t>(slot)] = static_cast<std::uint32_t>(color_);
    Mark(TWellGroup::Basic, -1);
    Mark(TWellGroup::Custom, slot);
    custom_.Cursor = (slot + 1) % WellCount(TWellGroup::Custom);
}

void TChooserFlow::ShowState()
{
    ShowWells(state_);
    if (expanded_ && (state_.Color() != shownColor_ || state_.Hsl() != shownHsl_))
        ShowDefinedState();
}

void TChooserFlow::Expand()
{
    if (expanded_)
        return;
    BuildDefinePart();
    expanded_ = true;
    ShowDefinedState();
    FocusDefineField();
    DisableDefineButton();
}

void TChooserFlow::ShowDefinedState()
{
    shownColor_ = state_.Color();
    shownHsl_ = state_.Hsl();
    ShowDefined(state_);
}

void TChooserFlow::TakePicked(TColor rgb)
{
    Expand();
    state_.DefineColor(rgb);
    ShowState();
    FocusHex();
}

} // namespace vcl
