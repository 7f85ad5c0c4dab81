// Before <windows.h>, whose macros RGB and GetRValue... would rewrite colorvalue's functions.
#include "colorvalue.h"

#include "Native.h"
#include "ScreenPick.h"
#include "private/LoupePick.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vcl::win32 {

namespace {

constexpr wchar_t PopupClass[] = L"DoverarScreenPick";
constexpr UINT_PTR IdleTimer = 1;

// A function of user32 that older Windows lack; null there.
template <class Function>
Function FromUser32(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The thread aware of each monitor's dpi while it lives (Windows 10 1607 on;
// mingw's headers for the Windows 7 API lack the type). The program is so
// already where Windows knows per-monitor awareness v2; where it fell back to
// the system's dpi, Windows would scale coordinates and the reading of the
// screen on a monitor of another dpi, and a pixel would no longer be the
// monitor's own.
class TMonitorPixels {
public:
    TMonitorPixels() : set_(FromUser32<TSet>("SetThreadDpiAwarenessContext"))
    {
        if (!set_)
            return;
        previous_ = set_(Context(-4)); // per monitor, version 2
        if (!previous_)
            previous_ = set_(Context(-3)); // per monitor
    }
    ~TMonitorPixels()
    {
        if (previous_)
            set_(previous_);
    }
    TMonitorPixels(const TMonitorPixels&) = delete;
    TMonitorPixels& operator=(const TMonitorPixels&) = delete;

private:
    using TContext = HANDLE; // DPI_AWARENESS_CONTEXT
    using TSet = TContext(WINAPI*)(TContext);
    static TContext Context(INT_PTR value) { return reinterpret_cast<TContext>(value); }

    TSet set_;
    TContext previous_ = nullptr;
};

// A window's dpi: its monitor's where the system tells it.
int DpiOf(HWND window)
{
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    if (const auto get = FromUser32<TGetDpiForWindow>("GetDpiForWindow"))
        if (const UINT dpi = get(window))
            return static_cast<int>(dpi);
    TScreenDC screen;
    return GetDeviceCaps(screen, LOGPIXELSX);
}

struct TDcDeleter {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
using TMemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, TDcDeleter>;

// 32-bit pixels (0x00RRGGBB), row after row from the top, in a memory DC:
// what the loupe reads around the pointer, and the loupe as it is drawn.
class TPixels {
public:
    explicit TPixels(TSize size) : size_(size), dc_(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size.Width;
        info.bmiHeader.biHeight = -size.Height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dc_ || !bitmap_ || !bits)
            throw std::runtime_error("Kein Speicher für die Lupe");
        bits_ = static_cast<std::uint32_t*>(bits);
        SelectObject(dc_.get(), bitmap_.get());
    }

    TSize Size() const { return size_; }
    HDC Dc() const { return dc_.get(); }
    // GDI's drawing must be done (GdiFlush) before the bits are touched.
    std::uint32_t& At(int x, int y) { return bits_[std::size_t(y) * std::size_t(size_.Width) + std::size_t(x)]; }

private:
    TSize size_;
    TGdiObject<HBITMAP> bitmap_; // deleted after the DC that holds it
    TMemoryDC dc_;
    std::uint32_t* bits_ = nullptr;
};

// A DIB's pixel and the rules' RGB (red in the lowest byte) are mirrored.
TColor Mirrored(std::uint32_t c) { return static_cast<TColor>((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)); }

// The screen as it was when the pick began. The popups that carry the pick
// cover every monitor, so they show this copy, with the loupe drawn on it;
// and the pixels are read from it, so the loupe never shows in what it reads.
// An ordinary bitmap of the screen's own format: the quickest copy there is.
class TScreenCopy {
public:
    // False where the screen cannot be read: a secure desktop, access denied, no memory.
    bool Take(const RECT& screen)
    {
        origin_ = {screen.left, screen.top};
        TScreenDC dc;
        dc_.reset(CreateCompatibleDC(dc));
        bitmap_.reset(CreateCompatibleBitmap(dc, screen.right - screen.left, screen.bottom - screen.top));
        if (!dc_ || !bitmap_ || !SelectObject(dc_.get(), bitmap_.get()))
            return false;
        return BitBlt(dc_.get(), 0, 0, screen.right - screen.left, screen.bottom - screen.top, dc, screen.left,
                      screen.top, SRCCOPY)
            != FALSE;
    }

    // Copies the part at screen point from into dc at to.
    void Show(HDC dc, const RECT& to, POINT from) const
    {
        BitBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, dc_.get(), from.x - origin_.x,
               from.y - origin_.y, SRCCOPY);
    }

private:
    POINT origin_{};
    TGdiObject<HBITMAP> bitmap_;
    TMemoryDC dc_;
};

RECT ToRECT(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
TRect ToTRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

RECT VirtualScreen()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<RECT>*>(list)->push_back(info.rcMonitor);
    return TRUE;
}

struct TClick {
    DWORD Time;
    POINT At;
};

// The click that started the pick, if a click did: Win32 keeps the time and
// place of the last message that the thread took, which led here. A button
// fires as the click is released; Windows measures a double click from the
// first press, so from the release a press is taken for its second half a
// little more readily. Alt (Alt+V) or Enter still down, or the last message
// away from the focused button: a key pressed it. (Space, which presses a
// button as it is released, with the pointer resting on that button, passes
// for a click.)
std::optional<TClick> StartingClick(HWND focus)
{
    const DWORD pos = GetMessagePos();
    const POINT at{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    RECT button;
    if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_RETURN) < 0 || !focus || !GetWindowRect(focus, &button)
        || !PtInRect(&button, at))
        return std::nullopt;
    return TClick{static_cast<DWORD>(GetMessageTime()), at};
}

// Where the owner keeps the pick that runs over it, for EndPickOver.
constexpr wchar_t PickProperty[] = L"Doverar.ScreenPick";

class TPick;

// The popup over one monitor: shows the screen's copy there and, while the
// pointer is on that monitor, the loupe; hands every act to the pick.
class TMonitorPopup : public TWindowClass<TMonitorPopup, TMonitorPopup> {
public:
    TMonitorPopup(TPick& pick, const RECT& monitor, bool keyboard);
    ~TMonitorPopup()
    {
        if (Handle)
            DestroyWindow(Handle);
    }
    TMonitorPopup(const TMonitorPopup&) = delete;
    TMonitorPopup& operator=(const TMonitorPopup&) = delete;

    const RECT& Monitor() const { return monitor_; }
    int Dpi() const { return dpi_; }
    TPixels& Loupe() { return *loupe_; }
    // Repaints what lies under a rectangle of the screen.
    void Invalidate(const TRect& screen);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND Handle = nullptr;

private:
    void OnPaint(HWND hwnd);
    BOOL OnEraseBkgnd(HWND, HDC) { return TRUE; } // the copy covers it all
    void OnKey(HWND hwnd, UINT vk, BOOL down, int repeat, UINT flags);
    void OnActivate(HWND hwnd, UINT state, HWND other, BOOL minimized);
    void OnActivateApp(HWND hwnd, BOOL activate, DWORD thread);

    TPick& pick_;
    RECT monitor_;
    int dpi_ = TDesignScaling::DesignDpi;
    std::optional<TPixels> loupe_; // drawn here, then shown at once
};

struct TIconAsked {
    int Pixels;
    HICON Icon = nullptr;
};

BOOL CALLBACK LoadFirstIcon(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR asked)
{
    auto& icon = *reinterpret_cast<TIconAsked*>(asked);
    icon.Icon = static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, icon.Pixels, icon.Pixels, LR_SHARED));
    return FALSE; // the first one is the program's
}

// The program's icon, as Explorer shows it: its first icon resource, at a
// system metric's size; null in a program without one.
HICON ProgramIcon(int metric)
{
    TIconAsked asked{GetSystemMetrics(metric)};
    EnumResourceNamesW(Instance(), RT_GROUP_ICON, LoadFirstIcon, reinterpret_cast<LONG_PTR>(&asked));
    return asked.Icon;
}

// The window class of the popups, registered while a pick runs. The
// popup with the keyboard is in Alt+Tab and on the taskbar while the pick
// runs: with the program's icon.
class TPopupClass {
public:
    TPopupClass()
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = TMonitorPopup::Proc;
        windowClass.hInstance = Instance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_CROSS);
        windowClass.hIcon = ProgramIcon(SM_CXICON);
        windowClass.hIconSm = ProgramIcon(SM_CXSMICON);
        windowClass.lpszClassName = PopupClass;
        if (!RegisterClassExW(&windowClass))
            throw std::runtime_error("Die Fensterklasse der Farbauswahl konnte nicht angelegt werden");
    }
    ~TPopupClass() { UnregisterClassW(PopupClass, Instance()); }
    TPopupClass(const TPopupClass&) = delete;
    TPopupClass& operator=(const TPopupClass&) = delete;
};

// One pick on Win32: the screen's copy, a popup over each monitor, and the
// primitives through which the common pick reads, moves, draws and shows.
class TPick : public TLoupePick {
public:
    TPick(HWND owner, std::chrono::milliseconds idleLimit, const TScreenCopy& copy, const std::vector<RECT>& monitors);
    ~TPick() override;

    TPickOutcome Run();
    // Ends the pick, from a message that Windows hands the owner inside the
    // pick's loop: the owner is enabled and active again when this returns.
    void EndNow();

    void Paint(TMonitorPopup& popup, HDC dc, const RECT& update);
    void Pressed(TMouseButton button, POINT at);
    void Key(UINT vk, bool down, bool repeat);
    // Another program has the keyboard now: the pick ends, and leaves it there.
    void Deactivated(HWND other);

private:
    TPointer PointerNow() override;
    void ReadAround(TPoint pixel, TLoupeCells& cells) override;
    void MovePointer(TPoint pixel) override { SetCursorPos(pixel.X, pixel.Y); }
    void RestartIdle(std::chrono::milliseconds limit) override;
    void ReleaseInput() override { KillTimer(popups_.front()->Handle, IdleTimer); }
    void FillRectangle(const TRect& r, TColor color) override;
    void WriteText(const TRect& r, std::u16string_view text, int fontHeight, TColor color) override;
    void ShowLoupe(const TRect& bounds) override;
    void HideLoupe() override;
    void Ended(const TPickOutcome& outcome) override { outcome_ = outcome; }

    TMonitorPopup* PopupAt(POINT p) const;
    bool OnScreen(POINT p) const;
    bool IsOurs(HWND window) const;
    void GiveBack();

    HWND owner_;
    HWND ownerFocus_;
    const TScreenCopy& copy_;
    std::optional<TClick> startingClick_;
    bool firstPress_ = true;
    std::optional<POINT> press_; // while a press is handled: the pixel it took
    TPixels cells_{{LoupeSide, LoupeSide}};
    TPopupClass popupClass_;
    std::vector<std::unique_ptr<TMonitorPopup>> popups_;
    TMonitorPopup* keyboard_ = nullptr;
    TMonitorPopup* loupeOn_ = nullptr;
    TRect shownAt_; // where loupeOn_ shows the loupe
    TPixels* drawing_ = nullptr;
    TGdiObject<HFONT> font_;
    int fontHeight_ = 0;
    TPickOutcome outcome_;
    bool elsewhere_ = false; // the user sent the keyboard to another program
};

TMonitorPopup::TMonitorPopup(TPick& pick, const RECT& monitor, bool keyboard) : pick_(pick), monitor_(monitor)
{
    // Owned by no window: the window manager under Wine would hand the
    // keyboard, when the pick ends, to the top of the owners' chain, the
    // disabled main window, rather than back to the dialog. The popup with
    // the keyboard is an ordinary window, which the window manager gives
    // the keyboard, and so tells when the user takes it elsewhere; the
    // others are tool windows, without a taskbar button of their own.
    if (!CreateWindowExW(WS_EX_TOPMOST | (keyboard ? 0 : WS_EX_TOOLWINDOW), PopupClass,
                         Wide(LoupeName), WS_POPUP, monitor.left, monitor.top,
                         monitor.right - monitor.left, monitor.bottom - monitor.top, nullptr, nullptr, Instance(), this))
        throw std::runtime_error("Das Fenster der Farbauswahl konnte nicht erzeugt werden");
    dpi_ = DpiOf(Handle);
    loupe_.emplace(LoupeMetricsAt(dpi_).Size);
}

LRESULT TMonitorPopup::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(Handle, WM_PAINT, OnPaint);
        HANDLE_MSG(Handle, WM_ERASEBKGND, OnEraseBkgnd);
        HANDLE_MSG(Handle, WM_KEYDOWN, OnKey);
        HANDLE_MSG(Handle, WM_KEYUP, OnKey);
        HANDLE_MSG(Handle, WM_SYSKEYUP, OnKey);
        HANDLE_MSG(Handle, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(Handle, WM_ACTIVATEAPP, OnActivateApp);
    case WM_SYSKEYDOWN:
        // The keys are the pick's, Alt's included: no menu. Alt+F4 closes
        // the pick, as it closes any window in front.
        HANDLE_WM_SYSKEYDOWN(Handle, wParam, lParam, OnKey);
        if (wParam == VK_F4)
            pick_.Cancel();
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE; // the keyboard stays with the popup that has it
    case WM_WINDOWPOSCHANGING: {
        // A popup stays over its monitor. Under Wine a window manager may
        // place a full-screen window on another monitor for a moment, and
        // Wine moves the window after it; the pointer's moves over this
        // monitor would then go to the disabled dialog, and the pick would
        // neither follow them nor count them as input.
        auto& pos = *reinterpret_cast<WINDOWPOS*>(lParam);
        pos.x = monitor_.left;
        pos.y = monitor_.top;
        pos.cx = monitor_.right - monitor_.left;
        pos.cy = monitor_.bottom - monitor_.top;
        return 0;
    }
    case WM_MOUSEMOVE:
        pick_.PointerMoved();
        return 0;
    case WM_TIMER:
        if (wParam == IdleTimer)
            pick_.IdleOver();
        return 0;
    case WM_CLOSE:
        pick_.Cancel();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        // The release comes here wherever the pointer has gone, over
        // another monitor's popup too: it ends the pick.
        SetCapture(Handle);
        pick_.Pressed(ToMouseButton(message), {monitor_.left + GET_X_LPARAM(lParam), monitor_.top + GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
        if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2)) && GetCapture() == Handle)
            ReleaseCapture();
        pick_.ButtonReleased(ToMouseButton(message));
        return 0;
    }
    return DefWindowProcW(Handle, message, wParam, lParam);
}

void TMonitorPopup::OnPaint(HWND hwnd)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    pick_.Paint(*this, dc, paint.rcPaint);
    EndPaint(hwnd, &paint);
}

void TMonitorPopup::OnKey(HWND, UINT vk, BOOL down, int, UINT flags)
{
    pick_.Key(vk, down != FALSE, (flags & KF_REPEAT) != 0);
}

void TMonitorPopup::OnActivate(HWND, UINT state, HWND other, BOOL)
{
    if (state == WA_INACTIVE)
        pick_.Deactivated(other);
}

void TMonitorPopup::OnActivateApp(HWND, BOOL activate, DWORD)
{
    if (!activate)
        pick_.Deactivated(nullptr);
}

void TMonitorPopup::Invalidate(const TRect& screen)
{
    RECT r = ToRECT(screen);
    OffsetRect(&r, -monitor_.left, -monitor_.top);
    InvalidateRect(Handle, &r, FALSE);
}

TPick::TPick(HWND owner, std::chrono::milliseconds idleLimit, const TScreenCopy& copy, const std::vector<RECT>& monitors)
    : TLoupePick(idleLimit),
      owner_(owner),
      ownerFocus_(GetFocus()),
      copy_(copy),
      startingClick_(StartingClick(ownerFocus_))
{
    // Wine cuts a popup over the whole virtual screen down to one monitor:
    // one popup a monitor.
    POINT pointer;
    GetCursorPos(&pointer);
    std::size_t keyboard = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (PtInRect(&monitors[i], pointer))
            keyboard = i;
    for (std::size_t i = 0; i < monitors.size(); ++i)
        popups_.push_back(std::make_unique<TMonitorPopup>(*this, monitors[i], i == keyboard));
    keyboard_ = popups_[keyboard].get();
}

TPick::~TPick()
{
    RemovePropW(owner_, PickProperty);
    GiveBack();
}

// The dialog enabled again, then the keyboard back to its control, so that
// Enter confirms it; unless the user sent the keyboard elsewhere, or the
// dialog has ended meanwhile. The dialog is made the foreground window while
// the popups are still there: once the window with the keyboard has gone,
// Windows would activate whichever window is next, and under Wine the window
// manager may have given the X keyboard focus elsewhere by then.
void TPick::GiveBack()
{
    const bool toOwner = owner_ && IsWindow(owner_) && IsWindowVisible(owner_) && !elsewhere_;
    if (owner_ && IsWindow(owner_))
        EnableWindow(owner_, TRUE);
    if (toOwner)
        SetForegroundWindow(owner_);
    popups_.clear();
    if (toOwner) {
        SetActiveWindow(owner_);
        if (ownerFocus_ && IsWindow(ownerFocus_) && IsChild(owner_, ownerFocus_))
            SetFocus(ownerFocus_);
    }
}

// The popups stay while the dialog acts on the message: a dialog that
// ends hands the activation to its owner, a window of this program, while
// the keyboard is still with the program; they go once the loop has seen
// that the pick is over.
void TPick::EndNow()
{
    RemovePropW(owner_, PickProperty);
    Cancel();
    EnableWindow(owner_, TRUE);
    SetForegroundWindow(owner_);
    if (ownerFocus_ && IsWindow(ownerFocus_) && IsChild(owner_, ownerFocus_))
        SetFocus(ownerFocus_);
    // A sent message is handled inside GetMessageW, which then waits on for
    // a posted one: the loop must wake to see that the pick is over.
    PostMessageW(owner_, WM_NULL, 0, 0);
}

bool TPick::IsOurs(HWND window) const
{
    for (const auto& popup : popups_)
        if (popup->Handle == window)
            return true;
    return false;
}

TPickOutcome TPick::Run()
{
    Begin();
    for (const auto& popup : popups_)
        if (popup.get() != keyboard_)
            ShowWindow(popup->Handle, SW_SHOWNA);
    ShowWindow(keyboard_->Handle, SW_SHOW);
    SetForegroundWindow(keyboard_->Handle);
    SetFocus(keyboard_->Handle);
    for (const auto& popup : popups_)
        UpdateWindow(popup->Handle);
    // Modal in fact: nothing reaches the dialog until the pick has ended,
    // but what Windows hands its procedure, which ends the pick first.
    EnableWindow(owner_, FALSE);
    SetPropW(owner_, PickProperty, this);

    MSG message;
    while (!Over()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            Cancel();
            // The program is ending: the loop above ours must see it too.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        DispatchMessageW(&message);
    }
    return outcome_;
}

void TPick::Deactivated(HWND other)
{
    if (Over() || IsOurs(other))
        return;
    elsewhere_ = true;
    Cancel();
}

TMonitorPopup* TPick::PopupAt(POINT p) const
{
    for (const auto& popup : popups_)
        if (PtInRect(&popup->Monitor(), p))
            return popup.get();
    return nullptr;
}

bool TPick::OnScreen(POINT p) const { return PopupAt(p) != nullptr; }

// The monitors' own pixels: the thread is aware of each monitor's dpi. In a
// gap between monitors the loupe stays on the last.
TLoupePick::TPointer TPick::PointerNow()
{
    POINT p;
    if (press_)
        p = *press_;
    else
        GetCursorPos(&p);
    TMonitorPopup* on = PopupAt(p);
    if (!on)
        on = loupeOn_ ? loupeOn_ : popups_.front().get();
    return {{p.x, p.y}, {p.x, p.y}, ToTRect(on->Monitor()), on->Dpi()};
}

// Only the pixels around the pointer leave the copy, through a small bitmap.
void TPick::ReadAround(TPoint pixel, TLoupeCells& cells)
{
    const POINT from{pixel.X - LoupeRadius, pixel.Y - LoupeRadius};
    const RECT to{0, 0, LoupeSide, LoupeSide};
    copy_.Show(cells_.Dc(), to, from);
    GdiFlush();
    for (int y = 0; y < LoupeSide; ++y)
        for (int x = 0; x < LoupeSide; ++x)
            cells[std::size_t(y * LoupeSide + x)] =
                OnScreen({from.x + x, from.y + y}) ? Mirrored(cells_.At(x, y)) : BeyondScreen;
}

void TPick::RestartIdle(std::chrono::milliseconds limit)
{
    SetTimer(popups_.front()->Handle, IdleTimer, static_cast<UINT>(limit.count()), nullptr);
}

void TPick::FillRectangle(const TRect& r, TColor color)
{
    const TColor rgb = PaintColor(color);
    const std::uint32_t pixel = static_cast<std::uint32_t>(Mirrored(static_cast<std::uint32_t>(rgb)));
    const TSize size = drawing_->Size();
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, size.Height); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, size.Width); ++x)
            drawing_->At(x, y) = pixel;
}

void TPick::WriteText(const TRect& r, std::u16string_view text, int fontHeight, TColor color)
{
    if (fontHeight != fontHeight_) {
        font_.reset(CreateFontW(-fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                Wide(LoupeFontName)));
        fontHeight_ = fontHeight;
    }
    HDC dc = drawing_->Dc();
    TSelectObject font(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(PaintColor(color)));
    RECT line = ToRECT(r);
    DrawTextW(dc, Wide(text.data()), static_cast<int>(text.size()), &line,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush(); // before the next loupe's bits are written
}

// The loupe stands wholly on the pointer's monitor: the popup there paints it.
void TPick::ShowLoupe(const TRect& bounds)
{
    TMonitorPopup* was = loupeOn_;
    HideLoupe();
    loupeOn_ = PopupAt({bounds.Left, bounds.Top});
    shownAt_ = bounds;
    loupeOn_->Invalidate(bounds);
    // Shown at once: the loupe follows each move, and a move need not wait for an idle queue.
    UpdateWindow(loupeOn_->Handle);
    if (was && was != loupeOn_)
        UpdateWindow(was->Handle);
}

void TPick::HideLoupe()
{
    if (loupeOn_)
        loupeOn_->Invalidate(shownAt_);
    loupeOn_ = nullptr;
}

void TPick::Paint(TMonitorPopup& popup, HDC dc, const RECT& update)
{
    const RECT& monitor = popup.Monitor();
    RECT loupe = ToRECT(shownAt_);
    OffsetRect(&loupe, -monitor.left, -monitor.top);
    const bool withLoupe = loupeOn_ == &popup;
    const int saved = SaveDC(dc);
    if (withLoupe)
        ExcludeClipRect(dc, loupe.left, loupe.top, loupe.right, loupe.bottom);
    copy_.Show(dc, update, {monitor.left + update.left, monitor.top + update.top});
    RestoreDC(dc, saved);
    RECT shown;
    if (!withLoupe || !IntersectRect(&shown, &loupe, &update))
        return;
    drawing_ = &popup.Loupe();
    GdiFlush();
    PaintLoupe();
    BitBlt(dc, loupe.left, loupe.top, loupe.right - loupe.left, loupe.bottom - loupe.top, drawing_->Dc(), 0, 0, SRCCOPY);
}

void TPick::Pressed(TMouseButton button, POINT at)
{
    const bool second = firstPress_ && startingClick_
        && static_cast<DWORD>(GetMessageTime()) - startingClick_->Time <= GetDoubleClickTime()
        && std::abs(at.x - startingClick_->At.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
        && std::abs(at.y - startingClick_->At.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    firstPress_ = false;
    // The pixel clicked, though a move may still be on its way.
    press_ = at;
    ButtonPressed(button, second);
    press_.reset();
}

// The key's own number is its virtual key; Win32 tells a repeat by itself.
void TPick::Key(UINT vk, bool down, bool repeat)
{
    const auto time = static_cast<DWORD>(GetMessageTime());
    if (down)
        KeyPressed(ToKey(vk), vk, time, repeat);
    else
        KeyReleased(vk, time, false, false);
}

} // namespace

void EndPickOver(HWND owner)
{
    if (auto* pick = static_cast<TPick*>(GetPropW(owner, PickProperty)))
        pick->EndNow();
}

TPickOutcome PickFromScreen(HWND owner, std::chrono::milliseconds idleLimit)
{
    try {
        // First: everything below is in the monitors' own pixels.
        TMonitorPixels monitorPixels;
        TScreenCopy copy;
        std::vector<RECT> monitors;
        EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
        if (monitors.empty() || !copy.Take(VirtualScreen()))
            return {TPickOutcome::TEnding::Refused, 0, PickUnreadableNote()};
        TPick pick(owner, idleLimit, copy, monitors);
        return pick.Run();
    } catch (...) {
        // Called from the dialog's hook: nothing may unwind through the system's frames.
        ShowUncaught();
        return {};
    }
}

} // namespace vcl::win32
