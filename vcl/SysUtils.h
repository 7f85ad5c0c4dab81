// The color value text rules on the toolkit's strings.
#pragma once

#include "colorvalue.h"

#include <QString>

namespace vcl {

using colorvalue::EConvertError;

inline QString IntToStr(colorvalue::TColor value)
{
    char16_t buffer[colorvalue::MaxIntChars];
    const char16_t* end = colorvalue::IntToChars(buffer, value);
    return QString(reinterpret_cast<const QChar*>(buffer), static_cast<qsizetype>(end - buffer));
}

inline std::u16string_view ToStringView(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.constData()), static_cast<std::size_t>(text.size())};
}

// Throws EConvertError when the text is not a number.
inline colorvalue::TColor StrToInt(const QString& text)
{
    return colorvalue::StrToInt(ToStringView(text));
}

} // namespace vcl
