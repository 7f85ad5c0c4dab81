/*
 * Makes a panel from one element with six boxes inside it, for the bevel's edges, the interior and
 * the focus mark. Geometry and color take separate paths: ApplyDesign sizes the panel and lays out
 * the boxes, while SetColor and RepaintPanel only fill them, so neither has to repeat the other's
 * work. Mouse events go through the click tracker, which decides when OnClick is called.
 */
#include "ExtCtrls.h"

#include "WebNative.h"
#include "SysUtils.h"

#include <array>
#include <vector>

namespace vcl {

using web::val;

namespace {

// The panel's element and its parts: the bevel's four edges, the interior
// and the focus mark, each a box where PanelBevel puts it. A click is a
// press and a release inside, as the click tracker decides.
struct TPanelElement : TNativeControl {
    TPanelElement(TPanel& panel, val element) : TNativeControl(panel, std::move(element))
    {
        // Made in the enum's order, so that the enum's names index Parts.
        for (int i = 0; i < PartCount; ++i) {
            Parts.push_back(web::Document().call<val>("createElement", val("div")));
            Element.call<void>("appendChild", Parts.back());
        }
        Parts[Mark].set("className", val("vcl-focus-mark"));
    }

    // PartCount counts the parts by standing last; a new part goes before it and needs its rect at
    // the same place in Layout.
    enum { HighlightTop, HighlightLeft, ShadowRight, ShadowBottom, Interior, Mark, PartCount };

    int HandleEvent(web::TEvent event, int detail, int modifiers) override
    {
        auto& panel = static_cast<TPanel&>(Control);
        switch (event) {
        case web::TEvent::MouseDown:
            click_.Press(web::ToMouseButton(detail), modifiers != 0);
            break;
        case web::TEvent::MouseUp:
            // The tracker has finished with the release before the handler runs, and nothing of
            // this object is used after it.
            if (click_.Release(web::ToMouseButton(detail), modifiers != 0))
                CallEvent(panel.OnClick, &panel);
            break;
        case web::TEvent::MouseLost:
            // The press is forgotten, so that a later release does not count as a click.
            click_.Cancel();
            break;
        default:
            break;
        }
        return 0;
    }

    void Paint()
    {
        const auto fill = [](const val& part, TColor color) {
            // System colors such as clBtnShadow pass through PaintColor before they are written as
            // CSS.
            part["style"].set("backgroundColor", val(web::CssColor(PaintColor(color))));
        };
        fill(Parts[Interior], static_cast<TPanel&>(Control).Color());
        fill(Parts[HighlightTop], clBtnHighlight);
        fill(Parts[HighlightLeft], clBtnHighlight);
        fill(Parts[ShadowRight], clBtnShadow);
        fill(Parts[ShadowBottom], clBtnShadow);
    }

    void Layout(const TRect& client)
    {
        const TBevel bevel = PanelBevel(client);
        const std::array<TRect, PartCount> rects{bevel.HighlightTop, bevel.HighlightLeft, bevel.ShadowRight,
                                                  bevel.ShadowBottom, bevel.Interior,     bevel.FocusMark};
        for (int i = 0; i < PartCount; ++i) {
            // Without a bevel only the interior stays visible; the edges and the focus mark are
            // still placed, but hidden.
            const bool shown = i == Interior || bevel.HasBevel;
            Parts[i].set("hidden", !shown);
            web::Place(Parts[i], rects[static_cast<std::size_t>(i)]);
        }
    }

    std::vector<val> Parts; // by the enum above

private:
    TClickTracker click_;
};

TPanelElement& PanelElement(const TPanel& panel)
{
    // The cast is unchecked: it relies on the constructor having given the panel a TPanelElement,
    // and so may be used only after SetNative.
    return static_cast<TPanelElement&>(NativeOf(panel));
}

} // namespace

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner)
{
    val element = web::Make("div", "vcl-panel");
    element.call<void>("setAttribute", val("role"), val("img"));
    web::ParentElement(AOwner).call<void>("appendChild", element);
    auto native = std::make_unique<TPanelElement>(*this, element);
    native->Listen("mouse");
    SetNative(std::move(native));
    // Comes after SetNative, since it reaches the boxes through the native part. It paints the
    // initial color, which lets SetColor skip a value equal to it.
    web::RepaintPanel(*this);
}

void TPanel::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    web::RepaintPanel(*this);
}

void ApplyDesign(TPanel& panel, const TControlProps& props, const TDesignScaling& scaling)
{
    const TRect rect = web::ApplyControlDesign(panel, props, scaling);
    web::Place(NativeOf(panel).Element, rect);
    // The boxes lie inside the panel's element, so their rect starts at 0: a panel from 20, 30 to
    // 60, 54 is laid out in 0, 0, 40, 24.
    PanelElement(panel).Layout({0, 0, rect.Width(), rect.Height()});
    // A design that names no color gets the button face.
    panel.SetColor(props.Color.value_or(clBtnFace));
}

namespace web {

void RepaintPanel(TPanel& panel)
{
    PanelElement(panel).Paint();
    // What a screen reader says of the swatch besides its name: the value.
    NativeOf(panel).Element.call<void>("setAttribute", val("aria-description"), ToVal(IntToStr(panel.Color())));
}

} // namespace web

} // namespace vcl
