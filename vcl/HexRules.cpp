#include "private/HexRules.h"

#include "webcolor.h"

namespace vcl {

using colorvalue::WebHexForms;
using colorvalue::WebHexToColor;

std::optional<colorvalue::TColor> HexDefines(std::u16string_view text, THexMoment moment, colorvalue::TColor current)
{
    const auto forms = moment == THexMoment::Typing ? WebHexForms::SixDigits : WebHexForms::SixOrThreeDigits;
    const auto color = WebHexToColor(text, forms);
    if (!color || *color == current)
        return std::nullopt;
    return color;
}

bool HexShowsColorAgain(std::u16string_view text, bool focused, colorvalue::TColor current)
{
    return !focused || WebHexToColor(text) != current;
}

bool HexEnterConfirms(std::u16string_view text) { return WebHexToColor(text).has_value(); }

} // namespace vcl
