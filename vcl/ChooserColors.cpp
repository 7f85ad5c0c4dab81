/*
 * Spells a color out in German, with its red, green and blue parts in decimal.
 */
#include "private/ChooserColors.h"

namespace vcl {

std::u16string ColorName(colorvalue::TColor rgb)
{
    return u"Rot " + colorvalue::IntToStr(colorvalue::GetRValue(rgb)) + u", Grün " +
           colorvalue::IntToStr(colorvalue::GetGValue(rgb)) + u", Blau " + colorvalue::IntToStr(colorvalue::GetBValue(rgb));
}

} // namespace vcl
