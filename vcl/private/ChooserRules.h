// The color chooser's rules, the same on every platform that draws the
// chooser itself: the wells of the basic and the custom colors, where the
// keyboard and the mark are in them, the 16 custom color slots and where
// "Farben hinzufügen" puts a color; the hue/saturation field and the
// luminance bar, what a point on them means and what their keys do; the one
// current color, however the user gives it. A platform draws what
// TChooserState holds and hands it the user's acts in these terms.
//
// What confirming keeps is Color() and CustomColors(), and only then
// (TColorDialog::Execute); cancelling keeps nothing of the opening.
#pragma once

#include "Scaling.h"
#include "private/ChooserColors.h"
#include "private/Rules.h"

#include "colorvalue.h"
#include "customcolors.h"
#include "hsl.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vcl {

// --- What the user reads ---

// "&" stands before the key that Alt reaches a control by.
inline constexpr char16_t ChooserCaption[] = u"Farbe";
inline constexpr char16_t OkText[] = u"OK";
inline constexpr char16_t CancelText[] = u"Abbrechen";
inline constexpr char16_t BasicColorsLabel[] = u"&Grundfarben:";
inline constexpr char16_t CustomColorsLabel[] = u"&Benutzerdefinierte Farben:";
inline constexpr char16_t DefineButtonText[] = u"Farben &definieren >>";
inline constexpr char16_t AddCustomColorText[] = u"Farben &hinzufügen";
// The preview's caption: the color as asked for, and the solid color the
// display gives it; on a true-color display one and the same.
inline constexpr char16_t PreviewText[] = u"Farbe|Basis";
inline constexpr char16_t HueSatFieldName[] = u"Farbton und Sättigung";
inline constexpr char16_t LuminanceBarName[] = u"Helligkeit";
// What a screen reader says of the field beside its value, the hue:
// "Farbton 160, Sättigung 240".
std::u16string HueSatText(colorvalue::THsl hsl);

// --- The wells ---

enum class TWellGroup { Basic, Custom };

// Both grids are as wide as the basic colors' rows, eight wells: six rows
// of basic colors, and the 16 custom color slots in two rows (slot = row * 8
// + column).
inline constexpr int WellColumns = BasicColorColumns;
constexpr int WellRows(TWellGroup group)
{
    return (group == TWellGroup::Basic ? static_cast<int>(BasicColors.size()) : colorvalue::CustomColorCount) / WellColumns;
}
constexpr int WellCount(TWellGroup group) { return WellRows(group) * WellColumns; }

// Where a well stands in its grid, in pixels: its cell, the sunken well in
// it (a one-pixel frame round the color) and the mark round a chosen well,
// a frame WellMarkWidth pixels wide centred on the rectangle's edges.
inline constexpr TSize WellCellSize{24, 20};
inline constexpr int WellMarkWidth = 2;
struct TWellFace {
    TRect Cell;
    TRect Well;
    TRect Mark;
};
TWellFace WellFace(int index);
inline TSize WellGridSize(TWellGroup group)
{
    return {WellColumns * WellCellSize.Width, WellRows(group) * WellCellSize.Height};
}
// The well whose cell holds a point of the grid; -1 outside the grid.
int WellAt(TWellGroup group, TPoint at);

// The keys that a grid of wells keeps for itself: the arrows move the
// keyboard from well to well and Space chooses the well it is on. Enter is
// left to the dialog, which confirms, even when it chooses a well first.
bool WellGridKeeps(TKey key);
// Whether a grid, a plane or "Hex:" hears a key at all: one with Alt is
// the dialog's (its labels' keys, its menu); Shift and Ctrl change nothing
// about what the part does with a key.
inline bool PartHearsKey(TShiftState shift) { return !shift.Alt; }

// --- The hue/saturation field and the luminance bar ---

enum class TPlane { HueSat, Luminance };

// A point on a plane: across it the hue (the bar has no scale across), up
// it the saturation or the luminance.
struct TPlanePoint {
    int Across = 0;
    int Up = 0;
    bool operator==(const TPlanePoint&) const = default;
};

// The top of each scale: hue 0..239 across the field and saturation 0..240
// up it; luminance 0..240 up the bar.
TPlanePoint PlaneMax(TPlane plane);
// The point a plane shows for a color.
TPlanePoint PlanePoint(TPlane plane, colorvalue::THsl hsl);

// The keys a plane keeps, one step each: on the field the arrows, Left and
// Right along the hue, Up and Down the saturation; on the bar Up and Down,
// and Page Up and Page Down ten steps. The others are the dialog's.
bool PlaneKeeps(TPlane plane, TKey key);
// The step such a key makes; nothing for a key the plane leaves to the dialog.
std::optional<TPlanePoint> PlaneStep(TPlane plane, TKey key);

// A scale from 0 to max laid over span pixels, its ends on the first and
// the last: the value at a pixel offset (clamped to the scale), and the
// offset of a value.
int ScaleAt(int offset, int span, int max);
int ScaleOffset(int value, int span, int max);

// Offsets within the plane's scales, which span `span` pixels, the top of
// the scale up at the top: the point under the mouse, where a point's mark
// stands, and the color the plane paints at an offset (the field at middle
// luminance, the bar in the shown color's hue and saturation).
TPlanePoint PlanePointAt(TPlane plane, TPoint at, TSize span);
TPoint PlaneMarkAt(TPlane plane, TPlanePoint point, TSize span);
colorvalue::TColor PlaneColorAt(TPlane plane, colorvalue::THsl shown, TPoint at, TSize span);

// --- The number boxes ---

// The defining part's six boxes, in their order: hue, saturation and
// luminance, then red, green and blue. Each takes a whole number from 0 to
// its Max.
enum class TColorBox { Hue, Sat, Lum, Red, Green, Blue };
inline constexpr int ColorBoxCount = 6;
struct TColorBoxDesign {
    const char16_t* Label;
    int Max;
};
inline constexpr std::array<TColorBoxDesign, ColorBoxCount> ColorBoxes = {{
    {u"Farb&ton:", colorvalue::HslMax - 1},
    {u"&Sätt.:", colorvalue::HslMax},
    {u"He&ll.:", colorvalue::HslMax},
    {u"&Rot:", 255},
    {u"Gr&ün:", 255},
    {u"Bl&au:", 255},
}};

// --- The defining part's sizes, in pixels at 96 dpi ---

// Each plane's scales, inside a frame of PlaneFrame pixels.
inline constexpr int PlaneFrame = 1;
constexpr TSize PlaneSpan(TPlane plane) { return plane == TPlane::HueSat ? TSize{200, 190} : TSize{14, 190}; }
// The cross round the field's point: four arms CrossWidth wide, from
// CrossGap to CrossReach pixels off the point.
inline constexpr int CrossWidth = 2, CrossGap = 3, CrossReach = 9;
// The arrow that points at the bar's point from the right: its tip ArrowGap
// pixels right of the scales, ArrowLength long and twice ArrowHalfHeight
// high, with ArrowRoom beyond it for the focus mark round it.
inline constexpr int ArrowGap = 2, ArrowLength = 6, ArrowHalfHeight = 5, ArrowRoom = 3;
// A plane as a whole: its scales in their frame, and the bar's arrow.
constexpr TSize PlaneSize(TPlane plane)
{
    const TSize span = PlaneSpan(plane);
    const int arrow = plane == TPlane::Luminance ? ArrowGap + ArrowLength + ArrowRoom - PlaneFrame : 0;
    return {span.Width + 2 * PlaneFrame + arrow, span.Height + 2 * PlaneFrame};
}

inline constexpr TSize PreviewSize{64, 44};
inline constexpr int ColorBoxWidth = 40;

// The grid under the planes, its cells counted from 0: the preview over
// two rows with its caption under it; beside it each box right of its
// label, hue, saturation and luminance in a column, then red, green and
// blue; "Hex:" and its field, as wide as both columns, in the last row.
struct TGridArea {
    int Row = 0;
    int Column = 0;
    int Rows = 1;
    int Columns = 1;
};
inline constexpr int DefineGridColumns = 5;
inline constexpr TGridArea PreviewArea{0, 0, 2, 1};
inline constexpr TGridArea PreviewCaptionArea{2, 0};
inline constexpr TGridArea HexLabelArea{3, 1};
inline constexpr TGridArea HexArea{3, 2, 1, 3};
constexpr TGridArea BoxLabelArea(TColorBox box)
{
    const int b = static_cast<int>(box);
    return {b % 3, 1 + b / 3 * 2};
}
constexpr TGridArea BoxArea(TColorBox box) { return {BoxLabelArea(box).Row, BoxLabelArea(box).Column + 1}; }
// Whether a column of that grid holds boxes, ColorBoxWidth wide.
constexpr bool BoxColumn(int column) { return column == BoxArea(TColorBox::Hue).Column || column == BoxArea(TColorBox::Red).Column; }

// --- Enter and Escape ---

enum class TChooserKeyAction { None, Confirm, Cancel };
// A key that no part of the chooser keeps. Enter confirms unless a button
// has the keyboard, which presses that button instead; Escape cancels; with
// a modifier neither does anything, as in the main window.
TChooserKeyAction ChooserKeyAction(TKey key, TShiftState shift, bool onButton);

} // namespace vcl
