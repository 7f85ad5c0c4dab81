// What the color chooser holds while it is open, and what each of the
// user's acts does to it, on the chooser's rules (ChooserRules.h).
#pragma once

#include "private/ChooserRules.h"

#include "customcolors.h"

namespace vcl {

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
    void DefinePlanePoint(TPlane plane, TPlanePoint point);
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

} // namespace vcl
