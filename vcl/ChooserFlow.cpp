/*
 * Turns input on the wells, planes, number boxes and hex field into changes of state_, then brings
 * the display in line with it. Handlers change state_ first and call ShowState after, which
 * redraws the wells and, once expanded_ is set, the defining part if the color or its HSL has
 * moved. Showing a color can lead back into ShowState through TakeHexStep, so shownColor_ and
 * shownHsl_ record what is on display.
 */
#include "private/ChooserFlow.h"

#include "boxnumber.h"
#include "webcolor.h"

namespace vcl {

using colorvalue::TColor;

void TChooserFlow::ShowState()
{
    // Redrawn even when the color is the same, because an arrow key moves only a grid's cursor.
    ShowWells(state_);
    // Both are compared because different HSL values can give one color: at luminance 0 every hue
    // is black, yet the plane's mark has moved.
    if (expanded_ && (state_.Color() != shownColor_ || state_.Hsl() != shownHsl_))
        ShowDefinedState();
}

void TChooserFlow::ShowDefinedState()
{
    // Recorded before anything is shown, so that a ShowState nested in TakeHexStep repeats this
    // work only if the color has changed again.
    shownColor_ = state_.Color();
    shownHsl_ = state_.Hsl();
    ShowPlanes(state_);
    for (int b = 0; b < ColorBoxCount; ++b)
        BoxLeft(TColorBox(b));
    TakeHexStep(THexAct::ColorShown);
}

void TChooserFlow::WellClicked(TWellGroup group, TPoint at)
{
    const int index = WellAt(group, at);
    if (index < 0)
        return;
    state_.ChooseWell(group, index);
    ShowState();
}

bool TChooserFlow::WellKey(TWellGroup group, TKey key, TShiftState shift)
{
    if (!PartHearsKey(shift))
        return false;
    // Enter may choose a well before it goes on to confirm.
    const bool kept = state_.WellKey(group, key);
    ShowState();
    return kept;
}

bool TChooserFlow::PlaneKey(TPlane plane, TKey key, TShiftState shift)
{
    if (!PartHearsKey(shift) || !state_.PlaneKey(plane, key))
        return false;
    ShowState();
    return true;
}

void TChooserFlow::PlanePressed(TPlane plane, TPoint at)
{
    state_.DefinePlanePoint(plane, PlanePointAt(plane, at, PlaneSpan(plane)));
    ShowState();
}

void TChooserFlow::PlanePointSet(TPlane plane, TPlanePoint point)
{
    state_.DefinePlanePoint(plane, point);
    ShowState();
}

void TChooserFlow::BoxTyped(TColorBox box)
{
    const auto value = colorvalue::BoxTextToInt(BoxText(box), ColorBoxes[static_cast<std::size_t>(box)].Max);
    // Text that yields no number changes neither color nor box, so typing can go on.
    if (!value)
        return;
    state_.DefineBox(box, *value);
    ShowState();
    // A number past the scale gives way to the scale's top, even where that
    // changed no color.
    BoxLeft(box);
}

void TChooserFlow::BoxLeft(TColorBox box)
{
    if (const int value = state_.BoxValue(box); !colorvalue::BoxTextSays(BoxText(box), value))
        ShowBox(box, value);
}

bool TChooserFlow::TakeHexStep(THexAct act)
{
    // A color can be shown whether or not the hex field has the focus, so only that act asks.
    // Leaving counts as unfocused, the other acts as focused.
    const bool focused = act == THexAct::ColorShown ? HexFocused() : act != THexAct::Left;
    const THexStep step = HexStep(act, HexText(), focused, state_.Color());
    if (step.Defines) {
        state_.DefineColor(*step.Defines);
        ShowState();
    }
    // Reads the state again, so the text shows a color that this same step has just defined.
    if (step.ShowsColor)
        SetHexText(colorvalue::ColorToWebHex(state_.Color()));
    if (step.Selects)
        SelectHex();
    return step.Confirms;
}

void TChooserFlow::HexTyped() { TakeHexStep(THexAct::Typed); }
void TChooserFlow::HexLeft() { TakeHexStep(THexAct::Left); }

bool TChooserFlow::HexEnter(TShiftState shift)
{
    if (!PartHearsKey(shift))
        return false;
    // The result says whether the key was kept, so a step that confirms returns false.
    return !TakeHexStep(THexAct::Enter);
}

void TChooserFlow::AddCustomColor()
{
    state_.AddCustomColor();
    ShowState();
}

void TChooserFlow::Expand()
{
    if (expanded_)
        return;
    // The part has to exist before ShowDefinedState fills it, and the focus moves there before the
    // button is disabled.
    BuildDefinePart();
    expanded_ = true;
    ShowDefinedState();
    FocusDefineField();
    DisableDefineButton();
}

void TChooserFlow::TakePicked(TColor rgb)
{
    Expand();
    state_.DefineColor(rgb);
    ShowState();
    FocusHex();
    SelectHex();
}

bool TChooserFlow::ChooserKey(TKey key, TShiftState shift, bool onButton)
{
    switch (ChooserKeyAction(key, shift, onButton)) {
    case TChooserKeyAction::Confirm:
        Close(true);
        return true;
    case TChooserKeyAction::Cancel:
        Close(false);
        return true;
    case TChooserKeyAction::None:
        break;
    }
    // Escape with a modifier does nothing, and is kept: a browser would
    // otherwise cancel its dialog itself.
    return key == TKey::Escape;
}

} // namespace vcl
