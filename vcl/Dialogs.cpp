#include "Dialogs.h"

namespace vcl {

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

} // namespace vcl
