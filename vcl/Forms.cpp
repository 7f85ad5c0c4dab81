/*
 * Connects a form's controls to focus and key rules that work on plain lists. Focusables describes
 * the windowed controls as entries, IndexOf and At translate between a control and its position,
 * and a rule answers with an index, negative for none. FormKeyDown then carries the answer out as
 * a click or a focus change. FinishBuild puts the controls in tab order once, at the end of
 * building.
 */
#include "Forms.h"

#include "private/Layer.h"

#include <algorithm>

namespace vcl {

void TForm::FinishBuild(const TWindowProps& window, const TDesignScaling& scaling, std::vector<TWindowedRow>& windowed)
{
    // Stable, so rows with the same TabOrder stay in creation order.
    std::stable_sort(windowed.begin(), windowed.end(),
                     [](const TWindowedRow& a, const TWindowedRow& b) { return a.Props->TabOrder < b.Props->TabOrder; });
    for (const TWindowedRow& row : windowed) {
        windowed_.push_back(row.Control);
        // If several rows are marked Default, the last in tab order wins. A row that is no button
        // sets null.
        if (row.Props->Default)
            default_ = dynamic_cast<TButton*>(row.Control);
    }
    FinishWindow(window, scaling);
}

// A null control gives Other, since dynamic_cast on null yields null.
TControlKind KindOf(const TWinControl* control)
{
    if (dynamic_cast<const TButton*>(control))
        return TControlKind::Button;
    if (dynamic_cast<const TEdit*>(control))
        return TControlKind::Edit;
    if (dynamic_cast<const TPanel*>(control))
        return TControlKind::Panel;
    return TControlKind::Other;
}

namespace {

// The form's windowed controls as the rules see them.
std::vector<TFocusable> Focusables(const TForm& form)
{
    std::vector<TFocusable> controls;
    // Built anew on each call, so it reflects which controls can take the focus now.
    for (const TWinControl* control : WindowedControls(form))
        controls.push_back({KindOf(control), CanTakeFocus(*control), IsTabStop(*control)});
    return controls;
}

int IndexOf(const TForm& form, const TWinControl* control)
{
    const std::vector<TWinControl*>& windowed = WindowedControls(form);
    const auto it = std::find(windowed.begin(), windowed.end(), control);
    // Null, or a control that is not in the form's list, gives -1.
    return it == windowed.end() ? -1 : static_cast<int>(it - windowed.begin());
}

TWinControl* At(const TForm& form, int index)
{
    return index < 0 ? nullptr : WindowedControls(form)[static_cast<std::size_t>(index)];
}

} // namespace

TWinControl* FindNextControl(const TForm& form, const TWinControl* From, bool GoForward, bool CheckTabStop)
{
    return At(form, NextControl(Focusables(form), IndexOf(form, From), GoForward, CheckTabStop));
}

TWinControl* FirstFocus(const TForm& form)
{
    return At(form, vcl::FirstFocus(Focusables(form)));
}

TButton* DefaultFrameButton(const TForm& form, const TWinControl* Focused)
{
    // The cast passes null through, so no frame button is a valid answer.
    return dynamic_cast<TButton*>(At(form, DefaultFrame(Focusables(form), IndexOf(form, Focused), IndexOf(form, DefaultButton(form)))));
}

void FocusControl(TWinControl& control, TFocusCause cause)
{
    // The focus moves first, then the text is selected. The cast below needs SelectsAllOnFocus to
    // say yes to nothing but the Edit kind.
    SetNativeFocus(control, cause);
    if (SelectsAllOnFocus(KindOf(&control), cause))
        static_cast<TEdit&>(control).SelectAll();
}

bool FormKeyDown(TForm& form, TWinControl* Focused, TKey key, TShiftState shift)
{
    const TKeyOutcome outcome =
        KeyOutcome(Focusables(form), IndexOf(form, Focused), IndexOf(form, DefaultButton(form)), key, shift);
    // False leaves the key to the focused control. True means it is used up, even for Nothing,
    // where no action follows.
    switch (outcome.What) {
    case TKeyOutcome::ControlsOwn:
        return false;
    case TKeyOutcome::Nothing:
        break;
    case TKeyOutcome::Click:
        if (auto* button = dynamic_cast<TButton*>(At(form, outcome.Target)))
            button->Click();
        break;
    case TKeyOutcome::Focus:
        // A Focus outcome has to carry a target of 0 or more, because the pointer from At is
        // dereferenced.
        FocusControl(*At(form, outcome.Target), TFocusCause::Keyboard);
        break;
    }
    return true;
}

void FormClosed(const TForm& form)
{
    // Closing another form leaves the message loop running.
    if (Application && Application->MainForm() == &form)
        EndMessageLoop();
}

} // namespace vcl
