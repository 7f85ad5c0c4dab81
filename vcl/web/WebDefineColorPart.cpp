/*
 * Puts the defining part together from the planes, the preview, the boxes and the button, and
 * shows a state in the planes and the preview. The constructor leaves Element outside the page,
 * for its owner to insert. The texts of the number boxes and of the hex box are not set by
 * ShowPlanes; they are reached through Box and Hex.
 */
#include "WebDefineColorPart.h"

namespace vcl::web {

namespace {

// The sizes that the stylesheet lays the part out by, all of them the rules'.
void SetSizes(val& element)
{
    std::string columns;
    // Box columns get a fixed width and the others fit their content: with a width of 40 and only
    // the middle of three a box column, the text is "auto 40px auto ".
    for (int column = 0; column < DefineGridColumns; ++column)
        columns += BoxColumn(column) ? std::to_string(ColorBoxWidth) + "px " : "auto ";
    val style = element["style"];
    // Names that begin with "--" can be set only through setProperty. Set on the part's element,
    // they are inherited by what stands inside it.
    const auto set = [&](const char* name, const val& value) { style.call<void>("setProperty", val(name), value); };
    set("--vcl-define-columns", val(columns));
    set("--vcl-plane-frame", Px(PlaneFrame));
    set("--vcl-cross-width", Px(CrossWidth));
    set("--vcl-cross-gap", Px(CrossGap));
    set("--vcl-cross-reach", Px(CrossReach));
    set("--vcl-arrow-length", Px(ArrowLength));
    set("--vcl-arrow-half-height", Px(ArrowHalfHeight));
    set("--vcl-preview-width", Px(PreviewSize.Width));
    set("--vcl-preview-height", Px(PreviewSize.Height));
}

} // namespace

// The button's function keeps a reference to flow, as the other parts do, so flow has to outlive
// this part.
TDefineColorPart::TDefineColorPart(TChooserFlow& flow)
    : field_(flow, TPlane::HueSat)
    , bar_(flow, TPlane::Luminance)
    , hex_(flow)
    , add_(AddCustomColorText, "vcl-add", [&flow] { flow.AddCustomColor(); })
{
    SetSizes(Element);
    val planes = Make("div", "vcl-planes");
    planes.call<void>("append", field_.Element, bar_.Element);

    // Its caption names the preview.
    val caption = Make("div", "vcl-preview-caption");
    caption.set("id", val("vcl-preview-caption"));
    caption.set("textContent", ToVal(PreviewText));
    PlaceInGrid(caption, PreviewCaptionArea);
    preview_.set("id", val("vcl-preview"));
    preview_.call<void>("setAttribute", val("role"), val("img"));
    preview_.call<void>("setAttribute", val("aria-labelledby"), val("vcl-preview-caption"));
    PlaceInGrid(preview_, PreviewArea);

    val grid = Make("div", "vcl-define-grid");
    grid.call<void>("append", preview_, caption);
    // The order of appending is the tab order, whatever grid areas the boxes stand in: the planes,
    // the boxes in the enum's order, the hex box, then the button. The index is also the one that
    // Box looks up.
    for (int b = 0; b < ColorBoxCount; ++b) {
        auto& box = boxes_[std::size_t(b)];
        box = std::make_unique<TNumberBox>(flow, TColorBox(b));
        grid.call<void>("append", box->Label, box->Element);
    }
    grid.call<void>("append", hex_.Label, hex_.Element);
    Element.call<void>("append", planes, grid, add_.Element);
}

void TDefineColorPart::ShowPlanes(const TChooserState& state)
{
    field_.Show(state);
    bar_.Show(state);
    preview_["style"].set("backgroundColor", val(CssColor(state.Color())));
    preview_.call<void>("setAttribute", val("aria-description"), ToVal(ColorName(state.Color())));
}

} // namespace vcl::web
