// "Vom Bildschirm" in the page: a pick through the browser's EyeDropper,
// where the browser has one; else greyed, its tooltip saying why. The color
// picked goes to the chooser's flow.
#pragma once

#include "WebColorChooserParts.h"

namespace vcl::web {

class TScreenPickPart : public TPageListener {
public:
    explicit TScreenPickPart(TChooserFlow& flow);
    int HandleEvent(TEvent event, int detail, int modifiers) override;

private:
    TChooserFlow& flow_;
};

} // namespace vcl::web
