#include "Graphics.h"

#include <windows.h>

namespace vcl {

TColor GetSysColor(int index)
{
    // Windows knows the indexes up to COLOR_MENUBAR.
    if (index < 0 || index > COLOR_MENUBAR)
        return 0;
    return static_cast<TColor>(::GetSysColor(index));
}

} // namespace vcl
