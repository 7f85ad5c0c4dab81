// The chooser's first part: the basic colors and the custom colors, each a
// grid of wells, under their labels. It shows the wells as the chooser's
// rules hold them and reports a click on a well and each key in a grid.
#pragma once

#include "private/ChooserRules.h"

#include <QWidget>

namespace vcl {

class TColorWellGrid;

class TBasicColorsPart : public QWidget {
    Q_OBJECT
public:
    explicit TBasicColorsPart(QWidget* parent);

    // Each well's color, the chosen well and where the keyboard is.
    void showWells(const TChooserState& state);

signals:
    void wellClicked(vcl::TWellGroup group, int index);
    void keyPressed(vcl::TWellGroup group, vcl::TKey key);

private:
    TColorWellGrid* basic_;
    TColorWellGrid* custom_;
};

} // namespace vcl
