/*
 * Ties the controls to their elements in the page. A listener registers with the application for
 * an id, which Listen hands to the page with the element; a control owns its native part, and
 * focus is read from the page rather than kept here. SetNative has to come before anything that
 * reaches the control through NativeOf. The helpers in web turn fonts, colors and rects into CSS,
 * and ApplyControlDesign applies the part of a design that controls have in common.
 */
#include "WebNative.h"

#include "Forms.h"
#include "webcolor.h"

#include <cmath>
#include <stdexcept>

namespace vcl {

using web::val;

TPageListener::TPageListener(val element) : Element(std::move(element))
{
    if (Application)
        Id = NativeOf(*Application).Register(*this);
    Listen("");
}

TPageListener::~TPageListener()
{
    // The derived part is gone by now, so the id is withdrawn before the removal, which can itself
    // raise events in the page.
    if (Application)
        NativeOf(*Application).Unregister(Id);
    Element.call<void>("remove");
}

void TPageListener::Listen(const char* kinds)
{
    web::Page().call<void>("listen", Element, Id, val(kinds));
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

// Left to TComponent's destructor, the children would go too late, as native_ is destroyed before
// that runs.
TControl::~TControl()
{
    // The children's elements go before the element they live in.
    DestroyComponents();
    native_.reset();
}

void TControl::SetNative(std::unique_ptr<TNativeControl> native)
{
    native_ = std::move(native);
}

bool TWinControl::Focused() const
{
    return web::Document()["activeElement"] == NativeOf(*this).Element;
}

void SetNativeFocus(TWinControl& control, TFocusCause)
{
    NativeOf(control).Element.call<void>("focus");
}

bool CanTakeFocus(const TWinControl& control)
{
    // Shown within its form, whether or not the form is shown yet.
    val element = NativeOf(control).Element;
    // A panel's div has no disabled property; undefined reads as false, so it counts as enabled.
    return !element["hidden"].as<bool>() && !element["disabled"].as<bool>();
}

bool IsTabStop(const TWinControl& control)
{
    return NativeOf(control).Element["tabIndex"].as<int>() >= 0;
}

namespace web {

std::string CssColor(TColor rgb) { return StringToUtf8(colorvalue::ColorToWebHex(rgb)); }

// Heights come in negative: -11 without a face gives 11px "Tahoma" and the fallbacks.
std::string CssFont(const char* face, int height)
{
    // Tahoma where the system has it; else the faces drawn after the same
    // model, DejaVu Sans the one that Debian has, whose «0» keeps the design's size.
    std::string font = std::to_string(-height) + "px \"" + (face ? face : "Tahoma") + "\"";
    return font + ", \"DejaVu Sans\", Verdana, \"Bitstream Vera Sans\", Geneva, sans-serif";
}

TSize TextExtent(const std::string& font, const String& text)
{
    const val size = Page().call<val>("measure", val(font), ToVal(text));
    return {static_cast<int>(std::lround(size[0].as<double>())), static_cast<int>(std::lround(size[1].as<double>()))};
}

int TextHeight(const std::string& font)
{
    return static_cast<int>(std::lround(Page().call<double>("lineHeight", val(font))));
}

void Place(const val& element, const TRect& rect)
{
    val style = element["style"];
    style.set("left", Px(rect.Left));
    style.set("top", Px(rect.Top));
    style.set("width", Px(rect.Width()));
    style.set("height", Px(rect.Height()));
}

val ParentElement(TComponent* owner)
{
    // The cast gives null for a null owner as well as for one that is no control, so both end in
    // the exception.
    auto* parent = dynamic_cast<TControl*>(owner);
    if (!parent)
        throw std::logic_error("A control needs a form as its owner");
    return NativeOf(*parent).Element;
}

// Returns the scaled rect without placing the element; that is left to the caller, as in
// ApplyDesign for a panel.
TRect ApplyControlDesign(TControl& control, const TControlProps& props, const TDesignScaling& scaling)
{
    TNativeControl& native = NativeOf(control);
    val element = native.Element;
    auto* form = dynamic_cast<TForm*>(control.Owner());
    if (const auto* formElement = form ? dynamic_cast<const TFormElement*>(&NativeOf(*form)) : nullptr) {
        // A font height of 0 takes the form's font as it is; another height is scaled and set in
        // the form's face.
        native.Font = props.FontHeight != 0 ? CssFont(formElement->FontFace, scaling.FontHeight(props.FontHeight))
                                            : formElement->Font;
        element["style"].set("font", val(native.Font));
    }
    // Found by its field's name, as tests and the label's "for" find it.
    element.set("id", val(control.Name()));
    if (props.AccessibleName)
        element.call<void>("setAttribute", val("aria-label"), Utf8(props.AccessibleName));
    // With -1 the control leaves the tab order but can still be focused by SetNativeFocus.
    if (dynamic_cast<TWinControl*>(&control))
        element.set("tabIndex", props.TabStop ? 0 : -1);
    return scaling.Rect(props.BoundsRect());
}

} // namespace web

} // namespace vcl
