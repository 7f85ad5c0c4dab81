#include "Dialogs.h"

namespace vcl {

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

TRect ChooserBounds(const TRect& monitor, TSize dialog)
{
    const int left = monitor.Left + (monitor.Width() - dialog.Width) / 2;
    const int top = monitor.Top + (monitor.Height() - dialog.Height) / 3;
    return {left, top, left + dialog.Width, top + dialog.Height};
}

} // namespace vcl
