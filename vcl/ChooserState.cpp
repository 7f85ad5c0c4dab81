/*
 * Holds the current color as RGB and HSL side by side, the custom slots, and a cursor and mark for
 * both well grids. Color changes go through Define, which stores both forms and clears both marks;
 * a caller that chose or matched a well sets its mark afterward. HSL is stored, not derived on
 * demand, so that hue and saturation survive colors that cannot express them, such as black. A
 * grid's cursor is separate from its mark: arrows move the cursor, and Space or Enter turns it
 * into a choice.
 */
#include "private/ChooserState.h"

#include <algorithm>

namespace vcl {

using colorvalue::HslMax;
using colorvalue::TColor;
using colorvalue::THsl;

TChooserState::TChooserState()
{
    // Filled before SetColor, which searches the slots for a matching well.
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
    // Only the low 24 bits are color: a slot of 0xFF123456 gives 0x123456.
    return static_cast<TColor>(slots_[static_cast<std::size_t>(index)] & 0xFFFFFFu);
}

void TChooserState::Mark(TWellGroup group, int index)
{
    TGrid& grid = Grid(group);
    grid.Marked = index;
    // An index of -1 clears the mark but leaves the cursor, so the arrows go on from where they
    // were. Moved is reset either way, so Enter chooses a well only after a new arrow move.
    if (index >= 0)
        grid.Cursor = index;
    grid.Moved = false;
}

void TChooserState::SetColor(TColor rgb)
{
    Define(rgb, colorvalue::ColorToHsl(rgb));
    for (TWellGroup group : {TWellGroup::Basic, TWellGroup::Custom}) {
        for (int i = 0; i < WellCount(group); ++i) {
            // The first match wins, basic wells before custom ones, so a color found in several
            // wells marks just one. Without a match, the marks stay cleared by Define.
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
        // The cursor stays put here, so the comparison below sees no move.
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
    // At the grid's edge the clamped position equals the cursor, and Moved stays as it was.
    if (const int next = row * WellColumns + column; next != grid.Cursor) {
        grid.Cursor = next;
        grid.Moved = true;
    }
    // Enter is not among the kept keys, so it returns false even when it chose a well.
    return WellGridKeeps(key);
}

void TChooserState::DefineHsl(THsl hsl)
{
    hsl = {std::clamp(hsl.Hue, 0, HslMax - 1), std::clamp(hsl.Sat, 0, HslMax), std::clamp(hsl.Lum, 0, HslMax)};
    // Stores the HSL as given; converting back from the color could round it to other values.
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
    // Takes the new value for the edited box and the current one for the others: 10 for Green on a
    // color of 5, 6, 7 gives 5, 10, 7.
    const auto with = [&](TColorBox b) { return b == box ? value : BoxValue(b); };
    // Relies on the enum listing Hue, Sat and Lum before the RGB boxes.
    if (box <= TColorBox::Lum)
        DefineHsl({with(TColorBox::Hue), with(TColorBox::Sat), with(TColorBox::Lum)});
    else
        DefineColor(colorvalue::RGB(with(TColorBox::Red), with(TColorBox::Green), with(TColorBox::Blue)));
}

void TChooserState::DefinePlanePoint(TPlane plane, TPlanePoint point)
{
    const TPlanePoint max = PlaneMax(plane);
    point = {std::clamp(point.Across, 0, max.Across), std::clamp(point.Up, 0, max.Up)};
    // An unmoved point must not reach Define, which would clear the marks, and the trip through
    // HSL could shift the color by rounding.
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
    // May point past the edge, where DefinePlanePoint clamps it. The key still counts as used when
    // nothing moved.
    DefinePlanePoint(plane, {at.Across + step->Across, at.Up + step->Up});
    return true;
}

void TChooserState::AddCustomColor()
{
    const int slot = custom_.Cursor;
    slots_[static_cast<std::size_t>(slot)] = static_cast<std::uint32_t>(color_);
    Mark(TWellGroup::Basic, -1);
    Mark(TWellGroup::Custom, slot);
    // Comes last because Mark puts the cursor on the filled slot. The next color goes into the
    // following slot, and after the last one into slot 0.
    custom_.Cursor = (slot + 1) % WellCount(TWellGroup::Custom);
}

} // namespace vcl
