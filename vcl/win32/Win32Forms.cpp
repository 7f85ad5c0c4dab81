#include "Forms.h"

#include "ExtCtrls.h"
#include "Win32Native.h"
#include "StdCtrls.h"

#include <algorithm>

namespace vcl {

namespace win32 {

namespace {

// WM_GETDPISCALEDSIZE, Windows 10 1703 on; mingw declares it for that version only.
constexpr UINT GetDpiScaledSize = 0x02E4;
constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The design's form font at a dpi, and the scaling measured in it.
TDesignScaling MeasureAt(const TFontProps& design, int dpi, TGdiObject<HFONT>& font)
{
    font = CreateDesignFont(design.Name, TDesignScaling::FormFontHeight(design.Height, dpi));
    return {dpi, TextExtent(font.get(), u"0").cy};
}

} // namespace

TFormWindow::TFormWindow(TForm& form) : TNativeControl(form) {}

TForm& TFormWindow::Form() const
{
    return static_cast<TForm&>(Control);
}

LRESULT TFormWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
        HANDLE_MSG(Handle, WM_CLOSE, OnClose);
        HANDLE_MSG(Handle, WM_ERASEBKGND, OnEraseBkgnd);
        HANDLE_MSG(Handle, WM_CTLCOLORSTATIC, OnCtlColor);
        HANDLE_MSG(Handle, WM_COMMAND, OnCommand);
        HANDLE_MSG(Handle, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(Handle, WM_SETFOCUS, OnSetFocus);
        HANDLE_MSG(Handle, WM_SYSCOLORCHANGE, OnSysColorChange);
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case GetDpiScaledSize:
        return OnGetDpiScaledSize(static_cast<int>(wParam), *reinterpret_cast<SIZE*>(lParam));
    // The dialog manager asks for the default button when Enter is pressed
    // on a control that is not a default push button.
    case DM_GETDEFID:
        return MAKELRESULT(defId_, DC_HASDEFID);
    case DM_SETDEFID:
        SetDefId(static_cast<int>(wParam));
        return TRUE;
    }
    return DefWindowProcW(Handle, uMsg, wParam, lParam);
}

void TFormWindow::OnClose(HWND)
{
    Form().Close();
}

BOOL TFormWindow::OnEraseBkgnd(HWND hwnd, HDC dc)
{
    if (!background_)
        OnSysColorChange(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, background_.get());
    return TRUE;
}

HBRUSH TFormWindow::OnCtlColor(HWND hwnd, HDC dc, HWND, int)
{
    // Labels: the window's text color on the window's background.
    if (!background_)
        OnSysColorChange(hwnd);
    SetTextColor(dc, static_cast<COLORREF>(PaintColor(clWindowText)));
    SetBkColor(dc, static_cast<COLORREF>(PaintColor(Form().Color())));
    return background_.get();
}

void TFormWindow::OnCommand(HWND, int, HWND control, UINT code)
{
    switch (code) {
    case BN_CLICKED:
        if (auto* native = TNativeControl::Of(control))
            if (auto* button = dynamic_cast<TButton*>(&native->Control))
                CallEvent(button->OnClick, button);
        break;
    case BN_SETFOCUS: // buttons and the panel; EN_SETFOCUS from the field
    case EN_SETFOCUS:
        FocusChanged(control);
        break;
    default:
        // IDCANCEL from Escape among them: Escape does nothing.
        break;
    }
}

void TFormWindow::OnActivate(HWND hwnd, UINT state, HWND, BOOL minimized)
{
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus))
            savedFocus_ = focus;
    } else if (!minimized && !IsChild(hwnd, GetFocus())) {
        // A control that has just been given the focus (the choose command
        // focuses the field as the chooser closes) keeps it.
        RestoreFocus();
    }
}

void TFormWindow::OnSetFocus(HWND, HWND)
{
    // The window itself never keeps the focus: restored from the taskbar, or
    // activated for the first time, it hands it to a control.
    RestoreFocus();
}

void TFormWindow::RestoreFocus()
{
    TWinControl* saved = savedFocus_ && IsWindow(savedFocus_) && IsWindowEnabled(savedFocus_) ? WindowedControlOf(savedFocus_) : nullptr;
    if (saved)
        FocusControl(*saved, TFocusCause::Reactivation);
    else if (TWinControl* first = FirstFocus(Form()))
        FocusControl(*first, TFocusCause::Keyboard);
}

void TFormWindow::OnSysColorChange(HWND)
{
    background_.reset(CreateSolidBrush(static_cast<COLORREF>(PaintColor(Form().Color()))));
    if (Handle)
        InvalidateRect(Handle, nullptr, TRUE);
}

HFONT TFormWindow::FontOfHeight(int height)
{
    for (const auto& [h, font] : fonts_)
        if (h == height)
            return font.get();
    LOGFONTW face{};
    GetObjectW(Font.get(), sizeof face, &face);
    face.lfHeight = height;
    fonts_.emplace_back(height, TGdiObject<HFONT>(CreateFontIndirectW(&face)));
    return fonts_.back().second.get();
}

TDesignScaling TFormWindow::ScaleFont(const TFontProps& design, int dpi)
{
    designFont_ = design;
    fonts_.clear();
    scaling_ = MeasureAt(design, dpi, Font);
    return scaling_;
}

bool TFormWindow::HasDesignSize() const
{
    RECT client;
    GetClientRect(Handle, &client);
    return scaling_.Size(DesignClient) == TSize{client.right, client.bottom};
}

SIZE TFormWindow::FrameSize(const TDesignScaling& scaling) const
{
    const TSize client = scaling.Size(DesignClient);
    RECT frame{0, 0, client.Width, client.Height};
    // Windows 10 1607 on: the frame at that dpi, not at the system's.
    using TAdjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjust = reinterpret_cast<TAdjust>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (!adjust || !adjust(&frame, FormStyle, FALSE, 0, static_cast<UINT>(scaling.Dpi)))
        AdjustWindowRectEx(&frame, FormStyle, FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

bool TFormWindow::OnGetDpiScaledSize(int dpi, SIZE& size) const
{
    if (!HasDesignSize())
        return false;
    TGdiObject<HFONT> font;
    size = FrameSize(MeasureAt(designFont_, dpi, font));
    return true;
}

void TFormWindow::AddLayout(TControl& control, const TControlProps& props, TLayOut layOut)
{
    layouts_.push_back({&control, props, layOut});
}

void TFormWindow::OnDpiChanged(int dpi, const RECT& suggested)
{
    const bool designSize = HasDesignSize();
    // The controls let go of the old fonts before they are deleted.
    const TGdiObject<HFONT> oldFont = std::move(Font);
    const auto oldFonts = std::move(fonts_);
    const TDesignScaling scaling = ScaleFont(designFont_, dpi);
    for (const TLaidOut& layout : layouts_)
        layout.LayOut(*layout.Control, layout.Props, scaling);
    SetWindowPos(Handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame is not the one that Windows measured for the new dpi
    // (Wine keeps one frame at every dpi), the client area is still the rule's.
    RECT client;
    GetClientRect(Handle, &client);
    const TSize want = scaling.Size(DesignClient);
    if (designSize && (client.right != want.Width || client.bottom != want.Height))
        SetWindowPos(Handle, nullptr, 0, 0, suggested.right - suggested.left + want.Width - client.right,
                     suggested.bottom - suggested.top + want.Height - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TFormWindow::FocusChanged(HWND now)
{
    savedFocus_ = now;
    const TButton* frame = DefaultFrameButton(Form(), WindowedControlOf(now));
    SendMessageW(Handle, DM_SETDEFID, static_cast<WPARAM>(frame ? GetDlgCtrlID(NativeOf(*frame).Handle) : 0), 0);
}

void TFormWindow::SetDefId(int id)
{
    defId_ = id;
    for (TWinControl* control : WindowedControls(Form())) {
        if (!dynamic_cast<TButton*>(control))
            continue;
        HWND button = NativeOf(*control).Handle;
        const LONG style = GetWindowLongW(button, GWL_STYLE);
        const LONG type = GetDlgCtrlID(button) == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((style & BS_TYPEMASK) != type)
            SendMessageW(button, BM_SETSTYLE, static_cast<WPARAM>((style & 0xFFFF & ~BS_TYPEMASK) | type), TRUE);
    }
}

} // namespace win32

TForm::TForm() : TWinControl(nullptr) {}

TForm::~TForm() = default;

void TForm::Show()
{
    // The show command that the program was started with: maximized and
    // minimized-without-activation are kept, anything else shows it normally.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    UINT show = SW_SHOWNORMAL;
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        if (startup.wShowWindow == SW_SHOWMAXIMIZED)
            show = SW_SHOWMAXIMIZED;
        else if (startup.wShowWindow == SW_SHOWMINNOACTIVE)
            show = SW_SHOWMINNOACTIVE;
    }
    // Through the placement, not ShowWindow: the first ShowWindow of a
    // process would put the start-up's own show command in place of ours.
    HWND window = NativeOf(*this).Handle;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    placement.showCmd = show;
    SetWindowPlacement(window, &placement);
}

void TForm::Close()
{
    // The windows go with the application object.
    ShowWindow(NativeOf(*this).Handle, SW_HIDE);
    FormClosed(*this);
}

TDesignScaling TForm::BuildWindow(const TWindowProps& window)
{
    auto native = std::make_unique<win32::TFormWindow>(*this);
    int dpi;
    {
        win32::TScreenDC screen;
        dpi = GetDeviceCaps(screen, LOGPIXELSY);
    }
    const TDesignScaling scaling = native->ScaleFont(window.Font, dpi);
    native->DesignClient = {window.ClientWidth, window.ClientHeight};
    const SIZE frame = native->FrameSize(scaling);
    // No owner window: the form has its own taskbar button.
    HWND handle = CreateWindowExW(0, MAKEINTATOM(NativeOf(*Application).FormClass),
                                  win32::Wide(Utf8ToString(window.Caption ? window.Caption : "")), win32::FormStyle,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy,
                                  nullptr, nullptr, win32::Instance(), static_cast<TNativeControl*>(native.get()));
    if (!handle)
        throw std::runtime_error("Das Fenster konnte nicht erzeugt werden");
    if (window.Icon) {
        const String name = Utf8ToString(window.Icon);
        for (const auto& [which, size] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
            const int pixels = GetSystemMetrics(size);
            if (HANDLE icon = LoadImageW(win32::Instance(), win32::Wide(name), IMAGE_ICON, pixels, pixels, LR_SHARED))
                SendMessageW(handle, WM_SETICON, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(icon));
        }
    }
    SetNative(std::move(native));
    return scaling;
}

void TForm::FinishWindow(const TWindowProps&, const TDesignScaling&)
{
    auto& native = static_cast<win32::TFormWindow&>(NativeOf(*this));
    // Tab order is window order.
    HWND after = HWND_TOP;
    for (TWinControl* control : windowed_) {
        SetWindowPos(NativeOf(*control).Handle, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = NativeOf(*control).Handle;
    }
    // A label stands just before the control it names: that is how screen
    // readers find a field's name.
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* label = dynamic_cast<TLabel*>(Components(i));
        if (!label)
            continue;
        auto& window = static_cast<win32::TLabelWindow&>(NativeOf(*label));
        if (!window.FocusControl)
            continue;
        HWND before = GetWindow(window.FocusControl, GW_HWNDPREV);
        SetWindowPos(window.Handle, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (default_)
        SendMessageW(native.Handle, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(NativeOf(*default_).Handle)), 0);
}

} // namespace vcl
