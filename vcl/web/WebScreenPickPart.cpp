/*
 * Builds the button and, once the page reports that a pick has ended, reads the color from the
 * element and hands it to the flow.
 */
#include "WebScreenPickPart.h"

#include "private/PickRules.h"
#include "webcolor.h"

namespace vcl::web {

TScreenPickPart::TScreenPickPart(TChooserFlow& flow) : TPageListener(Make("button", "vcl-button vcl-pick")), flow_(flow)
{
    Element.set("type", val("button"));
    Element.set("id", val("vcl-pick"));
    SetAccelText(Element, Element, PickButtonText);
    if (!Page().call<bool>("canPick")) {
        Element.set("disabled", true);
        Element.set("title", ToVal(PickUnavailableNote(TPickUnavailable::NoEyeDropper)));
        // Returning before Listen leaves the greyed button without a request for pick events.
        return;
    }
    Element.set("title", ToVal(PickButtonHint));
    Listen("eyedropper");
}

int TScreenPickPart::HandleEvent(TEvent event, int detail, int)
{
    if (event != TEvent::Picked)
        return 0;
    // The browser's "#rrggbb", read as the web writes it; a cancel takes nothing.
    if (detail != 0)
        if (const auto color = colorvalue::WebHexToColor(ToString(Element["dataset"]["picked"])))
            flow_.TakePicked(*color);
    // The answer is 0 on every path, as only key events need one.
    return 0;
}

} // namespace vcl::web
