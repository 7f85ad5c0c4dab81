/*
 * Builds two labelled grids of wells in one column and ties each to its group. A click in a grid
 * goes out as a signal with the group added, and a key goes to the function given to setKeyAct.
 * Colors and marks come in through showWells; the part keeps none itself.
 */
#include "ColorWellsPart.h"

#include "QtColorChooserParts.h"
#include "QtNative.h"

#include <QBoxLayout>
#include <QLabel>

namespace vcl {

TColorWellsPart::TColorWellsPart(QWidget* parent)
    : QWidget(parent)
    , basic_(new TColorWellGrid(TWellGroup::Basic, this))
    , custom_(new TColorWellGrid(TWellGroup::Custom, this))
{
    basic_->setObjectName(QStringLiteral("basicColors"));
    custom_->setObjectName(QStringLiteral("customColors"));

    auto* basicLabel = new QLabel(QString::fromStdU16String(BasicColorsLabel), this);
    basicLabel->setBuddy(basic_);
    auto* customLabel = new QLabel(QString::fromStdU16String(CustomColorsLabel), this);
    customLabel->setBuddy(custom_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(basicLabel);
    layout->addWidget(basic_);
    layout->addSpacing(6);
    layout->addWidget(customLabel);
    layout->addWidget(custom_);

    for (auto [grid, group] : {std::pair{basic_, TWellGroup::Basic}, {custom_, TWellGroup::Custom}})
        connect(grid, &TColorWellGrid::clicked, this, [this, g = group](TPoint at) { emit clicked(g, at); });
}

// Each grid gets its own copy of act, bound to its group, so the caller's function object may go
// away afterwards; whatever it refers to must outlive the grids.
void TColorWellsPart::setKeyAct(const std::function<bool(TWellGroup, TKey, TShiftState)>& act)
{
    for (auto [grid, group] : {std::pair{basic_, TWellGroup::Basic}, {custom_, TWellGroup::Custom}})
        grid->keyAct = [act, g = group](TKey key, TShiftState shift) { return act(g, key, shift); };
}

void TColorWellsPart::showWells(const TChooserState& state)
{
    // Every well is written again, so the grids match the state whatever they showed before.
    for (auto [grid, group] : {std::pair{basic_, TWellGroup::Basic}, {custom_, TWellGroup::Custom}}) {
        for (int i = 0; i < grid->count(); ++i)
            grid->setColor(i, qt::ToQColor(state.WellColor(group, i)).rgb());
        grid->showMark(state.Marked(group), state.Cursor(group));
    }
}

} // namespace vcl
