/*
 * Decides what a typed hex color text does to the current color and to the text itself. HexStep
 * turns an act into one result by asking the functions above it, which keep no state, so the
 * caller must pass text and color as they stand at that moment.
 */
#include "private/HexRules.h"

#include "webcolor.h"

namespace vcl {

using colorvalue::WebHexForms;
using colorvalue::WebHexToColor;

std::optional<colorvalue::TColor> HexDefines(std::u16string_view text, THexMoment moment, colorvalue::TColor current)
{
    // While typing, three digits may be the first half of six, so they define nothing until the
    // text is finished.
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

THexStep HexStep(THexAct act, std::u16string_view text, bool focused, colorvalue::TColor current)
{
    switch (act) {
    case THexAct::Typed:
        // The color follows; the text stays as typed.
        return {HexDefines(text, THexMoment::Typing, current)};
    case THexAct::Left: {
        const auto defines = HexDefines(text, THexMoment::Finished, current);
        return {defines, HexShowsColorAgain(text, false, defines.value_or(current))};
    }
    case THexAct::Enter:
        if (HexEnterConfirms(text)) {
            const auto defines = HexDefines(text, THexMoment::Finished, current);
            // Judged against the color just defined: the old one would differ from any text that
            // changes it.
            return {defines, HexShowsColorAgain(text, true, defines.value_or(current)), false, true};
        }
        return {std::nullopt, true, true, false};
    case THexAct::ColorShown:
        return {std::nullopt, HexShowsColorAgain(text, focused, current)};
    }
    return {};
}

} // namespace vcl
