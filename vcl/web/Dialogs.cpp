#include "Dialogs.h"

#include "Native.h"
#include "private/ChooserColors.h"

#include <emscripten/emscripten.h>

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

// The chooser in the page: a modal dialog of the page, its parts one
// element each, placed by the chooser's rule within the page. For now its
// only part is the basic wells: radio buttons, so that the page gives them
// a selection, the arrow keys and their names. OK confirms, Enter too;
// Abbrechen and Escape cancel.
class TWebChooser {
public:
    explicit TWebChooser(TColor color) : color_(color)
    {
        dialog_.call<void>("setAttribute", val("aria-labelledby"), val("vcl-chooser-caption"));
        val caption = Make("div", "vcl-caption");
        caption.set("id", val("vcl-chooser-caption"));
        caption.set("textContent", val("Farbe"));
        val form = Make("form", "vcl-chooser-body");
        form.set("method", val("dialog"));
        val buttons = Buttons();
        form.call<void>("append", BasicWells(), buttons);
        web::Page().call<void>("keepFocus", dialog_, buttons["firstElementChild"]);
        dialog_.call<void>("append", caption, form);
        web::Document()["body"].call<void>("appendChild", dialog_);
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

    // The color of the well chosen, or the preset where none was.
    TColor Color() const
    {
        for (int i = 0; i < static_cast<int>(wells_.size()); ++i)
            if (wells_[static_cast<std::size_t>(i)]["checked"].as<bool>())
                return BasicColor(i);
        return color_;
    }

private:
    val BasicWells()
    {
        val part = Make("fieldset", "vcl-wells");
        val legend = Make("legend", "vcl-wells-label");
        legend.set("textContent", val("Grundfarben:"));
        part.call<void>("append", legend);
        part["style"].call<void>("setProperty", val("--vcl-columns"), val(BasicColorColumns));
        for (int i = 0; i < static_cast<int>(BasicColors.size()); ++i) {
            const TColor rgb = BasicColor(i);
            val well = Make("input", "vcl-well");
            well.set("type", val("radio"));
            well.set("name", val("basic"));
            well.call<void>("setAttribute", val("aria-label"), web::ToVal(ColorName(rgb)));
            well["style"].set("backgroundColor", val(web::CssColor(rgb)));
            well.set("checked", rgb == color_);
            // The keyboard starts on the chosen well, else on the first.
            well.set("autofocus", rgb == color_ || i == 0);
            part.call<void>("append", well);
            wells_.push_back(well);
        }
        return part;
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
        dialog_["style"].set("left", val(std::to_string(at.Left) + "px"));
        dialog_["style"].set("top", val(std::to_string(at.Top) + "px"));
    }

    TColor color_;
    val dialog_ = Make("dialog", "vcl-chooser");
    std::vector<val> wells_;
};

} // namespace

bool ShowColorChooser(TChooserRequest& request)
{
    TWebChooser chooser(request.Color);
    if (!chooser.Execute())
        return false;
    request.Color = chooser.Color();
    return true;
}

} // namespace vcl
