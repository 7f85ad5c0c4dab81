// The page's defining part, built when "Farben definieren >>" is pressed:
// the field and the bar, the preview, the number boxes, "Hex:" and "Farben
// hinzufügen". It shows what the chooser tells it; its parts report to the
// chooser's flow.
#pragma once

#include "WebColorChooserParts.h"

#include <array>
#include <memory>

namespace vcl::web {

class TDefineColorPart {
public:
    explicit TDefineColorPart(TChooserFlow& flow);
    void ShowPlanes(const TChooserState& state);
    TNumberBox& Box(TColorBox box) { return *boxes_[static_cast<std::size_t>(box)]; }
    THexBox& Hex() { return hex_; }
    void FocusField() { field_.Element.call<void>("focus"); }

    val Element = Make("div", "vcl-define");

private:
    TPlanePart field_;
    TPlanePart bar_;
    val preview_ = Make("div", "vcl-preview");
    std::array<std::unique_ptr<TNumberBox>, ColorBoxCount> boxes_;
    THexBox hex_;
    TActButton add_;
};

} // namespace vcl::web
