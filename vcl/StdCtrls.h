// Buttons, single-line edit fields and labels.
#pragma once

#include "Controls.h"

namespace vcl {

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);

    // The focus mark lies this far inside the button's edge, clear of its frame.
    static constexpr int FocusInset = 4;

    // What a click does; the platform runs it through CallEvent.
    TNotifyEvent OnClick;
    // A click, as if the user had made it.
    void Click();
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner);

    // A sunken field is this much taller than its font's text height.
    static constexpr int FrameHeight = 8;

    // The field's whole text, unchanged (no trimming).
    String Text() const;
    void SetText(const String& value);
    // Focusing by program selects the whole text, as focusing by key does.
    void SelectAll();
    // Puts the selected text on the system clipboard as plain text.
    void CopyToClipboard();
};

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);

    // The control that the label names, for screen readers.
    void SetFocusControl(TWinControl* control);
};

// How a design row applies to each kind: see TControlDesign.
void ApplyDesign(TButton& button, const TControlProps& props, const TDesignScaling& scaling);
void ApplyDesign(TEdit& edit, const TControlProps& props, const TDesignScaling& scaling);
void ApplyDesign(TLabel& label, const TControlProps& props, const TDesignScaling& scaling);

} // namespace vcl
