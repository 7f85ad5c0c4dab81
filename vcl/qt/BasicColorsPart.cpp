/*
 * Shows the basic and the custom colors as two labeled grids of wells and reports a chosen color
 * through colorChosen. A choice in one grid clears the mark in the other, so that at most one well
 * is marked across both. Custom colors are held twice: as exact 32-bit values in slots_ and as
 * displayable colors in the grid, and setCustomColor writes both.
 */
#include "BasicColorsPart.h"

#include "ColorChooserParts.h"
#include "Native.h"

#include <QBoxLayout>
#include <QLabel>

#include <array>

namespace vcl {

using qt::FromQColor;
using qt::ToQColor;

namespace {

// The table below has 48 entries for 6 rows of 8. The constructor reads one entry per basic well,
// so rows times columns must not exceed the table's length.
constexpr int WellColumns = 8;

// The basic colors, row by row, as 0xRRGGBB.
constexpr std::array<QRgb, 48> BasicColors = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x404040, 0xFFFFFF,
};

// Returns the first match, or -1. The comparison covers all 32 bits, so the color sought must have
// the same alpha byte as the wells.
int IndexOf(const TColorWellGrid& grid, QRgb rgb)
{
    for (int i = 0; i < grid.count(); ++i)
        if (grid.color(i) == rgb)
            return i;
    return -1;
}

} // namespace

TBasicColorsPart::TBasicColorsPart(QWidget* parent)
    : QWidget(parent)
    , basic_(new TColorWellGrid(6, WellColumns, this))
    , custom_(new TColorWellGrid(2, WellColumns, this))
{
    basic_->setObjectName(QStringLiteral("basicColors"));
    custom_->setObjectName(QStringLiteral("customColors"));
    // The table holds no alpha. Setting it makes 0xFF8080 into 0xFFFF8080, the opaque form in
    // which IndexOf can find a color that comes from QColor::rgb().
    for (int i = 0; i < basic_->count(); ++i)
        basic_->setColor(i, BasicColors[std::size_t(i)] | 0xFF000000u);
    slots_.fill(colorvalue::UnsetCustomColor);

    auto* basicLabel = new QLabel(QStringLiteral("&Grundfarben:"), this);
    // The buddy makes the label's mnemonic move the keyboard to the grid.
    basicLabel->setBuddy(basic_);
    auto* customLabel = new QLabel(QStringLiteral("&Benutzerdefinierte Farben:"), this);
    customLabel->setBuddy(custom_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(basicLabel);
    layout->addWidget(basic_);
    layout->addSpacing(6);
    layout->addWidget(customLabel);
    layout->addWidget(custom_);

    connect(basic_, &TColorWellGrid::wellSelected, this, [this](int i) { chose(basic_, i); });
    connect(custom_, &TColorWellGrid::wellSelected, this, [this](int i) { chose(custom_, i); });
}

// The basic grid is searched first, so a color present in both is marked there only. If neither
// has it, no mark remains.
void TBasicColorsPart::markWellOf(QRgb rgb)
{
    clearMark();
    if (const int i = IndexOf(*basic_, rgb); i >= 0)
        basic_->setSelected(i);
    else if (const int k = IndexOf(*custom_, rgb); k >= 0)
        custom_->setSelected(k);
}

void TBasicColorsPart::clearMark()
{
    basic_->setSelected(-1);
    custom_->setSelected(-1);
}

// The slot keeps the value unchanged, while the grid gets only the color it converts to. The slot
// is used as an index without a check and must be within the custom wells.
void TBasicColorsPart::setCustomColor(int slot, std::uint32_t value)
{
    slots_[std::size_t(slot)] = value;
    custom_->setColor(slot, ToQColor(static_cast<TColor>(value)).rgb());
}

// Overwrites the custom well under the keyboard cursor, marks it and moves the cursor on, so that
// repeated adding fills the wells in turn. With 16 wells, slot 15 is followed by (15 + 1) % 16 =
// 0.
void TBasicColorsPart::addCustomColor(QRgb rgb)
{
    const int slot = custom_->current();
    setCustomColor(slot, static_cast<std::uint32_t>(FromQColor(QColor(rgb))));
    basic_->setSelected(-1);
    custom_->setSelected(slot);
    custom_->setCurrent((slot + 1) % custom_->count());
}

// The grid has marked the well already; only one grid shows a mark.
void TBasicColorsPart::chose(TColorWellGrid* grid, int index)
{
    (grid == basic_ ? custom_ : basic_)->setSelected(-1);
    // Sent after the other grid's mark is gone, so a receiver already finds the marks in order.
    emit colorChosen(grid->color(index));
}

} // namespace vcl
