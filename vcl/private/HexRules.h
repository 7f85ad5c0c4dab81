// The chooser's "Hex:" field, the same on every platform: which of the web's
// forms a text counts in at which moment, when the field shows the chooser's
// color again, and what Enter in it does. Each platform reports the field's
// acts and carries out the step that HexStep answers.
#pragma once

#include "colorvalue.h"

#include <optional>
#include <string_view>

namespace vcl {

inline constexpr char16_t HexLabelText[] = u"He&x:";
// What a screen reader says of the field beside its label.
inline constexpr char16_t HexDescription[] =
    u"Die Farbe als #RRGGBB, Rot zuerst wie im Web; anders als die hexadezimale Form des Werts, $BBGGRR.";

enum class THexMoment {
    Typing,   // the text has just changed: typed, pasted, or set by a screen reader
    Finished, // Enter in the field, or the focus leaving it
};

// The color that the text defines at that moment, when it is one and not the
// current color already. While typing only six digits count: "#123" may be
// on its way to "#123456"; once finished the short form counts too.
std::optional<colorvalue::TColor> HexDefines(std::u16string_view text, THexMoment moment, colorvalue::TColor current);

// Whether the field should be rewritten to show the current color: not while
// it has the focus and its text names that color already, so that "#c0ffee"
// is not rewritten under the typist's hands.
bool HexShowsColorAgain(std::u16string_view text, bool focused, colorvalue::TColor current);

// Enter in the field confirms the chooser only when the text is a color
// (taken first, in either form). On any other text it would confirm a color
// the text did not change: the field shows that color again instead,
// selected, and a second Enter confirms what it shows.
bool HexEnterConfirms(std::u16string_view text);

// What happens to the field.
enum class THexAct {
    Typed,      // its text changed (it has the keyboard)
    Left,       // the keyboard left it
    Enter,      // Enter pressed in it, with no Alt (PartHearsKey)
    ColorShown, // another act changed the chooser's color
};

// What the field does then, in this order: the color it defines (when one),
// its text written anew to show the chooser's color, then current (the
// color defined, if any), as ColorToWebHex writes it; all of its text
// selected; and, for Enter, whether the key goes on to confirm the chooser
// rather than stay in the field.
struct THexStep {
    std::optional<colorvalue::TColor> Defines;
    bool ShowsColor = false;
    bool Selects = false;
    bool Confirms = false;
    bool operator==(const THexStep&) const = default;
};
THexStep HexStep(THexAct act, std::u16string_view text, bool focused, colorvalue::TColor current);

} // namespace vcl
