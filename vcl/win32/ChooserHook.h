// The hook of the system's color dialog: it places the dialog, and adds to
// its defining part "Vom Bildschirm", which takes a color from the screen,
// and "Hex:", the color in the web's form, as the Linux chooser has them.
#pragma once

#include "Win32Native.h" // its headers in the order that colorvalue.h and <windows.h> need
#include "private/HexRules.h"
#include "private/PickRules.h"

#include <chrono>
#include <string>

namespace vcl::win32 {

// Lives as long as one showing of the dialog: its address goes in
// CHOOSECOLORW::lCustData, and the hook finds it in a property of the dialog.
class TChooserHook {
public:
    explicit TChooserHook(std::chrono::milliseconds pickIdleLimit) : pickIdleLimit_(pickIdleLimit) {}
    TChooserHook(const TChooserHook&) = delete;
    TChooserHook& operator=(const TChooserHook&) = delete;

    // The CHOOSECOLORW::lpfnHook.
    static UINT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // TRUE where the dialog must not handle the message itself.
    UINT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Init(const CHOOSECOLORW& choose);
    void AddControls(COLORREF preset);
    void LayOutRow();
    void PartOpened();
    bool OnCommand(int id, int code);

    COLORREF CurrentColor() const;
    // Sets the dialog's color as if the user had typed it into Red, Green and Blue.
    void DefineColor(COLORREF color);
    std::u16string HexText() const;
    // Hex:'s act: Enter while it has the focus, typing, leaving it, or
    // another change of the dialog's color; true when it confirms the dialog.
    bool TakeHexStep(THexAct act);
    void Pick();
    void ShowNote(const std::u16string& text);
    void HideNote();

    std::chrono::milliseconds pickIdleLimit_;
    HWND dialog_ = nullptr;
    HWND pick_ = nullptr;
    HWND hexLabel_ = nullptr;
    HWND hex_ = nullptr;
    HWND note_ = nullptr; // a balloon on the button: how a pick ended, where that needs saying
    // Where the added row ends, with the dialog's margin under it, in the
    // dialog's client area: the dialog grows to hold it once its defining
    // part is open.
    int rowBottom_ = 0;
    int firstRowHeight_ = 0; // the row's height and the margin under it as the dialog opened
    int firstMargin_ = 0;
    UINT partOpened_ = 0;
    UINT dpiChanged_ = 0; // posted once the dialog has scaled itself to another dpi
    bool growing_ = false; // while the hook itself grows the dialog, or the system scales it
    bool shown_ = false;   // the added row is shown
    bool defining_ = false; // while the hook itself sets Red, Green and Blue
    TPickRun pickRun_;
};

} // namespace vcl::win32
