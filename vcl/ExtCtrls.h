// The panel: a raised, bevelled area filled with its color.
#pragma once

#include "Controls.h"

namespace vcl {

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);

    TColor Color() const { return color_; }
    // Stores the value and repaints, unless the panel has that color already.
    void SetColor(TColor value);

    // A press and release inside the panel; a double click counts once.
    TNotifyEvent OnClick;

private:
    TColor color_ = clBtnFace;
};

// How a design row applies to a panel: see TControlDesign.
void ApplyDesign(TPanel& panel, const TControlProps& props, const TDesignScaling& scaling);

} // namespace vcl
