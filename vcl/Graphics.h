// Colors and fonts as the window's design states them, and their Qt forms.
#pragma once

#include "colorvalue.h"

#include <QColor>
#include <QString>

class QPainter;
class QRect;

namespace vcl {

using colorvalue::TColor;
using colorvalue::clBlack;
using colorvalue::clWhite;
using colorvalue::clBtnFace;
using colorvalue::clBtnHighlight;
using colorvalue::clBtnShadow;
using colorvalue::clWindowText;

// The desktop's current RGB for a system color index (0..255), read from the
// application palette; 0 for an index with no counterpart.
TColor GetSysColor(int index);

// A system color resolved through the live palette; other values unchanged.
inline TColor ColorToRGB(TColor c) { return colorvalue::ColorToRGB(c, GetSysColor); }

// RGB value (red in the lowest byte) to and from Qt's color; the top byte is dropped.
inline QColor ToQColor(TColor rgb)
{
    return QColor(colorvalue::GetRValue(rgb), colorvalue::GetGValue(rgb), colorvalue::GetBValue(rgb));
}
inline TColor FromQColor(const QColor& c) { return colorvalue::RGB(c.red(), c.green(), c.blue()); }

// A color as a screen reader says it: "Rot 255, Grün 0, Blau 0".
QString ColorName(QRgb rgb);

// The desktop's focus mark: a one-pixel dotted rectangle, every other pixel
// in Dot. With Gap valid the pixels between are Gap, so that the mark shows
// on a fill of any color; else they are left as they are.
void DrawFocusRect(QPainter& painter, const QRect& rect, const QColor& Dot, const QColor& Gap = QColor());

// Windows' MulDiv: a * b / c rounded to nearest, halves away from zero.
int MulDiv(int a, int b, int c);

} // namespace vcl
