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
// a frame two pixels wide centred on the rectangle's edges.
inline constexpr TSize WellCellSize{24, 20};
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

// --- The chooser ---

// What the chooser holds while it is open, and what the user's acts do to it.
class TChooserState {
public:
    // Black, every custom slot unset, the black well marked.
    TChooserState();

    // As the chooser opens: the custom slots, then the preset, so that a
    // custom well can show it.
    void Open(colorvalue::TColor preset, const colorvalue::CustomColorSlots& customColors);

    // The color shown and confirmed, RGB.
    colorvalue::TColor Color() const { return color_; }
    // As the user gave it: read back from Color, it would drift while the
    // user types or drags.
    colorvalue::THsl Hsl() const { return hsl_; }
    // Each slot's exact 32-bit value: a well shows only its low 24 bits, so
    // an unset slot looks white but keeps its value until the user changes it.
    const colorvalue::CustomColorSlots& CustomColors() const { return slots_; }

    colorvalue::TColor WellColor(TWellGroup group, int index) const;
    // The chosen well, -1 for none; at most one of both grids has one.
    int Marked(TWellGroup group) const { return Grid(group).Marked; }
    // The well the keyboard is on in a grid.
    int Cursor(TWellGroup group) const { return Grid(group).Cursor; }

    // The color, and the mark on the well that shows it, a basic one before
    // a custom one, or on none.
    void SetColor(colorvalue::TColor rgb);
    // A custom slot's value; the marks stay where they are.
    void SetCustomColor(int slot, std::uint32_t value) { slots_[static_cast<std::size_t>(slot)] = value; }

    // What the user does. A well chosen marks it and gives its color; a
    // color defined any other way leaves no well marked.
    void ChooseWell(TWellGroup group, int index);
    // True when the grid keeps the key (WellGridKeeps). The arrows move the
    // keyboard and stop at the grid's edges; Space chooses the well it is on,
    // and so does Enter after the arrows have moved it off the mark.
    bool WellKey(TWellGroup group, TKey key);
    // By hue, saturation and luminance, within their scales.
    void DefineHsl(colorvalue::THsl hsl);
    // From "Hex:" or the screen.
    void DefineColor(colorvalue::TColor rgb);
    // What a number box shows, and a number typed into one: the box's part
    // of the color changes, within its scale, and the other two of its kind
    // (hue, saturation, luminance or red, green, blue) stay as shown.
    int BoxValue(TColorBox box) const;
    void DefineBox(TColorBox box, int value);
    // A point on a plane, clamped to its scales; the other part of the
    // color stays. Nothing happens at the point already shown.
    void PickPlane(TPlane plane, TPlanePoint point);
    // True when the plane keeps the key (PlaneKeeps).
    bool PlaneKey(TPlane plane, TKey key);
    // Puts the color into the custom slot the keyboard is on (the last one
    // chosen, else the first), marks that well and moves on to the next slot.
    void AddCustomColor();

private:
    struct TGrid {
        int Marked = -1;
        int Cursor = 0;
        bool Moved = false; // the arrows have moved the cursor since the last mark
    };
    TGrid& Grid(TWellGroup group) { return group == TWellGroup::Basic ? basic_ : custom_; }
    const TGrid& Grid(TWellGroup group) const { return group == TWellGroup::Basic ? basic_ : custom_; }
    // -1 clears the mark; the cursor follows a mark.
    void Mark(TWellGroup group, int index);
    void Define(colorvalue::TColor rgb, colorvalue::THsl hsl);

    colorvalue::TColor color_ = colorvalue::clBlack;
    colorvalue::THsl hsl_;
    colorvalue::CustomColorSlots slots_;
    TGrid basic_;
    TGrid custom_;
};

// What a chooser does between the user's acts and its parts, the same on
// every platform that draws its own; the platform builds and shows the
// parts (the primitives below).
class TChooserFlow {
public:
    virtual ~TChooserFlow() = default;

    TChooserState& State() { return state_; }
    const TChooserState& State() const { return state_; }
    bool Expanded() const { return expanded_; }

    // After each act: every part shows the state. The defining part is told
    // only of a change, so that an act that changes no color leaves a text
    // being typed in "Hex:" alone.
    void ShowState();
    // "Farben definieren >>": the defining part, built once, shows the state
    // and has the keyboard; the button is done with.
    void Expand();
    // A color taken from the screen is defined there, "Hex:" showing it.
    void TakePicked(colorvalue::TColor rgb);

protected:
    TChooserFlow() = default;
    TChooserFlow(const TChooserFlow&) = delete;
    TChooserFlow& operator=(const TChooserFlow&) = delete;

private:
    // Both grids of wells show the state.
    virtual void ShowWells(const TChooserState& state) = 0;
    // Builds the defining part beside the wells.
    virtual void BuildDefinePart() = 0;
    virtual void ShowDefined(const TChooserState& state) = 0;
    virtual void FocusDefineField() = 0;
    virtual void FocusHex() = 0;
    virtual void DisableDefineButton() = 0;

    // The defining part shows the state, which is then what it last showed.
    void ShowDefinedState();

    TChooserState state_;
    bool expanded_ = false;
    // What the defining part last showed.
    colorvalue::TColor shownColor_ = colorvalue::clBlack;
    colorvalue::THsl shownHsl_;
};

} // namespace vcl
