#include "Dialogs.h"

#include "WebColorChooser.h"

#include <emscripten/emscripten.h>

namespace vcl {

namespace {

// Waits, while the page runs on, until the dialog closes; true when it
// closed through OK. Called from here only: a function that is on the
// stack while the page waits must be one that Asyncify instruments
// (asyncify-only.txt), or the page runs it again as it resumes.
EM_ASYNC_JS(int, vcl_web_dialog_closed, (emscripten::EM_VAL dialog), {
    return (await Module['vclPage'].closed(Emval.toValue(dialog))) === 'ok' ? 1 : 0;
});

} // namespace

bool ShowColorChooser(TChooserRequest& request)
{
    web::TColorChooser chooser(request);
    chooser.Show();
    if (vcl_web_dialog_closed(chooser.Dialog().as_handle()) == 0)
        return false;
    request.Color = chooser.State().Color();
    request.Slots = chooser.State().CustomColors();
    return true;
}

} // namespace vcl
