#include "StdCtrls.h"

#include "WebNative.h"

namespace vcl {

using web::val;

namespace {

val Create(TComponent* owner, const char* tag, const char* cls)
{
    val element = web::Make(tag, cls);
    web::ParentElement(owner).call<void>("appendChild", element);
    return element;
}

struct TButtonElement : TNativeControl {
    using TNativeControl::TNativeControl;
    int HandleEvent(web::TEvent event, int, int) override
    {
        if (event == web::TEvent::Click) {
            auto& button = static_cast<TButton&>(Control);
            CallEvent(button.OnClick, &button);
        }
        return 0;
    }
};

} // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
    val element = Create(AOwner, "button", "vcl-button");
    element.set("type", val("button"));
    // The focus mark lies inside the face, clear of the default frame.
    element["style"].call<void>("setProperty", val("--vcl-focus-inset"), web::Px(FocusInset));
    auto native = std::make_unique<TButtonElement>(*this, element);
    native->Listen("click");
    SetNative(std::move(native));
}

void TButton::Click()
{
    web::Page().call<void>("clickLater", NativeOf(*this).Element);
}

void ApplyDesign(TButton& button, const TControlProps& props, const TDesignScaling& scaling)
{
    val element = NativeOf(button).Element;
    const TRect rect = web::ApplyControlDesign(button, props, scaling);
    element.set("textContent", web::Utf8(props.Caption));
    web::Place(element, rect);
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    val element = Create(AOwner, "input", "vcl-edit");
    element.set("type", val("text"));
    // Any text is a value to be read; the browser's help with words is beside the point.
    element.set("spellcheck", false);
    element.set("autocomplete", val("off"));
    SetNative(std::make_unique<TNativeControl>(*this, element));
}

String TEdit::Text() const
{
    return web::ToString(NativeOf(*this).Element["value"]);
}

void TEdit::SetText(const String& value)
{
    NativeOf(*this).Element.set("value", web::ToVal(value));
}

void TEdit::SelectAll()
{
    NativeOf(*this).Element.call<void>("select");
}

void TEdit::CopyToClipboard()
{
    // Asked within the user's act that led here. Where the page may not
    // write to the clipboard the promise fails, and nothing says otherwise:
    // the value stays in the field, selected.
    val element = NativeOf(*this).Element;
    const int start = element["selectionStart"].as<int>();
    const int end = element["selectionEnd"].as<int>();
    if (start == end)
        return;
    const val clipboard = val::global("navigator")["clipboard"];
    if (clipboard.isUndefined())
        return;
    const val text = element["value"].call<val>("substring", start, end);
    clipboard.call<val>("writeText", text).call<val>("catch", web::Page()["ignore"]);
}

void ApplyDesign(TEdit& edit, const TControlProps& props, const TDesignScaling& scaling)
{
    val element = NativeOf(edit).Element;
    TRect rect = web::ApplyControlDesign(edit, props, scaling);
    element.set("value", web::Utf8(props.Caption));
    // The height follows the font: its text height and the sunken frame.
    rect.Bottom = rect.Top + web::TextHeight(NativeOf(edit).Font) + TEdit::FrameHeight;
    web::Place(element, rect);
}

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner)
{
    SetNative(std::make_unique<TNativeControl>(*this, Create(AOwner, "label", "vcl-label")));
}

void TLabel::SetFocusControl(TWinControl* control)
{
    NativeOf(*this).Element.set("htmlFor", val(control ? control->Name() : std::string()));
}

void ApplyDesign(TLabel& label, const TControlProps& props, const TDesignScaling& scaling)
{
    val element = NativeOf(label).Element;
    TRect rect = web::ApplyControlDesign(label, props, scaling);
    const String caption = Utf8ToString(props.Caption ? props.Caption : "");
    element.set("textContent", web::ToVal(caption));
    // Sized to its text.
    const TSize size = web::TextExtent(NativeOf(label).Font, caption);
    rect.Right = rect.Left + size.Width;
    rect.Bottom = rect.Top + size.Height;
    web::Place(element, rect);
}

} // namespace vcl
