#include "Application.h"

#include "Forms.h"
#include "WebNative.h"
#include "SysUtils.h"
#include "private/ChooserRules.h"

#include <emscripten/emscripten.h>

namespace vcl {

using web::val;

TNativeApplication::TNativeApplication(std::string programPath)
    : ProgramPath(std::move(programPath)), ColorProbe(web::Document().call<val>("createElement", val("span")))
{
    ColorProbe.set("hidden", true);
    web::Document()["body"].call<void>("appendChild", ColorProbe);
}

int TNativeApplication::Register(TPageListener& listener)
{
    const int id = nextId_++;
    listeners_[id] = &listener;
    return id;
}

void TNativeApplication::Unregister(int id)
{
    listeners_.erase(id);
}

TPageListener* TNativeApplication::Find(int id) const
{
    const auto it = listeners_.find(id);
    return it == listeners_.end() ? nullptr : it->second;
}

void TNativeApplication::ColorsChanged()
{
    for (const auto& [id, listener] : listeners_) {
        if (auto* form = dynamic_cast<web::TFormElement*>(listener))
            form->Repaint();
        else if (auto* native = dynamic_cast<TNativeControl*>(listener))
            if (auto* panel = dynamic_cast<TPanel*>(&native->Control))
                web::RepaintPanel(*panel);
    }
}

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), native_(std::make_unique<TNativeApplication>(argc > 0 && argv[0] ? argv[0] : "Doverar"))
{
    Application = this;
    web::Document().set("title", web::ToVal(Title()));
}

TApplication::~TApplication()
{
    forms_.clear(); // forms go before the application they live in
    Application = nullptr;
}

int TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    // The page has the event loop: main ends here without ending the
    // program, and the page's events come in through vcl_web_event.
    emscripten_exit_with_live_runtime();
    return 0;
}

void EndMessageLoop()
{
    // Run never returns into main, which left the page its loop: ending
    // the loop ends the program.
    emscripten_force_exit(0);
}

String TApplication::Title() const
{
    return ProgramTitle(Utf8ToString(native_->ProgramPath));
}

void TApplication::ShowException(const std::exception& e)
{
    // The program's message box as a modal dialog of the page: the error
    // sign, the message, OK. It waits for nobody: the page goes on, and OK
    // or Escape closes it and gives the focus back.
    val box = web::Make("dialog", "vcl-message");
    box.call<void>("setAttribute", val("role"), val("alertdialog"));
    val caption = web::Make("div", "vcl-caption");
    caption.set("textContent", web::ToVal(Title()));
    caption.set("id", val("vcl-message-caption"));
    val body = web::Make("div", "vcl-message-body");
    val sign = web::Make("div", "vcl-error-sign");
    sign.call<void>("setAttribute", val("aria-hidden"), val("true"));
    sign.set("textContent", val("\u2715"));
    val text = web::Make("p", "vcl-message-text");
    text.set("textContent", web::ToVal(ExceptionText(e)));
    text.set("id", val("vcl-message-text"));
    val form = web::Make("form", "vcl-message-buttons");
    form.set("method", val("dialog"));
    val ok = web::Make("button", "vcl-button vcl-default");
    ok.set("textContent", web::ToVal(OkText));
    box.call<void>("setAttribute", val("aria-labelledby"), val("vcl-message-caption"));
    box.call<void>("setAttribute", val("aria-describedby"), val("vcl-message-text"));
    body.call<void>("append", sign, text);
    form.call<void>("append", ok);
    box.call<void>("append", caption, body, form);
    box.call<void>("addEventListener", val("close"), web::Page()["remove"]);
    web::Page().call<void>("keepFocus", box, ok);
    web::Document()["body"].call<void>("appendChild", box);
    box.call<void>("showModal");
    ok.call<void>("focus");
}

String AnsiLowerCase(const String& text)
{
    return web::ToString(web::ToVal(text).call<val>("toLowerCase"));
}

namespace web {

TMouseButton ToMouseButton(int button)
{
    switch (button) {
    case 0:
        return TMouseButton::Left;
    case 2:
        return TMouseButton::Right;
    default:
        return TMouseButton::Other;
    }
}

} // namespace web

namespace {

int Dispatch(int id, web::TEvent what, int detail, int modifiers)
{
    TNativeApplication& application = NativeOf(*Application);
    if (what == web::TEvent::ColorsChanged) {
        application.ColorsChanged();
        return 0;
    }
    TPageListener* listener = application.Find(id);
    if (!listener)
        return 0;
    auto* native = dynamic_cast<TNativeControl*>(listener);
    auto* control = native ? dynamic_cast<TWinControl*>(&native->Control) : nullptr;
    auto* form = control ? dynamic_cast<TForm*>(control->Owner()) : nullptr;
    switch (what) {
    case web::TEvent::KeyDown:
        if (!form)
            return 0;
        return FormKeyDown(*form, control, web::ToKey(detail), web::ToShiftState(modifiers))
                   ? 1
                   : 0;
    case web::TEvent::FocusIn:
        if (form)
            static_cast<web::TFormElement&>(NativeOf(*form)).FocusChanged(native->Element);
        return 0;
    default:
        return listener->HandleEvent(what, detail, modifiers);
    }
}

} // namespace

} // namespace vcl

// Where the page's events come in (Page.js). Nothing may unwind into the
// page: what escapes is reported as any event's exception is.
extern "C" EMSCRIPTEN_KEEPALIVE int vcl_web_event(int id, int what, int detail, int modifiers)
{
    if (!vcl::Application)
        return 0;
    try {
        return vcl::Dispatch(id, static_cast<vcl::web::TEvent>(what), detail, modifiers);
    } catch (const std::exception& e) {
        vcl::Application->ShowException(e);
    }
    return 0;
}
