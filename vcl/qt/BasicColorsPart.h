// The chooser's first part: the basic colors and the custom colors, each a
// grid of wells, under their labels. A click or Space in either chooses a
// well's color; the custom wells show the 16 custom color slots, which this
// part keeps.
#pragma once

#include "customcolors.h"

#include <QRgb>
#include <QWidget>

#include <cstdint>

namespace vcl {

class TColorWellGrid;

class TBasicColorsPart : public QWidget {
    Q_OBJECT
public:
    explicit TBasicColorsPart(QWidget* parent);

    // Marks the well that shows rgb, a basic one before a custom one; clears
    // the mark where none does.
    void markWellOf(QRgb rgb);
    void clearMark();

    // Slot 0..15 (custom well row * 8 + column) as its exact 32-bit value, red
    // in the lowest byte. A well shows only the low 24 bits, so an unset slot
    // (0xFFFFFFFF) looks white but keeps its value until the user changes it.
    std::uint32_t customColor(int slot) const { return slots_[std::size_t(slot)]; }
    void setCustomColor(int slot, std::uint32_t value);
    const colorvalue::CustomColorSlots& customColors() const { return slots_; }

    // Puts rgb into the current custom well (the last one clicked, else the
    // first), marks it and moves on to the next.
    void addCustomColor(QRgb rgb);

signals:
    void colorChosen(QRgb rgb);

private:
    void chose(TColorWellGrid* grid, int index);

    TColorWellGrid* basic_;
    TColorWellGrid* custom_;
    colorvalue::CustomColorSlots slots_;
};

} // namespace vcl
