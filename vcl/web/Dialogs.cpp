#include "Dialogs.h"

#include "Native.h"
#include "private/ChooserRules.h"
#include "private/PickRules.h"
#include "webcolor.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <vector>

namespace vcl {

using web::val;

namespace {

// Waits, while the page runs on, until the dialog closes; true when it
// closed through OK.
EM_ASYNC_JS(int, vcl_web_dialog_closed, (emscripten::EM_VAL dialog), {
    return (await Module['vclPage'].closed(Emval.toValue(dialog))) === 'ok' ? 1 : 0;
});

val Make(const char* tag, const char* cls)
{
    val element = web::Document().call<val>("createElement", val(tag));
    element.set("className", val(cls));
    return element;
}

std::string Px(int value) { return std::to_string(value) + "px"; }

class TWebChooser;

// A grid of wells, the basic colors or the 16 custom ones, each where the
// chooser's rules put it, with the mark round the chosen well and the
// keyboard on one; it hands clicks and keys to the chooser's rules.
class TWellGrid : public TPageListener {
public:
    TWellGrid(TWebChooser& chooser, TWellGroup group, const char* id);

    int HandleEvent(web::TEvent event, int detail, int modifiers) override;
    void Show(const TChooserState& state);

private:
    TWebChooser& chooser_;
    TWellGroup group_;
    std::vector<val> wells_;
    val mark_ = Make("div", "vcl-well-mark");
};

// "Vom Bildschirm": a pick through the browser's EyeDropper, where the
// browser has one; else greyed, its tooltip saying why.
class TPickPart : public TPageListener {
public:
    explicit TPickPart(TWebChooser& chooser);
    int HandleEvent(web::TEvent event, int detail, int modifiers) override;

private:
    void Ended(const TPickOutcome& outcome);

    TWebChooser& chooser_;
};

// The chooser in the page: a modal dialog of the page, placed by the
// chooser's rule within the page, its parts one element each, showing what
// TChooserState holds after every act of the user. For now its parts are
// the basic and the custom wells; OK, Enter confirm; Abbrechen, Escape cancel.
class TWebChooser {
public:
    explicit TWebChooser(const TChooserRequest& request)
    {
        state_.Open(request.Color, request.Slots);
        dialog_.call<void>("setAttribute", val("aria-labelledby"), val("vcl-chooser-caption"));
        val caption = Make("div", "vcl-caption");
        caption.set("id", val("vcl-chooser-caption"));
        caption.set("textContent", val("Farbe"));
        val form = Make("form", "vcl-chooser-body");
        form.set("method", val("dialog"));
        basic_ = std::make_unique<TWellGrid>(*this, TWellGroup::Basic, "vcl-basic-colors");
        custom_ = std::make_unique<TWellGrid>(*this, TWellGroup::Custom, "vcl-custom-colors");
        pick_ = std::make_unique<TPickPart>(*this);
        val buttons = Buttons();
        form.call<void>("append", Label("Grundfarben:", "vcl-basic-colors"), basic_->Element,
                        Label("Benutzerdefinierte Farben:", "vcl-custom-colors"), custom_->Element, pick_->Element,
                        buttons);
        dialog_.call<void>("append", caption, form);
        // The keyboard starts on the basic wells.
        basic_->Element.set("autofocus", true);
        web::Page().call<void>("keepFocus", dialog_, buttons["firstElementChild"]);
        web::Document()["body"].call<void>("appendChild", dialog_);
        ShowState();
    }

    ~TWebChooser() { dialog_.call<void>("remove"); }

    TWebChooser(const TWebChooser&) = delete;
    TWebChooser& operator=(const TWebChooser&) = delete;

    // Shows the dialog and waits for the user; true when confirmed.
    bool Execute()
    {
        dialog_.call<void>("showModal");
        Place();
        return vcl_web_dialog_closed(dialog_.as_handle()) != 0;
    }

    TChooserState& State() { return state_; }
    const TChooserState& State() const { return state_; }

    // After each act: every part shows the state.
    void ShowState()
    {
        basic_->Show(state_);
        custom_->Show(state_);
    }

    void Confirm() { dialog_.call<void>("close", val("ok")); }

private:
    static val Label(const char* text, const char* forId)
    {
        val label = Make("div", "vcl-wells-label");
        label.set("id", val(std::string(forId) + "-label"));
        label.set("textContent", val(text));
        return label;
    }

    static val Buttons()
    {
        val row = Make("div", "vcl-dialog-buttons");
        val ok = Make("button", "vcl-button vcl-default");
        ok.set("textContent", val("OK"));
        ok.set("value", val("ok"));
        val cancel = Make("button", "vcl-button");
        cancel.set("textContent", val("Abbrechen"));
        cancel.set("value", val("cancel"));
        row.call<void>("append", ok, cancel);
        return row;
    }

    // Within the page, as a desktop chooser stands on its monitor.
    void Place()
    {
        const val window = val::global("window");
        const TRect page{0, 0, window["innerWidth"].as<int>(), window["innerHeight"].as<int>()};
        const TRect frame{0, 0, dialog_["offsetWidth"].as<int>(), dialog_["offsetHeight"].as<int>()};
        const TRect at = ChooserBounds(page, frame);
        dialog_["style"].set("left", val(Px(at.Left)));
        dialog_["style"].set("top", val(Px(at.Top)));
    }

    val dialog_ = Make("dialog", "vcl-chooser");
    TChooserState state_;
    std::unique_ptr<TWellGrid> basic_;
    std::unique_ptr<TWellGrid> custom_;
    std::unique_ptr<TPickPart> pick_;
};

TWellGrid::TWellGrid(TWebChooser& chooser, TWellGroup group, const char* id)
    : TPageListener(Make("div", "vcl-wells")), chooser_(chooser), group_(group)
{
    Element.set("id", val(id));
    Element.call<void>("setAttribute", val("role"), val("grid"));
    Element.call<void>("setAttribute", val("aria-labelledby"), val(std::string(id) + "-label"));
    Element.set("tabIndex", 0);
    const TSize size = WellGridSize(group);
    Element["style"].set("width", val(Px(size.Width)));
    Element["style"].set("height", val(Px(size.Height)));
    for (int row = 0; row < WellRows(group); ++row) {
        val rowElement = Make("div", "vcl-wells-row");
        rowElement.call<void>("setAttribute", val("role"), val("row"));
        for (int column = 0; column < WellColumns; ++column) {
            const int index = row * WellColumns + column;
            val well = Make("div", "vcl-well");
            well.set("id", val(std::string(id) + "-" + std::to_string(index)));
            well.call<void>("setAttribute", val("role"), val("gridcell"));
            const TRect r = WellFace(index).Well;
            val style = well["style"];
            style.set("left", val(Px(r.Left)));
            style.set("top", val(Px(r.Top)));
            style.set("width", val(Px(r.Width())));
            style.set("height", val(Px(r.Height())));
            rowElement.call<void>("append", well);
            wells_.push_back(well);
        }
        Element.call<void>("append", rowElement);
    }
    Element.call<void>("append", mark_);
    Listen("grid");
}

int TWellGrid::HandleEvent(web::TEvent event, int detail, int modifiers)
{
    TChooserState& state = chooser_.State();
    switch (event) {
    case web::TEvent::GridClick: {
        const int index = WellAt(group_, {detail, modifiers});
        if (index < 0)
            return 0;
        state.ChooseWell(group_, index);
        chooser_.ShowState();
        return 0;
    }
    case web::TEvent::GridKey: {
        const TKey key = web::ToKey(detail);
        const TShiftState shift{.Shift = (modifiers & web::ShiftBit) != 0, .Ctrl = (modifiers & web::CtrlBit) != 0,
                                .Alt = (modifiers & web::AltBit) != 0};
        if (shift.Shift || shift.Ctrl || shift.Alt) {
            return 0;
        }
        const bool kept = state.WellKey(group_, key);
        chooser_.ShowState();
        if (kept)
            return 1;
        // Enter, which the grid leaves to the dialog after choosing or not:
        // the dialog's default button, OK.
        if (KeyAction(TControlKind::Other, key, shift) == TKeyAction::Click) {
            chooser_.Confirm();
            return 1;
        }
        return 0;
    }
    default:
        return 0;
    }
}

void TWellGrid::Show(const TChooserState& state)
{
    for (int i = 0; i < static_cast<int>(wells_.size()); ++i) {
        val& well = wells_[static_cast<std::size_t>(i)];
        const TColor rgb = state.WellColor(group_, i) & 0x00FFFFFF;
        well["style"].set("backgroundColor", val(web::CssColor(rgb)));
        well.call<void>("setAttribute", val("aria-label"), web::ToVal(ColorName(rgb)));
        well.call<void>("setAttribute", val("aria-selected"), val(i == state.Marked(group_) ? "true" : "false"));
        well["classList"].call<void>("toggle", val("vcl-cursor"), i == state.Cursor(group_));
    }
    Element.call<void>("setAttribute", val("aria-activedescendant"),
                       wells_[static_cast<std::size_t>(state.Cursor(group_))]["id"]);
    const int marked = state.Marked(group_);
    mark_.set("hidden", marked < 0);
    if (marked >= 0) {
        // Two pixels wide, centred on the mark's edges.
        const TRect r = WellFace(marked).Mark;
        val style = mark_["style"];
        style.set("left", val(Px(r.Left - 1)));
        style.set("top", val(Px(r.Top - 1)));
        style.set("width", val(Px(r.Width() + 2)));
        style.set("height", val(Px(r.Height() + 2)));
    }
}

TPickPart::TPickPart(TWebChooser& chooser) : TPageListener(Make("button", "vcl-button vcl-pick")), chooser_(chooser)
{
    // The text's "&" marks the key that Alt presses it with.
    const std::u16string text = PickButtonText;
    const std::size_t amp = text.find(u'&');
    Element.set("type", val("button"));
    Element.set("id", val("vcl-pick"));
    Element.set("textContent", web::ToVal(amp == text.npos ? text : text.substr(0, amp) + text.substr(amp + 1)));
    if (amp != text.npos && amp + 1 < text.size())
        Element.set("accessKey", web::ToVal(text.substr(amp + 1, 1)));
    if (!web::Page().call<bool>("canPick")) {
        Element.set("disabled", true);
        Element.set("title", web::ToVal(u"Nicht verfügbar: Dieser Browser kann keine Farbe vom Bildschirm "
                                        u"aufnehmen (er kennt kein EyeDropper)."));
        return;
    }
    Element.set("title", web::ToVal(PickButtonHint));
    Listen("eyedropper");
}

int TPickPart::HandleEvent(web::TEvent event, int detail, int)
{
    if (event != web::TEvent::Picked)
        return 0;
    TPickOutcome outcome;
    if (detail != 0) {
        // The browser's "#rrggbb", read as the web writes it.
        const auto color = colorvalue::WebHexToColor(web::ToString(Element["dataset"]["picked"]));
        if (color)
            outcome = {TPickOutcome::TEnding::Taken, *color, {}};
    }
    Ended(outcome);
    return 0;
}

void TPickPart::Ended(const TPickOutcome& outcome)
{
    if (outcome.Ending == TPickOutcome::TEnding::Taken) {
        chooser_.State().DefineColor(outcome.Color);
        chooser_.ShowState();
    }
    // What a screen reader on the button hears of how it ended.
    Element.call<void>("setAttribute", val("aria-description"), web::ToVal(outcome.Note));
}

} // namespace

bool ShowColorChooser(TChooserRequest& request)
{
    TWebChooser chooser(request);
    if (!chooser.Execute())
        return false;
    request.Color = chooser.State().Color();
    request.Slots = chooser.State().CustomColors();
    return true;
}

} // namespace vcl
