#include "Dialogs.h"

#include "private/Layer.h"

namespace vcl {

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TColorDialog::Execute()
{
    TChooserRequest request;
    // Read first: a bad entry throws before anything is shown or changed.
    request.Slots = colorvalue::ReadCustomColors(CustomColors);
    // The owner is always the main form, whichever window asked.
    request.Owner = Application ? Application->MainForm() : nullptr;
    request.Color = PaintColor(Color);
    if (!ShowColorChooser(request))
        return false;
    Color = request.Color;
    colorvalue::WriteCustomColors(CustomColors, request.Slots);
    return true;
}

} // namespace vcl
