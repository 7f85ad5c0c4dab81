#include "ChooserHook.h"

#include "PopupPick.h"
#include "webcolor.h"

#include <colordlg.h>
#include <commctrl.h>

#include <algorithm>

namespace vcl::win32 {

namespace {

constexpr const wchar_t* HookProperty = L"Doverar.ChooserHook";

// Ids of the added controls, apart from the dialog's own (colordlg.h, dlgs.h).
constexpr int PickId = 0x6D01;
constexpr int HexLabelId = 0x6D02;
constexpr int HexId = 0x6D03;
constexpr UINT_PTR NoteTimer = 0x6D04;

// A label's extent in a font, its & marks as the label shows them.
SIZE LabelExtent(HFONT font, const char16_t* text)
{
    TScreenDC dc;
    TSelectObject select(dc, font);
    RECT r{};
    DrawTextW(dc, Wide(text), -1, &r, DT_CALCRECT | DT_SINGLELINE);
    return {r.right - r.left, r.bottom - r.top};
}

// A child's rectangle in the dialog's client area.
RECT ChildRect(HWND dialog, int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A window's text in the layer's strings.
std::u16string TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return FromWide(text.data(), text.size());
}

COLORREF FromColor(colorvalue::TColor color) { return static_cast<COLORREF>(color) & 0x00FFFFFF; }
colorvalue::TColor ToColor(COLORREF color) { return static_cast<colorvalue::TColor>(color & 0x00FFFFFF); }

// Places the dialog, before it is first shown, on the monitor nearest to the
// main window. Win32 knows the dialog's frame by then.
void Place(HWND dialog, HWND owner)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT own;
    GetWindowRect(dialog, &own);
    const RECT& m = monitor.rcMonitor;
    const TRect place = ChooserBounds({m.left, m.top, m.right, m.bottom}, {own.left, own.top, own.right, own.bottom});
    SetWindowPos(dialog, nullptr, place.Left, place.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A message that ends the dialog.
bool Closes(UINT message, WPARAM wParam)
{
    return message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
        || (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK));
}

} // namespace

UINT_PTR CALLBACK TChooserHook::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        if (message == WM_INITDIALOG) {
            const auto& choose = *reinterpret_cast<const CHOOSECOLORW*>(lParam);
            auto* hook = reinterpret_cast<TChooserHook*>(choose.lCustData);
            hook->dialog_ = dialog;
            SetPropW(dialog, HookProperty, hook);
            hook->Init(choose);
            return TRUE; // the dialog's own first focus
        }
        auto* hook = static_cast<TChooserHook*>(GetPropW(dialog, HookProperty));
        if (!hook)
            return 0;
        // Gone before the children: "Hex:" losing the focus as it goes takes nothing.
        if (message == WM_DESTROY) {
            RemovePropW(dialog, HookProperty);
            return 0;
        }
        // Whatever ends the dialog ends a pick first: a message sent to the
        // dialog comes here inside the pick's own loop. The dialog then ends
        // while the pick's windows are still there, so that the keyboard
        // goes from them straight to the dialog's owner: a close would post
        // Abbrechen, to come after they had gone, so it cancels now.
        if (hook->pickRun_.Running() && Closes(message, wParam)) {
            EndPickOver(dialog);
            if (message != WM_COMMAND) {
                SendMessageW(dialog, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
                return TRUE;
            }
        }
        return hook->Handle(message, wParam, lParam);
    } catch (...) {
        ShowUncaught();
        return 0;
    }
}

void TChooserHook::Init(const CHOOSECOLORW& choose)
{
    Place(dialog_, choose.hwndOwner);
    partOpened_ = RegisterWindowMessageW(L"Doverar.ChooserPartOpened");
    dpiChanged_ = RegisterWindowMessageW(L"Doverar.ChooserDpiChanged");
    AddControls(choose.rgbResult);
}

// A row under "Farbe hinzufügen", the defining part's last control: the
// button on the left half, "Hex:" and its field on the right. The dialog
// grows by the row once the part is open.
void TChooserHook::AddControls(COLORREF preset)
{
    // Shown and enabled only once the part opens: until then they would lie
    // outside the dialog, where Alt+V or Tab would reach what nobody sees.
    const auto make = [&](DWORD exStyle, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id) {
        return CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_DISABLED | style, 0, 0, 0, 0, dialog_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
    };
    pick_ = make(0, L"BUTTON", Wide(PickButtonText), WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, PickId);
    hexLabel_ = make(0, L"STATIC", Wide(HexLabelText), WS_GROUP | SS_LEFT, HexLabelId);
    // A field like the dialog's own Red, Green and Blue.
    HWND redBox = GetDlgItem(dialog_, COLOR_RED);
    const auto redStyle = static_cast<DWORD>(GetWindowLongPtrW(redBox, GWL_STYLE));
    const auto redExStyle = static_cast<DWORD>(GetWindowLongPtrW(redBox, GWL_EXSTYLE));
    hex_ = make(redExStyle & WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL | (redStyle & WS_BORDER),
                HexId);
    SetWindowTextW(hex_, Wide(colorvalue::ColorToWebHex(ToColor(preset))));
    LayOutRow();

    // The tab order is the Z order: after "Farbe hinzufügen", and the label
    // right before its field, where screen readers look for a field's name.
    HWND after = GetDlgItem(dialog_, COLOR_ADD);
    for (HWND window : {pick_, hexLabel_, hex_}) {
        SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = window;
    }
}

// The row measured from the dialog's own controls and font, so that it fits
// at any dpi and in any language of the dialog; again whenever the system
// has scaled the dialog to another dpi.
void TChooserHook::LayOutRow()
{
    const RECT add = ChildRect(dialog_, COLOR_ADD);
    const RECT ok = ChildRect(dialog_, IDOK);
    const RECT cancel = ChildRect(dialog_, IDCANCEL);
    const RECT red = ChildRect(dialog_, COLOR_RED);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(dialog_, WM_GETFONT, 0, 0));
    const SIZE label = LabelExtent(font, HexLabelText);

    const int gap = std::max(0L, cancel.left - ok.right);
    const int top = add.bottom + gap;
    const int height = add.bottom - add.top;
    const int half = (add.right - add.left - gap) / 2;
    const int labelLeft = add.left + half + gap;
    const int hexLeft = labelLeft + label.cx + gap / 2;
    const int hexHeight = red.bottom - red.top;
    // The margin the dialog keeps under its last row, under the added row
    // too: measured as the dialog opens, before the row is in it, and scaled
    // with the row's height after.
    if (!firstRowHeight_) {
        RECT client;
        GetClientRect(dialog_, &client);
        firstRowHeight_ = std::max(1, height);
        firstMargin_ = std::max(0L, client.bottom - ok.bottom);
    }
    rowBottom_ = top + height + MulDiv(firstMargin_, height, firstRowHeight_);

    const auto place = [&](HWND window, RECT r) {
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(window, nullptr, TRUE);
    };
    place(pick_, {add.left, top, add.left + half, top + height});
    const int labelTop = top + (height - label.cy) / 2;
    place(hexLabel_, {labelLeft, labelTop, labelLeft + label.cx, labelTop + label.cy});
    const int hexTop = top + (height - hexHeight) / 2;
    place(hex_, {hexLeft, hexTop, add.right, hexTop + hexHeight});
}

// After the dialog has opened its defining part: the opening sets the
// dialog's size, which it measured before the hook was asked, and may come
// after the hook's own growing; each time the dialog is made too short for
// the row, it grows again.
void TChooserHook::PartOpened()
{
    RECT client, frame;
    GetClientRect(dialog_, &client);
    GetWindowRect(dialog_, &frame);
    if (client.bottom < rowBottom_) {
        growing_ = true; // growing sends WM_SIZE again
        SetWindowPos(dialog_, nullptr, 0, 0, frame.right - frame.left,
                     frame.bottom - frame.top + rowBottom_ - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        growing_ = false;
    }
    if (shown_)
        return;
    shown_ = true;
    for (HWND window : {pick_, hexLabel_, hex_}) {
        EnableWindow(window, TRUE);
        ShowWindow(window, SW_SHOWNA);
    }
}

UINT_PTR TChooserHook::Handle(UINT message, WPARAM wParam, LPARAM)
{
    // Once the part is open, whether the dialog opened it before the posted
    // message came or resized itself for it after.
    if (message == partOpened_ || message == WM_SIZE) {
        if (!growing_ && IsWindowVisible(GetDlgItem(dialog_, COLOR_RED)))
            PartOpened();
        return message == partOpened_ ? TRUE : FALSE;
    }
    // Under per-monitor awareness the system scales its dialog to the dpi
    // of another monitor, its own controls and font, not those added here:
    // the row follows once the dialog is done.
    if (message == WM_DPICHANGED) {
        growing_ = true; // the row's old bottom is no measure meanwhile
        PostMessageW(dialog_, dpiChanged_, 0, 0);
        return FALSE;
    }
    if (message == dpiChanged_) {
        growing_ = false;
        LayOutRow();
        if (shown_)
            PartOpened();
        return TRUE;
    }
    if (message == WM_COMMAND)
        return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    if (message == WM_TIMER && wParam == NoteTimer) {
        HideNote();
        return TRUE;
    }
    return 0;
}

bool TChooserHook::OnCommand(int id, int code)
{
    switch (id) {
    // The dialog writes its color into Red, Green and Blue whenever it changes.
    case COLOR_RED:
    case COLOR_GREEN:
    case COLOR_BLUE:
        if (code == EN_CHANGE && !defining_)
            TakeHexStep(THexAct::ColorShown);
        return false;
    case HexId:
        if (code == EN_CHANGE)
            TakeHexStep(THexAct::Typed);
        else if (code == EN_KILLFOCUS)
            TakeHexStep(THexAct::Left);
        return false;
    case PickId:
        if (code == BN_CLICKED)
            Pick();
        return false;
    case COLOR_MIX: // "Farben definieren >>": the dialog opens the part once this returns
        if (code == BN_CLICKED)
            PostMessageW(dialog_, partOpened_, 0, 0);
        return false;
    case IDOK:
        return GetFocus() == hex_ && !TakeHexStep(THexAct::Enter);
    default:
        return false;
    }
}

COLORREF TChooserHook::CurrentColor() const
{
    const auto channel = [this](int id) { return std::min(GetDlgItemInt(dialog_, id, nullptr, FALSE), 255u); };
    return RGB(channel(COLOR_RED), channel(COLOR_GREEN), channel(COLOR_BLUE));
}

// Wine's dialog does not take SETRGBSTRING; every dialog takes what is typed
// into its Red, Green and Blue. Between the three the color is half set:
// Hex: follows once all three stand.
void TChooserHook::DefineColor(COLORREF color)
{
    defining_ = true;
    SetDlgItemInt(dialog_, COLOR_RED, GetRValue(color), FALSE);
    SetDlgItemInt(dialog_, COLOR_GREEN, GetGValue(color), FALSE);
    SetDlgItemInt(dialog_, COLOR_BLUE, GetBValue(color), FALSE);
    defining_ = false;
    TakeHexStep(THexAct::ColorShown);
}

std::u16string TChooserHook::HexText() const { return TextOf(hex_); }

// Hex:'s acts, as every chooser takes them (HexStep): the color defined,
// the field showing the color again, all of it selected; true when the
// step confirms the dialog.
bool TChooserHook::TakeHexStep(THexAct act)
{
    const bool focused = act == THexAct::ColorShown ? GetFocus() == hex_ : act != THexAct::Left;
    const THexStep step = HexStep(act, HexText(), focused, ToColor(CurrentColor()));
    if (step.Defines)
        DefineColor(FromColor(*step.Defines));
    if (step.ShowsColor)
        SetWindowTextW(hex_, Wide(colorvalue::ColorToWebHex(ToColor(CurrentColor()))));
    if (step.Selects)
        SendMessageW(hex_, EM_SETSEL, 0, -1);
    return step.Confirms;
}

// As on Linux: a color taken is defined, and Hex: shows it, focused and all
// selected, ready to be copied or typed over; otherwise the keyboard is back
// on the button, unless the user sent it to another program; a pick that
// timed out or could not begin says so.
void TChooserHook::Pick()
{
    if (!pickRun_.Begin())
        return;
    HideNote();
    TPickOutcome outcome;
    try {
        outcome = PickFromScreen(dialog_, pickIdleLimit_);
    } catch (...) {
        pickRun_.End();
        throw;
    }
    pickRun_.End();
    if (outcome.Ending == TPickOutcome::TEnding::Taken)
        DefineColor(FromColor(outcome.Color));
    if (GetActiveWindow() != dialog_)
        return;
    if (outcome.Ending == TPickOutcome::TEnding::Taken) {
        SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hex_), TRUE);
        SendMessageW(hex_, EM_SETSEL, 0, -1);
    } else {
        SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pick_), TRUE);
    }
    if (!outcome.Note.empty())
        ShowNote(outcome.Note);
}

// A note on the button, as Windows tells of a control: a balloon, which
// screen readers read as it shows. It goes by itself after a while.
void TChooserHook::ShowNote(const std::u16string& text)
{
    if (!note_) {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        note_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_BALLOON | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog_, nullptr,
                                Instance(), nullptr);
        if (!note_)
            return;
        RECT button;
        GetWindowRect(pick_, &button);
        SendMessageW(note_, TTM_SETMAXTIPWIDTH, 0, 2 * (button.right - button.left));
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = dialog_;
    tool.uId = reinterpret_cast<UINT_PTR>(pick_);
    tool.lpszText = const_cast<wchar_t*>(Wide(text.c_str())); // the control keeps a copy
    SendMessageW(note_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(note_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT button;
    GetWindowRect(pick_, &button);
    SendMessageW(note_, TTM_TRACKPOSITION, 0, MAKELPARAM((button.left + button.right) / 2, button.bottom));
    SendMessageW(note_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(dialog_, NoteTimer, static_cast<UINT>(std::chrono::milliseconds(PickNoteShown).count()), nullptr);
}

void TChooserHook::HideNote()
{
    if (!note_)
        return;
    KillTimer(dialog_, NoteTimer);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = dialog_;
    tool.uId = reinterpret_cast<UINT_PTR>(pick_);
    SendMessageW(note_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

} // namespace vcl::win32
