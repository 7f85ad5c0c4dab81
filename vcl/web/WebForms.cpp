#include "Forms.h"

#include "ExtCtrls.h"
#include "WebNative.h"
#include "StdCtrls.h"

namespace vcl {

using web::val;

namespace web {

void TFormElement::FocusChanged(const val& now)
{
    auto& form = static_cast<TForm&>(Control);
    TWinControl* focused = nullptr;
    for (TWinControl* control : WindowedControls(form))
        if (NativeOf(*control).Element == now)
            focused = control;
    const TButton* frame = DefaultFrameButton(form, focused);
    for (const TWinControl* control : WindowedControls(form))
        if (dynamic_cast<const TButton*>(control))
            NativeOf(*control).Element["classList"].call<void>("toggle", val("vcl-default"), control == frame);
}

void TFormElement::Repaint()
{
    val style = Element["style"];
    style.set("backgroundColor", val(CssColor(PaintColor(static_cast<TForm&>(Control).Color()))));
    style.set("color", val(CssColor(PaintColor(clWindowText))));
}

} // namespace web

TForm::TForm() : TWinControl(nullptr) {}

TForm::~TForm() = default;

void TForm::Show()
{
    val element = NativeOf(*this).Element;
    element.set("hidden", false);
    // The first focus, as a window's when it first becomes active; a control
    // that has it already keeps it.
    if (!element.call<bool>("contains", web::Document()["activeElement"]))
        if (TWinControl* first = FirstFocus(*this))
            FocusControl(*first, TFocusCause::Keyboard);
}

void TForm::Close()
{
    NativeOf(*this).Element.set("hidden", true);
    FormClosed(*this);
}

TDesignScaling TForm::BuildWindow(const TWindowProps& window)
{
    val element = web::Make("div", "vcl-form");
    element.set("hidden", true);
    // Screen readers name the window by its caption.
    element.call<void>("setAttribute", val("role"), val("region"));
    element.call<void>("setAttribute", val("aria-label"), web::Utf8(window.Caption));

    // A CSS pixel is the design's pixel at 96 dpi; the browser scales it to
    // the screen. The form font's «0» decides how much the design grows.
    TDesignScaling scaling{.Dpi = TDesignScaling::DesignDpi};
    const std::string font = web::CssFont(window.Font.Name, TDesignScaling::FormFontHeight(window.Font.Height, scaling.Dpi));
    element["style"].set("font", val(font));
    scaling.TextHeight = web::TextHeight(font);

    auto native = std::make_unique<web::TFormElement>(*this, element);
    native->FontFace = window.Font.Name;
    native->Font = font;
    web::Document()["body"].call<void>("appendChild", element);
    native->Listen("keys focus");
    SetNative(std::move(native));
    static_cast<web::TFormElement&>(NativeOf(*this)).Repaint();
    return scaling;
}

void TForm::FinishWindow(const TWindowProps& window, const TDesignScaling& scaling)
{
    auto& native = static_cast<web::TFormElement&>(NativeOf(*this));
    // The page's order is the tab order, and a label stands just before the
    // control it names: the order in which screen readers read them.
    for (TWinControl* control : windowed_)
        native.Element.call<void>("appendChild", NativeOf(*control).Element);
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* label = dynamic_cast<TLabel*>(Components(i));
        if (!label)
            continue;
        val element = NativeOf(*label).Element;
        const std::string named = element["htmlFor"].as<std::string>();
        if (named.empty())
            continue;
        const val control = native.Element.call<val>("querySelector", val("#" + named));
        if (!control.isNull())
            native.Element.call<void>("insertBefore", element, control);
    }
    const TSize client = scaling.Size({window.ClientWidth, window.ClientHeight});
    val style = native.Element["style"];
    style.call<void>("setProperty", val("--vcl-client-width"), web::Px(client.Width));
    style.call<void>("setProperty", val("--vcl-client-height"), web::Px(client.Height));
    native.FocusChanged(val::null());
}

} // namespace vcl
