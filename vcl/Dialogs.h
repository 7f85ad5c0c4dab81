// The color chooser component: a modal dialog of our own, preset to Color,
// with 16 custom color wells that are kept in CustomColors only when the
// user confirms.
#pragma once

#include "Controls.h"
#include "Graphics.h"

#include <QObject>
#include <QStringList>

namespace vcl {

class TColorDialog : public QObject {
    Q_OBJECT
public:
    explicit TColorDialog(QObject* AOwner);

    // Shows the chooser modally over the application's main form, which is
    // always its owner (the active window where there is none). True when
    // confirmed; Color then holds the chosen color and CustomColors all 16
    // slots as "ColorA=..." ... "ColorP=..." entries.
    bool Execute();

    TColor Color = clBlack;
    QStringList CustomColors;
};

// A component without a window: its design row only names it.
inline void ApplyDesign(TColorDialog&, const TControlProps&, const TDesignScaling&) {}

} // namespace vcl
