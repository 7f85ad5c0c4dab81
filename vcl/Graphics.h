// Colors as the window's design states them.
#pragma once

#include "colorvalue.h"

namespace vcl {

using colorvalue::TColor;
using colorvalue::clBlack;
using colorvalue::clWhite;
using colorvalue::clBtnFace;
using colorvalue::clBtnHighlight;
using colorvalue::clBtnShadow;
using colorvalue::clWindowText;

// The desktop's current RGB for a system color index (0..255), as the
// platform reports it; 0 for an index it does not know.
TColor GetSysColor(int index);

// A system color resolved through the desktop's current colors; other values unchanged.
inline TColor ColorToRGB(TColor c) { return colorvalue::ColorToRGB(c, GetSysColor); }

// a * b / c rounded to nearest, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

} // namespace vcl
