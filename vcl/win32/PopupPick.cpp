// Before <windows.h>, whose macros RGB and GetRValue... would rewrite colorvalue's functions.
#include "colorvalue.h"

#include "PopupPick.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vcl::win32 {

namespace {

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

} // namespace

TPopupPick::TPopupPick(HWND owner, std::chrono::milliseconds idleLimit, const TScreenCopy& copy, const std::vector<RECT>& monitors)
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

TPopupPick::~TPopupPick()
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
void TPopupPick::GiveBack()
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
void TPopupPick::EndNow()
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

bool TPopupPick::IsOurs(HWND window) const
{
    for (const auto& popup : popups_)
        if (popup->Handle == window)
            return true;
    return false;
}

TPickOutcome TPopupPick::Run()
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

void TPopupPick::Deactivated(HWND other)
{
    if (Over() || IsOurs(other))
        return;
    elsewhere_ = true;
    Cancel();
}

TMonitorPopup* TPopupPick::PopupAt(POINT p) const
{
    for (const auto& popup : popups_)
        if (PtInRect(&popup->Monitor(), p))
            return popup.get();
    return nullptr;
}

bool TPopupPick::OnScreen(POINT p) const { return PopupAt(p) != nullptr; }

// The monitors' own pixels: the thread is aware of each monitor's dpi. In a
// gap between monitors the loupe stays on the last.
TLoupePick::TPointer TPopupPick::PointerNow()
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
void TPopupPick::ReadAround(TPoint pixel, TLoupeCells& cells)
{
    const POINT from{pixel.X - LoupeRadius, pixel.Y - LoupeRadius};
    const RECT to{0, 0, LoupeSide, LoupeSide};
    copy_.Show(cells_.Dc(), to, from);
    GdiFlush();
    for (int y = 0; y < LoupeSide; ++y)
        for (int x = 0; x < LoupeSide; ++x)
            cells[std::size_t(y * LoupeSide + x)] =
                OnScreen({from.x + x, from.y + y}) ? SwapRedBlue(cells_.At(x, y)) : BeyondScreen;
}

void TPopupPick::RestartIdle(std::chrono::milliseconds limit)
{
    SetTimer(popups_.front()->Handle, IdleTimer, static_cast<UINT>(limit.count()), nullptr);
}

void TPopupPick::FillRectangle(const TRect& r, TColor color)
{
    const TColor rgb = PaintColor(color);
    const std::uint32_t pixel = static_cast<std::uint32_t>(SwapRedBlue(static_cast<std::uint32_t>(rgb)));
    const TSize size = drawing_->Size();
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, size.Height); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, size.Width); ++x)
            drawing_->At(x, y) = pixel;
}

void TPopupPick::WriteText(const TRect& r, std::u16string_view text, int fontHeight, TColor color)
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
void TPopupPick::ShowLoupe(const TRect& bounds)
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

void TPopupPick::HideLoupe()
{
    if (loupeOn_)
        loupeOn_->Invalidate(shownAt_);
    loupeOn_ = nullptr;
}

void TPopupPick::Paint(TMonitorPopup& popup, HDC dc, const RECT& update)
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

void TPopupPick::Pressed(TMouseButton button, POINT at)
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
void TPopupPick::Key(UINT vk, bool down, bool repeat)
{
    const auto time = static_cast<DWORD>(GetMessageTime());
    if (down)
        KeyPressed(ToKey(vk), vk, time, repeat, ShiftStateNow(false));
    else
        KeyReleased(vk, time, false, false);
}

void EndPickOver(HWND owner)
{
    if (auto* pick = static_cast<TPopupPick*>(GetPropW(owner, PickProperty)))
        pick->EndNow();
}

TPickOutcome PickFromScreen(HWND owner, std::chrono::milliseconds idleLimit)
{
    try {
        // First: everything below is in the monitors' own pixels.
        TDpiAwareScope dpiAware;
        TScreenCopy copy;
        const std::vector<RECT> monitors = Monitors();
        if (monitors.empty() || !copy.Take(VirtualScreen()))
            return {TPickOutcome::TEnding::Refused, 0, PickUnreadableNote()};
        TPopupPick pick(owner, idleLimit, copy, monitors);
        return pick.Run();
    } catch (...) {
        // Called from the dialog's hook: nothing may unwind through the system's frames.
        ShowUncaught();
        return {};
    }
}

} // namespace vcl::win32
