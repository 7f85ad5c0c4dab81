/*
 * Builds the color chooser as a dialog element in the page and carries the chooser's state to and
 * from its elements. The constructor opens the state from the request, assembles the first part
 * (wells, buttons, screen pick) and then shows the state. Keys arrive through TDialogKeys and go
 * to ChooserKey, and the small methods below read and write the elements. The part for defining a
 * color does not exist until BuildDefinePart runs, and the methods that go through define_ need
 * it.
 */
#include "WebColorChooser.h"

namespace vcl::web {

namespace {

// Alt and the label's key reach the wells, as on the desktop.
val WellsLabel(std::u16string_view text, const char* forId, val grid)
{
    val label = Make("div", "vcl-wells-label");
    // The id follows from the grid's: "vcl-basic-colors" gives "vcl-basic-colors-label".
    label.set("id", val(std::string(forId) + "-label"));
    SetAccelText(label, grid, text);
    return label;
}

} // namespace

TColorChooser::TColorChooser(const TChooserRequest& request)
{
    State().Open(request.Color, request.Slots);
    dialog_.call<void>("setAttribute", val("aria-labelledby"), val("vcl-chooser-caption"));
    val caption = Make("div", "vcl-caption");
    caption.set("id", val("vcl-chooser-caption"));
    caption.set("textContent", ToVal(String(ChooserCaption)));
    // A form with this method closes its dialog when submitted, instead of loading a page.
    form_.set("method", val("dialog"));
    // The parts receive the chooser while it is still being built: a member assigned further down
    // is still empty in their constructors.
    basic_ = std::make_unique<TWellGrid>(*this, TWellGroup::Basic, "vcl-basic-colors");
    custom_ = std::make_unique<TWellGrid>(*this, TWellGroup::Custom, "vcl-custom-colors");
    defineButton_ = std::make_unique<TActButton>(DefineButtonText, "vcl-define-button", [this] { Expand(); });
    defineButton_->Element["classList"].call<void>("add", val("vcl-define-button"));
    pick_ = std::make_unique<TScreenPickPart>(*this);
    ok_ = std::make_unique<TActButton>(OkText, "vcl-ok", [this] { Ok(); });
    ok_->Element["classList"].call<void>("add", val("vcl-default"));
    cancel_ = std::make_unique<TActButton>(CancelText, "vcl-cancel", [this] { Cancel(); });
    // What each gives the dialog as it closes.
    ok_->Element.set("value", val("ok"));
    cancel_->Element.set("value", val("cancel"));
    val buttons = Make("div", "vcl-dialog-buttons");
    buttons.call<void>("append", ok_->Element, cancel_->Element);
    val first = Make("div", "vcl-chooser-first");
    first.call<void>("append", WellsLabel(BasicColorsLabel, "vcl-basic-colors", basic_->Element), basic_->Element,
                     WellsLabel(CustomColorsLabel, "vcl-custom-colors", custom_->Element), custom_->Element,
                     defineButton_->Element, pick_->Element, buttons);
    form_.call<void>("append", first);
    dialog_.call<void>("append", caption, form_);
    keys_ = std::make_unique<TDialogKeys>(*this, dialog_);
    // The keyboard starts on the basic wells.
    basic_->Element.set("autofocus", true);
    Page().call<void>("keepFocus", dialog_, ok_->Element);
    Document()["body"].call<void>("appendChild", dialog_);
    // Last, because ShowWells goes through both grids without a check.
    ShowState();
}

TColorChooser::~TColorChooser() { dialog_.call<void>("remove"); }

// The val passed by value is another handle to the same element, so moving from it leaves the
// chooser's dialog_ intact.
TColorChooser::TDialogKeys::TDialogKeys(TColorChooser& chooser, val dialog) : TPageListener(std::move(dialog)), Chooser(chooser)
{
    Listen("dialogkeys");
}

int TColorChooser::TDialogKeys::HandleEvent(TEvent event, int detail, int modifiers)
{
    if (event != TEvent::PartKey)
        return 0;
    // For HTML elements tagName is in upper case, whatever case the element was made with.
    const bool onButton = ToString(Document()["activeElement"]["tagName"]) == u"BUTTON";
    return Chooser.ChooserKey(ToKey(detail), ToShiftState(modifiers), onButton) ? 1 : 0;
}

void TColorChooser::ShowWells(const TChooserState& state)
{
    basic_->Show(state);
    custom_->Show(state);
}

// Appended after the first part, so it follows the wells and buttons in the form.
void TColorChooser::BuildDefinePart()
{
    define_ = std::make_unique<TDefineColorPart>(*this);
    form_.call<void>("append", define_->Element);
}

// From here to FocusHex, define_ is used unchecked: BuildDefinePart must have run.
void TColorChooser::ShowPlanes(const TChooserState& state) { define_->ShowPlanes(state); }
std::u16string TColorChooser::BoxText(TColorBox box) const { return define_->Box(box).Text(); }
void TColorChooser::ShowBox(TColorBox box, int value) { define_->Box(box).Show(value); }
std::u16string TColorChooser::HexText() const { return ToString(define_->Hex().Element["value"]); }
bool TColorChooser::HexFocused() const { return HasFocus(define_->Hex().Element); }
// Setting the value from the program raises no input event in the page, so this does not come back
// as typing.
void TColorChooser::SetHexText(std::u16string_view text) { define_->Hex().Element.set("value", ToVal(String(text))); }
void TColorChooser::SelectHex() { define_->Hex().Element.call<void>("select"); }
void TColorChooser::FocusDefineField() { define_->FocusField(); }
void TColorChooser::FocusHex() { define_->Hex().Element.call<void>("focus"); }
// A disabled button takes neither clicks nor focus, so Expand cannot be reached through it again.
void TColorChooser::DisableDefineButton() { defineButton_->Element.set("disabled", true); }
// Within the act that closes it (finish), so that the program goes on while
// the act still counts as the user's.
void TColorChooser::Close(bool confirmed) { Page().call<void>("finish", dialog_, val(confirmed ? "ok" : "cancel")); }

// Needs the dialog displayed: an element that is not rendered reports an offsetWidth and
// offsetHeight of 0. The size is measured on each call, so a dialog that has grown needs another
// call.
void TColorChooser::Place()
{
    const val window = val::global("window");
    // A window of 1280 by 720 gives {0, 0, 1280, 720}, so the result is relative to the window's
    // corner.
    const TRect page{0, 0, window["innerWidth"].as<int>(), window["innerHeight"].as<int>()};
    const TRect frame{0, 0, dialog_["offsetWidth"].as<int>(), dialog_["offsetHeight"].as<int>()};
    const TRect at = ChooserBounds(page, frame);
    dialog_["style"].set("left", Px(at.Left));
    dialog_["style"].set("top", Px(at.Top));
}

} // namespace vcl::web
