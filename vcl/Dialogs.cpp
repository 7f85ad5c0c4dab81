#include "Dialogs.h"

namespace vcl {

TColorDialog::TColorDialog(QObject* AOwner) : QObject(AOwner) {}

bool TColorDialog::Execute(QWidget*) { return false; }

} // namespace vcl
