// The color chooser component: the platform's modal color dialog, preset to
// Color, with 16 custom color slots that are kept in CustomColors only when
// the user confirms.
#pragma once

#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"

namespace vcl {

// Entries of the form name=value, as the custom color list holds them.
using TStringList = std::vector<String>;

class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* AOwner);

    // Shows the chooser modally over the application's main form, which is
    // always its owner. True when confirmed; Color then holds the chosen
    // color and CustomColors all 16 slots as "ColorA=..." ... "ColorP=..."
    // entries. Throws EConvertError before anything is shown when an entry
    // of CustomColors is not hexadecimal.
    bool Execute();

    TColor Color = clBlack;
    TStringList CustomColors;
};

// A component without a window: its design row only names it.
inline void ApplyDesign(TColorDialog&, const TControlProps&, const TDesignScaling&) {}

} // namespace vcl
