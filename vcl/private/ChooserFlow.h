// What a chooser does between the user's acts and its parts, the same on
// every platform that draws its own: each part reports what the user did
// (the acts below), the flow decides what it means, changes the state and
// has the parts show it through the platform's primitives. No part changes
// the state or decides what a key means.
#pragma once

#include "private/ChooserRules.h"
#include "private/ChooserState.h"
#include "private/HexRules.h"

#include <string>
#include <string_view>

namespace vcl {

class TChooserFlow {
public:
    virtual ~TChooserFlow() = default;

    TChooserState& State() { return state_; }
    const TChooserState& State() const { return state_; }
    bool Expanded() const { return expanded_; }

    // After each act: every part shows the state. The defining part is told
    // only of a change, so that an act that changes no color leaves a text
    // being typed in "Hex:" alone.
    void ShowState();

    // --- The user's acts ---

    // A click at a point of a grid of wells (in WellFace's pixels).
    void WellClicked(TWellGroup group, TPoint at);
    // A key in a grid, a plane or "Hex:". True when the part keeps it; a
    // key it leaves goes on to the chooser (ChooserKey) as the platform
    // passes keys on.
    bool WellKey(TWellGroup group, TKey key, TShiftState shift);
    bool PlaneKey(TPlane plane, TKey key, TShiftState shift);
    bool HexEnter(TShiftState shift);
    // A press or a drag of the left button at a pixel of a plane's scales,
    // counted from their corner.
    void PlanePressed(TPlane plane, TPoint at);
    // A plane's point set at once, as an assistive tool sets a slider.
    void PlanePointSet(TPlane plane, TPlanePoint point);
    // A box's text changed as the user typed (BoxText), or the keyboard
    // left the box.
    void BoxTyped(TColorBox box);
    void BoxLeft(TColorBox box);
    // "Hex:"'s text changed (HexText), or the keyboard left it.
    void HexTyped();
    void HexLeft();
    // "Farben hinzufügen".
    void AddCustomColor();
    // "Farben definieren >>": the defining part, built once, shows the state
    // and has the keyboard; the button is done with.
    void Expand();
    // A color taken from the screen is defined there, "Hex:" showing it,
    // with the keyboard and all selected.
    void TakePicked(colorvalue::TColor rgb);
    // OK and Abbrechen.
    void Ok() { Close(true); }
    void Cancel() { Close(false); }
    // A key that no part kept (ChooserKeyAction); onButton when a button
    // has the keyboard. True when the chooser keeps it: when it acted on
    // it, and Escape always, which a platform must not take as its own cancel.
    bool ChooserKey(TKey key, TShiftState shift, bool onButton);

protected:
    TChooserFlow() = default;
    TChooserFlow(const TChooserFlow&) = delete;
    TChooserFlow& operator=(const TChooserFlow&) = delete;

private:
    // --- The primitives, each platform's ---
    // None reports an act back while it runs.

    // Both grids of wells show the state: each well's color, the mark and
    // the well the keyboard is on.
    virtual void ShowWells(const TChooserState& state) = 0;
    // Builds the defining part beside the wells; called once, before any
    // primitive below that touches the part.
    virtual void BuildDefinePart() = 0;
    // The field, the bar and the preview show the state.
    virtual void ShowPlanes(const TChooserState& state) = 0;
    // A number box's text as it stands, and the box showing a number,
    // its text written anew.
    virtual std::u16string BoxText(TColorBox box) const = 0;
    virtual void ShowBox(TColorBox box, int value) = 0;
    // "Hex:"'s text as it stands, and whether it has the keyboard; its text
    // written anew; all of its text selected.
    virtual std::u16string HexText() const = 0;
    virtual bool HexFocused() const = 0;
    virtual void SetHexText(std::u16string_view text) = 0;
    virtual void SelectHex() = 0;
    // The keyboard to the hue/saturation field, or to "Hex:".
    virtual void FocusDefineField() = 0;
    virtual void FocusHex() = 0;
    // "Farben definieren >>" greyed.
    virtual void DisableDefineButton() = 0;
    // The chooser closes, and its Execute returns whether it was confirmed;
    // what confirming keeps is the state's.
    virtual void Close(bool confirmed) = 0;

    // The defining part shows the state, which is then what it last showed.
    void ShowDefinedState();
    // What "Hex:" does at one of its acts; true when the step confirms.
    bool TakeHexStep(THexAct act);

    TChooserState state_;
    bool expanded_ = false;
    // What the defining part last showed.
    colorvalue::TColor shownColor_ = colorvalue::clBlack;
    colorvalue::THsl shownHsl_;
};

} // namespace vcl
