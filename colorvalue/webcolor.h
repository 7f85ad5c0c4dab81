// Colors in the forms that other programs hand over: the web's hexadecimal
// text (red first, "#RRGGBB"), and three channels from 0 to 1 as the
// desktop's screen color picker answers. Both turn into an RGB color value.
#pragma once

#include "colorvalue.h"

#include <optional>
#include <string>
#include <string_view>

namespace colorvalue {

// The forms a text may take. A text still being typed counts only in the
// six-digit form: "#123" may be on its way to "#123456".
enum class WebHexForms { SixDigits, SixOrThreeDigits };

// "#RRGGBB", "RRGGBB", "#RGB" or "RGB", hex digits in any case, spaces
// around ignored; "#RGB" means "#RRGGBB" with each digit doubled. Nothing
// for any other text, nor for the three-digit forms when only six digits
// are asked for.
std::optional<TColor> WebHexToColor(std::u16string_view text,
                                    WebHexForms forms = WebHexForms::SixOrThreeDigits) noexcept;

// "#RRGGBB" in upper case, from the low 24 bits of an RGB value.
std::u16string ColorToWebHex(TColor rgb);

// Each channel from 0 to 1 rounded to 0..255; values beyond the range are
// taken as its end. Nothing when a channel is not a number.
std::optional<TColor> UnitRgbToColor(double red, double green, double blue) noexcept;

} // namespace colorvalue
