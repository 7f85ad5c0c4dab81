// Before <windows.h>, whose macros RGB and GetRValue... would rewrite colorvalue's functions.
#include "colorvalue.h"

#include "Native.h"
#include "ScreenPick.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vcl::win32 {

namespace {

constexpr int Side = 2 * LoupeRadius + 1;
constexpr wchar_t PopupClass[] = L"DoverarScreenPick";
constexpr UINT_PTR IdleTimer = 1;
// Where the loupe shows pixels beyond the screen.
constexpr std::uint32_t Beyond = 0x808080;

// A function of user32 that older Windows lack; null there.
template <class Function>
Function FromUser32(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The thread aware of each monitor's dpi while it lives (Windows 10 1607 on;
// mingw's headers for the Windows 7 API lack the type). The program is aware
// of the system dpi only: on a monitor of another dpi, Windows would scale its
// coordinates and its reading of the screen, and a pixel would no longer be
// the monitor's own.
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
UINT DpiOf(HWND window)
{
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    if (const auto get = FromUser32<TGetDpiForWindow>("GetDpiForWindow"))
        if (const UINT dpi = get(window))
            return dpi;
    TScreenDC screen;
    return static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
}

struct TDcDeleter {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};

// 32-bit pixels (0x00RRGGBB), row after row from the top, in a memory DC.
class TPixels {
public:
    TPixels(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dc_ || !bitmap_ || !bits)
            throw std::runtime_error("Kein Speicher für das Bild des Bildschirms");
        bits_ = static_cast<std::uint32_t*>(bits);
        old_ = SelectObject(dc_.get(), bitmap_.get());
    }
    ~TPixels() { SelectObject(dc_.get(), old_); }
    TPixels(const TPixels&) = delete;
    TPixels& operator=(const TPixels&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    HDC Dc() const { return dc_.get(); }
    // GDI's drawing must be done (GdiFlush) before the bits are touched.
    std::uint32_t& At(int x, int y) { return bits_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    std::uint32_t At(int x, int y) const { return bits_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    void Fill(int left, int top, int right, int bottom, std::uint32_t pixel)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                At(x, y) = pixel;
    }

private:
    int width_, height_;
    std::unique_ptr<std::remove_pointer_t<HDC>, TDcDeleter> dc_;
    TGdiObject<HBITMAP> bitmap_;
    std::uint32_t* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

std::uint32_t PixelOf(COLORREF c)
{
    return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

COLORREF ColorOf(std::uint32_t pixel)
{
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

// The screen as it was when the pick began. The popups that carry the pick
// cover every monitor, so they show this copy, with the loupe drawn on it;
// and the pixels are read from it, so the loupe never shows in what it reads.
class TScreenCopy {
public:
    explicit TScreenCopy(const RECT& screen)
        : origin_{screen.left, screen.top}, pixels_(screen.right - screen.left, screen.bottom - screen.top)
    {
        TScreenDC dc;
        BitBlt(pixels_.Dc(), 0, 0, pixels_.Width(), pixels_.Height(), dc, origin_.x, origin_.y, SRCCOPY | CAPTUREBLT);
        GdiFlush();
    }

    std::uint32_t At(int x, int y) const
    {
        x -= origin_.x;
        y -= origin_.y;
        return x < 0 || y < 0 || x >= pixels_.Width() || y >= pixels_.Height() ? Beyond : pixels_.At(x, y);
    }

    // Shows the copy's part at the screen point from in the rectangle to of dc.
    void Show(HDC dc, const RECT& to, POINT from) const
    {
        BitBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, pixels_.Dc(), from.x - origin_.x,
               from.y - origin_.y, SRCCOPY);
    }

private:
    POINT origin_;
    TPixels pixels_;
};

TRect ToTRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
RECT ToRECT(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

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

bool IsInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        || (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

class TPick;

// The popup over one monitor: shows the screen's copy there and, while the
// pointer is on that monitor, the loupe; hands every act to the pick.
class TMonitorPopup : public TWindowClass<TMonitorPopup, TMonitorPopup> {
public:
    TMonitorPopup(TPick& pick, const RECT& monitor);
    ~TMonitorPopup()
    {
        if (Handle)
            DestroyWindow(Handle);
    }
    TMonitorPopup(const TMonitorPopup&) = delete;
    TMonitorPopup& operator=(const TMonitorPopup&) = delete;

    HWND Window() const { return Handle; }
    const RECT& Monitor() const { return monitor_; }
    bool Contains(POINT p) const { return PtInRect(&monitor_, p) != FALSE; }
    TSize LoupeSize() const { return {loupe_->Width(), loupe_->Height()}; }
    // Repaints what lies under a rectangle of the screen.
    void Invalidate(const RECT& screen);
    // Draws the loupe for the pointer at a screen point into dc at a rectangle of the popup.
    void DrawLoupe(HDC dc, const RECT& at, const TScreenCopy& copy, POINT pointer);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND Handle = nullptr;

private:
    void OnPaint(HWND hwnd);
    BOOL OnEraseBkgnd(HWND, HDC) { return TRUE; } // the copy covers it all
    void OnMouseMove(HWND hwnd, int x, int y, UINT keyFlags);
    void OnKey(HWND hwnd, UINT vk, BOOL down, int repeat, UINT flags);
    void OnTimer(HWND hwnd, UINT id);
    void OnClose(HWND hwnd);
    POINT OnScreen(LPARAM lParam) const { return {monitor_.left + GET_X_LPARAM(lParam), monitor_.top + GET_Y_LPARAM(lParam)}; }

    TPick& pick_;
    RECT monitor_;
    int zoom_ = LoupeZoom;
    int caption_ = LoupeCaptionHeight;
    TGdiObject<HFONT> font_;
    std::optional<TPixels> loupe_; // drawn here, then shown at once
};

// The window class of the popups, registered while a pick runs.
class TPopupClass {
public:
    TPopupClass()
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = TMonitorPopup::Proc;
        windowClass.hInstance = Instance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_CROSS);
        windowClass.lpszClassName = PopupClass;
        registered_ = RegisterClassExW(&windowClass) != 0;
        if (!registered_ && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            throw std::runtime_error("Die Fensterklasse der Farbauswahl konnte nicht angelegt werden");
    }
    ~TPopupClass()
    {
        if (registered_)
            UnregisterClassW(PopupClass, Instance());
    }
    TPopupClass(const TPopupClass&) = delete;
    TPopupClass& operator=(const TPopupClass&) = delete;

private:
    bool registered_ = false;
};

// One pick: the screen's copy, the popups over it, and what the user does,
// decided by the rules of every platform (TPickActs).
class TPick {
public:
    TPick(HWND owner, std::chrono::milliseconds idleLimit);
    ~TPick();
    TPick(const TPick&) = delete;
    TPick& operator=(const TPick&) = delete;

    TPickOutcome Run();

    void Paint(TMonitorPopup& popup, HDC dc, const RECT& update);
    void Moved(POINT to);
    void Pressed(TMouseButton button, POINT at);
    void Released(TMouseButton button);
    void KeyDown(WPARAM key, bool repeat);
    void KeyUp(WPARAM key);
    void IdleOver();
    void Close();

private:
    void Follow();
    void Respond(TPickActs::Response response);
    void StillHere();
    bool IsOurs(HWND window) const;

    HWND owner_;
    HWND ownerFocus_;
    std::chrono::milliseconds idleLimit_;
    TMonitorPixels monitorPixels_; // first: everything below is in the monitors' own pixels
    std::optional<TClick> startingClick_;
    bool firstPress_ = true;
    TScreenCopy copy_;
    TPopupClass popupClass_;
    std::vector<std::unique_ptr<TMonitorPopup>> popups_;
    TPickActs acts_;
    POINT pointer_{};
    TMonitorPopup* loupeOn_ = nullptr;
    RECT loupe_{}; // on the screen
    TPickOutcome outcome_;
    bool over_ = false;
};

TMonitorPopup::TMonitorPopup(TPick& pick, const RECT& monitor)
    : pick_(pick), monitor_(monitor)
{
    // Owned by no window: the window manager under Wine would hand the
    // keyboard, when the pick ends, to the top of the owners' chain, the
    // disabled main window, rather than back to the dialog. A tool window
    // has no taskbar button.
    Handle = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, PopupClass, L"Farbe vom Bildschirm", WS_POPUP,
                              monitor.left, monitor.top, monitor.right - monitor.left, monitor.bottom - monitor.top,
                              nullptr, nullptr, Instance(), this);
    if (!Handle)
        throw std::runtime_error("Das Fenster der Farbauswahl konnte nicht erzeugt werden");
    // The loupe is as large to the eye on every monitor.
    const int dpi = static_cast<int>(DpiOf(Handle));
    zoom_ = MulDiv(LoupeZoom, dpi, TDesignScaling::DesignDpi);
    caption_ = MulDiv(LoupeCaptionHeight, dpi, TDesignScaling::DesignDpi);
    try {
        loupe_.emplace(Side * zoom_ + 2, Side * zoom_ + 2 + caption_);
    } catch (...) {
        DestroyWindow(Handle); // no destructor runs for an object whose constructor threw
        throw;
    }
    font_ = CreateDesignFont("Tahoma", -MulDiv(11, dpi, TDesignScaling::DesignDpi));
}

LRESULT TMonitorPopup::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(Handle, WM_PAINT, OnPaint);
        HANDLE_MSG(Handle, WM_ERASEBKGND, OnEraseBkgnd);
        HANDLE_MSG(Handle, WM_MOUSEMOVE, OnMouseMove);
        // The keys are the pick's, Alt's included: no menu, no Alt+F4.
        HANDLE_MSG(Handle, WM_KEYDOWN, OnKey);
        HANDLE_MSG(Handle, WM_KEYUP, OnKey);
        HANDLE_MSG(Handle, WM_SYSKEYDOWN, OnKey);
        HANDLE_MSG(Handle, WM_SYSKEYUP, OnKey);
        HANDLE_MSG(Handle, WM_TIMER, OnTimer);
        HANDLE_MSG(Handle, WM_CLOSE, OnClose);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        pick_.Pressed(ToMouseButton(message), OnScreen(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
        pick_.Released(ToMouseButton(message));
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

void TMonitorPopup::OnMouseMove(HWND, int x, int y, UINT)
{
    pick_.Moved({monitor_.left + x, monitor_.top + y});
}

void TMonitorPopup::OnKey(HWND, UINT vk, BOOL down, int, UINT flags)
{
    if (down)
        pick_.KeyDown(vk, (flags & KF_REPEAT) != 0);
    else
        pick_.KeyUp(vk);
}

void TMonitorPopup::OnTimer(HWND, UINT id)
{
    if (id == IdleTimer)
        pick_.IdleOver();
}

void TMonitorPopup::OnClose(HWND) { pick_.Close(); }

void TMonitorPopup::Invalidate(const RECT& screen)
{
    RECT r = screen;
    OffsetRect(&r, -monitor_.left, -monitor_.top);
    InvalidateRect(Handle, &r, FALSE);
}

void TMonitorPopup::DrawLoupe(HDC dc, const RECT& at, const TScreenCopy& copy, POINT pointer)
{
    const TLoupeFace face = LoupeFace(zoom_, caption_);
    const std::uint32_t back = PixelOf(GetSysColor(COLOR_INFOBK));
    const std::uint32_t text = PixelOf(GetSysColor(COLOR_INFOTEXT));
    const auto fill = [this](const TRect& r, std::uint32_t pixel) { loupe_->Fill(r.Left, r.Top, r.Right, r.Bottom, pixel); };
    GdiFlush();
    fill({0, 0, loupe_->Width(), loupe_->Height()}, text);
    fill({1, face.Caption.Top, loupe_->Width() - 1, loupe_->Height() - 1}, back);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const int left = face.Cells.Left + x * zoom_, top = face.Cells.Top + y * zoom_;
            fill({left, top, left + zoom_, top + zoom_}, copy.At(pointer.x - LoupeRadius + x, pointer.y - LoupeRadius + y));
        }
    const auto ring = [&](int out, std::uint32_t pixel) {
        const TRect& c = face.Centre;
        fill({c.Left - out, c.Top - out, c.Right + out, c.Top - out + 1}, pixel);
        fill({c.Left - out, c.Bottom + out - 1, c.Right + out, c.Bottom + out}, pixel);
        fill({c.Left - out, c.Top - out, c.Left - out + 1, c.Bottom + out}, pixel);
        fill({c.Right + out - 1, c.Top - out, c.Right + out, c.Bottom + out}, pixel);
    };
    ring(2, 0x000000);
    ring(1, 0xFFFFFF);

    const String caption = LoupeCaption(static_cast<TColor>(ColorOf(copy.At(pointer.x, pointer.y))));
    RECT line = ToRECT(face.Caption);
    {
        TSelectObject font(loupe_->Dc(), font_.get());
        SetBkMode(loupe_->Dc(), TRANSPARENT);
        SetTextColor(loupe_->Dc(), GetSysColor(COLOR_INFOTEXT));
        DrawTextW(loupe_->Dc(), Wide(caption), static_cast<int>(caption.size()), &line,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    BitBlt(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, loupe_->Dc(), 0, 0, SRCCOPY);
}

TPick::TPick(HWND owner, std::chrono::milliseconds idleLimit)
    : owner_(owner),
      ownerFocus_(GetFocus()),
      idleLimit_(idleLimit),
      startingClick_(StartingClick(ownerFocus_)),
      copy_(VirtualScreen())
{
    std::vector<RECT> monitors;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    // Wine cuts a popup over the whole virtual screen down to one monitor:
    // one popup a monitor.
    for (const RECT& monitor : monitors)
        popups_.push_back(std::make_unique<TMonitorPopup>(*this, monitor));
    if (popups_.empty())
        throw std::runtime_error("Kein Bildschirm");
}

TPick::~TPick()
{
    // The keyboard back to the dialog's control, so that Enter confirms it.
    // The dialog is made the foreground window while the popups are still
    // there: once the window with the keyboard has gone, Windows would
    // activate the dialog by itself, but under Wine the window manager may
    // have given the X keyboard focus elsewhere by then.
    const bool toOwner = owner_ && IsWindow(owner_);
    if (toOwner)
        SetForegroundWindow(owner_);
    popups_.clear();
    if (toOwner) {
        SetActiveWindow(owner_);
        if (ownerFocus_ && IsWindow(ownerFocus_) && (ownerFocus_ == owner_ || IsChild(owner_, ownerFocus_)))
            SetFocus(ownerFocus_);
    }
}

bool TPick::IsOurs(HWND window) const
{
    for (const auto& popup : popups_)
        if (popup->Window() == window)
            return true;
    return false;
}

TPickOutcome TPick::Run()
{
    GetCursorPos(&pointer_);
    Follow();
    TMonitorPopup* focused = loupeOn_;
    for (const auto& popup : popups_)
        if (popup.get() != focused)
            ShowWindow(popup->Window(), SW_SHOWNA);
    ShowWindow(focused->Window(), SW_SHOW);
    SetForegroundWindow(focused->Window());
    SetFocus(focused->Window());
    for (const auto& popup : popups_)
        UpdateWindow(popup->Window());
    StillHere();

    MSG message;
    while (!over_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            // The program is ending: the loop above ours must see it too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return {};
        }
        // While a pick runs, the keys and the mouse are its alone.
        if (IsInput(message.message) && !IsOurs(message.hwnd))
            continue;
        DispatchMessageW(&message);
    }
    return outcome_;
}

void TPick::StillHere() { SetTimer(popups_.front()->Window(), IdleTimer, static_cast<UINT>(idleLimit_.count()), nullptr); }

// The loupe moves to the pointer, on the pointer's monitor; in a gap between
// monitors it stays on the last.
void TPick::Follow()
{
    TMonitorPopup* on = loupeOn_ ? loupeOn_ : popups_.front().get();
    for (const auto& popup : popups_)
        if (popup->Contains(pointer_))
            on = popup.get();
    const RECT next = ToRECT(LoupeBounds(ToTRect(on->Monitor()), pointer_.x, pointer_.y, on->LoupeSize()));
    TMonitorPopup* was = loupeOn_;
    if (was)
        was->Invalidate(loupe_);
    loupeOn_ = on;
    loupe_ = next;
    on->Invalidate(loupe_);
    UpdateWindow(on->Window());
    if (was && was != on)
        UpdateWindow(was->Window());
}

void TPick::Paint(TMonitorPopup& popup, HDC dc, const RECT& update)
{
    const RECT& monitor = popup.Monitor();
    RECT loupe = loupe_;
    OffsetRect(&loupe, -monitor.left, -monitor.top);
    const bool withLoupe = loupeOn_ == &popup;
    const int saved = SaveDC(dc);
    if (withLoupe)
        ExcludeClipRect(dc, loupe.left, loupe.top, loupe.right, loupe.bottom);
    copy_.Show(dc, update, {monitor.left + update.left, monitor.top + update.top});
    RestoreDC(dc, saved);
    RECT shown;
    if (withLoupe && IntersectRect(&shown, &loupe, &update))
        popup.DrawLoupe(dc, loupe, copy_, pointer_);
}

void TPick::Moved(POINT to)
{
    if (to.x == pointer_.x && to.y == pointer_.y)
        return; // Windows repeats a move when a window appears under the pointer
    StillHere();
    // Once the act that ends the pick has begun, the loupe shows what it takes.
    if (!acts_.Open())
        return;
    pointer_ = to;
    Follow();
}

void TPick::Pressed(TMouseButton button, POINT at)
{
    StillHere();
    const bool second = firstPress_ && startingClick_
        && static_cast<DWORD>(GetMessageTime()) - startingClick_->Time <= GetDoubleClickTime()
        && std::abs(at.x - startingClick_->At.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
        && std::abs(at.y - startingClick_->At.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    firstPress_ = false;
    const auto response = acts_.ButtonPressed(button, second);
    if (response == TPickActs::Response::Begin)
        pointer_ = at; // the pixel clicked, though a move may still be on its way
    Respond(response);
}

void TPick::Released(TMouseButton button)
{
    StillHere();
    Respond(acts_.ButtonReleased(button));
}

// The key's own number is its virtual key; Win32 tells a repeat by itself.
void TPick::KeyDown(WPARAM key, bool repeat)
{
    StillHere();
    const TKey k = ToKey(key);
    const auto response =
        acts_.KeyPressed(k, static_cast<std::uint32_t>(key), static_cast<DWORD>(GetMessageTime()), repeat);
    if (response != TPickActs::Response::Move && response != TPickActs::Response::Begin)
        return;
    // Where the pointer is now: a move may still be on its way.
    GetCursorPos(&pointer_);
    if (response == TPickActs::Response::Move) {
        const TPixelStep step = ArrowStep(k);
        SetCursorPos(pointer_.x + step.dx, pointer_.y + step.dy);
        GetCursorPos(&pointer_);
        Follow();
        return;
    }
    Respond(response);
}

void TPick::KeyUp(WPARAM key)
{
    StillHere();
    Respond(acts_.KeyReleased(static_cast<std::uint32_t>(key), static_cast<DWORD>(GetMessageTime()), false, false));
}

void TPick::Respond(TPickActs::Response response)
{
    switch (response) {
    case TPickActs::Response::Begin:
        Follow();
        outcome_ = acts_.Takes() ? TPickOutcome{TPickOutcome::End::Taken, ColorOf(copy_.At(pointer_.x, pointer_.y))}
                                 : TPickOutcome{TPickOutcome::End::Cancelled, 0};
        return;
    case TPickActs::Response::End:
        over_ = true;
        return;
    default:
        return;
    }
}

void TPick::IdleOver()
{
    outcome_ = {TPickOutcome::End::TimedOut, 0};
    over_ = true;
}

// Closed from outside (the window manager, the task list): nothing taken.
void TPick::Close()
{
    outcome_ = {};
    over_ = true;
}

} // namespace

TPickOutcome PickFromScreen(HWND owner, std::chrono::milliseconds idleLimit)
{
    try {
        TPick pick(owner, idleLimit);
        return pick.Run();
    } catch (...) {
        // Called from the dialog's hook: nothing may unwind through the system's frames.
        ShowUncaught();
        return {};
    }
}

} // namespace vcl::win32
