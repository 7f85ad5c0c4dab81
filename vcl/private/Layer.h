// What the platforms share behind the public face: the way to a control's
// window, the form's windowed controls and its default button, the rules of
// Rules.h applied to the components, and what each platform provides for the
// common code to call. The window's own code never includes it.
#pragma once

#include "Application.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "customcolors.h"
#include "private/Rules.h"

#include <exception>
#include <string_view>
#include <vector>

namespace vcl {

struct TLayerAccess {
    static TNativeControl& Native(const TControl& control) { return *control.native_; }
    static TNativeApplication& Native(const TApplication& application) { return *application.native_; }
    static const std::vector<TWinControl*>& WindowedControls(const TForm& form) { return form.windowed_; }
    static TButton* DefaultButton(const TForm& form) { return form.default_; }
};

// The platform's window behind a control, and its side of the application.
inline TNativeControl& NativeOf(const TControl& control) { return TLayerAccess::Native(control); }
inline TNativeApplication& NativeOf(const TApplication& application) { return TLayerAccess::Native(application); }

// The controls that can hold the focus, in tab order: what Tab and the arrows walk.
inline const std::vector<TWinControl*>& WindowedControls(const TForm& form)
{
    return TLayerAccess::WindowedControls(form);
}
// The design's default button: Enter clicks it from wherever no other button has the focus.
inline TButton* DefaultButton(const TForm& form) { return TLayerAccess::DefaultButton(form); }

TControlKind KindOf(const TWinControl* control);

// The rules of Rules.h on a form's controls: see NextControl, FirstFocus, DefaultFrame.
TWinControl* FindNextControl(const TForm& form, const TWinControl* From, bool GoForward, bool CheckTabStop);
TWinControl* FirstFocus(const TForm& form);
TButton* DefaultFrameButton(const TForm& form, const TWinControl* Focused);

// Gives a control the focus; the value field then selects its text if the
// cause asks for it.
void FocusControl(TWinControl& control, TFocusCause cause);

// A key pressed in the form while Focused has the focus: does what the key
// rules say. False when the key is the control's own, which the platform then
// hands on as usual.
bool FormKeyDown(TForm& form, TWinControl* Focused, TKey key, TShiftState shift);

// Called as a form closes: closing the main form ends the program.
void FormClosed(const TForm& form);

// The RGB that a control paints, or that presets the chooser, for a value: a
// system color resolved, then only the low 24 bits, whatever the top byte holds.
inline TColor PaintColor(TColor value) { return ColorToRGB(value) & 0x00FFFFFF; }

// A program's title from the path of its file ('/' or '\\' between folders):
// the file name, cut at its first full stop, the rest after the first
// character lower-cased.
String ProgramTitle(std::u16string_view filePath);

// The text of the default exception message box: the message, with a full
// stop appended when its last character sorts after one.
String ExceptionText(const std::exception& e);

// What one showing of the chooser takes and gives back.
struct TChooserRequest {
    TForm* Owner = nullptr;            // the main form, over which it is modal
    TColor Color = clBlack;            // in: the preset, RGB; out: the chosen RGB
    colorvalue::CustomColorSlots Slots{}; // in and out: the 16 custom colors
};

// Each platform provides these.
// Shows the platform's chooser modally; true when the user confirmed it, and
// only then are the request's color and slots the user's.
bool ShowColorChooser(TChooserRequest& request);
// Gives a control the keyboard focus, as the cause would.
void SetNativeFocus(TWinControl& control, TFocusCause cause);
// Shown (within its window) and enabled: the focus may go to it, and a
// button may be clicked.
bool CanTakeFocus(const TWinControl& control);
// Tab stops on it (the design's TabStop).
bool IsTabStop(const TWinControl& control);
// Leaves the message loop: Run returns.
void EndMessageLoop();

} // namespace vcl
