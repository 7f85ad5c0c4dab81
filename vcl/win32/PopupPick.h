// Taking a color from anywhere on the screen, for the system's color dialog:
// the pick that every platform runs (private/LoupePick.h), on Win32's screen,
// pointer and windows: the entry, and the pick's Win32 primitives over the
// screen's copy and its popups, with the modal loop that runs it.
#pragma once

#include "Win32Native.h" // its headers in the order that colorvalue.h and <windows.h> need
#include "LoupePopup.h"
#include "ScreenCopy.h"
#include "private/LoupePick.h"
#include "private/PickRules.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vcl::win32 {

// Runs a pick modally over the dialog `owner`, which is disabled meanwhile,
// and returns once it has ended and its ending key or button is released.
// The keyboard is then back in `owner`'s focused control, unless the user
// sent the keyboard to another program, which ends the pick as Cancelled. A
// pick that cannot read the screen does not begin: Refused, with the note why.
TPickOutcome PickFromScreen(HWND owner, std::chrono::milliseconds idleLimit = PickIdleLimit);

// Ends the pick that runs over `owner`, if one does, as Cancelled, before
// `owner`'s procedure handles a message that Windows gave it during the pick
// (sent from anywhere, or posted): `owner` is enabled and active when this
// returns, so that the message then acts as it would without a pick. The
// pick's windows go once `owner` has acted on it; if that ended `owner`, the
// keyboard stays where Windows then gave it.
void EndPickOver(HWND owner);

// The time and place of the click that started a pick.
struct TClick {
    DWORD Time;
    POINT At;
};

// One pick on Win32: the screen's copy, a popup over each monitor, and the
// primitives through which the common pick reads, moves, draws and shows.
class TPopupPick : public TLoupePick {
public:
    TPopupPick(HWND owner, std::chrono::milliseconds idleLimit, const TScreenCopy& copy, const std::vector<RECT>& monitors);
    ~TPopupPick() override;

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

} // namespace vcl::win32
