/*
 * Sends focus requests made by the program through FocusControl.
 */
#include "Controls.h"

#include "private/Layer.h"

namespace vcl {

void TWinControl::SetFocus()
{
    FocusControl(*this, TFocusCause::Program);
}

} // namespace vcl
