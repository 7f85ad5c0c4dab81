// The chooser's first part: the basic colors and the custom colors, each a
// grid of wells, under their labels. It shows the wells as the chooser's
// rules hold them and reports a click and each key in a grid.
#pragma once

#include "private/ChooserState.h"

#include <QWidget>

#include <functional>

namespace vcl {

class TColorWellGrid;

class TColorWellsPart : public QWidget {
    Q_OBJECT
public:
    explicit TColorWellsPart(QWidget* parent);

    // Each well's color, the chosen well and where the keyboard is.
    void showWells(const TChooserState& state);

    // What a key in a grid does; true when the grid keeps it.
    void setKeyAct(const std::function<bool(TWellGroup, TKey, TShiftState)>& act);

signals:
    // A left click at a point of a grid.
    void clicked(vcl::TWellGroup group, vcl::TPoint at);

private:
    TColorWellGrid* basic_;
    TColorWellGrid* custom_;
};

} // namespace vcl
