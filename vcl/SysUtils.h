// The color value text rules on the layer's strings.
#pragma once

#include "System.h"
#include "colorvalue.h"

namespace vcl {

using colorvalue::EConvertError;

inline String IntToStr(colorvalue::TColor value)
{
    char16_t buffer[colorvalue::MaxIntChars];
    const char16_t* end = colorvalue::IntToChars(buffer, value);
    return String(static_cast<const char16_t*>(buffer), end);
}

// Throws EConvertError when the text is not a number.
inline colorvalue::TColor StrToInt(std::u16string_view text)
{
    return colorvalue::StrToInt(text);
}

// Lower case by the platform's rules, which know more than ASCII.
String AnsiLowerCase(const String& text);

} // namespace vcl
