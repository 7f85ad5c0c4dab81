// A pick from the screen through a loupe beside the pointer, as every
// platform runs it. This class decides: what each act does, when the loupe
// follows the pointer and where it stands, which pixel is taken, how the
// loupe looks at any dpi, and how the pick ends and what the user is told.
// A platform supplies only the primitives below and feeds in its input.
#pragma once

#include "private/PickRules.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace vcl {

// The pixels around a point, row after row, as RGB (red in the lowest byte);
// BeyondScreen where the point's surroundings leave the screen.
inline constexpr colorvalue::TColor BeyondScreen = -1;
using TLoupeCells = std::array<colorvalue::TColor, LoupeSide * LoupeSide>;

class TLoupePick {
public:
    explicit TLoupePick(std::chrono::milliseconds idleLimit) : idleLimit_(idleLimit) {}
    virtual ~TLoupePick() = default;
    TLoupePick(const TLoupePick&) = delete;
    TLoupePick& operator=(const TLoupePick&) = delete;

    // The platform calls these. Begin once its input is taken: the loupe
    // shows where the pointer is and the idle limit starts.
    void Begin();
    void PointerMoved();
    // As TPickActs takes them: code is the key's own number, time the event's.
    void KeyPressed(TKey key, std::uint32_t code, std::uint64_t time, bool repeat, TShiftState shift = {});
    void KeyReleased(std::uint32_t code, std::uint64_t time, bool repeat, bool stillDown);
    void ButtonPressed(TMouseButton button, bool secondOfDoubleClick);
    void ButtonReleased(TMouseButton button);
    // The idle limit has passed since the last RestartIdle.
    void IdleOver();
    // Ended from outside (the dialog closing, another program activated):
    // nothing is taken and nothing said.
    void Cancel();
    // Draws the whole loupe, at its own origin, through FillRectangle and WriteText.
    void PaintLoupe();

    bool Over() const { return over_; }
    // The pixel under the pointer, as the loupe last read it.
    colorvalue::TColor Centre() const { return cells_[LoupeRadius * LoupeSide + LoupeRadius]; }
    // Where the loupe stands, in the coordinates of TPointer::Monitor.
    const TRect& LoupeBounds() const { return bounds_; }
    const TLoupeMetrics& Metrics() const { return metrics_; }

protected:
    // Where the pointer is now.
    struct TPointer {
        TPoint Pixel;  // the screen's own pixel under it, as ReadAround and MovePointer take it
        TPoint At;     // the pointer in the coordinates in which the loupe is placed
        TRect Monitor; // its monitor, in those coordinates
        int Dpi = TDesignScaling::DesignDpi; // the loupe's there
    };

    // The primitives, each platform's own.
    virtual TPointer PointerNow() = 0;
    virtual void ReadAround(TPoint pixel, TLoupeCells& cells) = 0;
    virtual void MovePointer(TPoint pixel) = 0;
    virtual void RestartIdle(std::chrono::milliseconds limit) = 0;
    // Lets go of the pointer and the keyboard and stops the idle limit.
    virtual void ReleaseInput() = 0;
    // Fill and text, in the loupe's own pixels; a color may be a system color.
    virtual void FillRectangle(const TRect& r, colorvalue::TColor color) = 0;
    // One line, centred in r, in LoupeFontName at fontHeight pixels.
    virtual void WriteText(const TRect& r, std::u16string_view text, int fontHeight, colorvalue::TColor color) = 0;
    virtual void ShowLoupe(const TRect& bounds) = 0;
    virtual void HideLoupe() = 0;
    // Once, last: the platform may destroy the pick from here on.
    virtual void Ended(const TPickOutcome& outcome) = 0;

private:
    void Follow();
    void Follow(const TPointer& now);
    void Respond(TPickActs::Response response, TKey key = TKey::Other);
    void End(TPickOutcome outcome);
    void PaintCell(const TRect& cell, colorvalue::TColor pixel);

    std::chrono::milliseconds idleLimit_;
    TPickActs acts_;
    TPointer pointer_;
    bool followed_ = false;
    TLoupeCells cells_{};
    TLoupeMetrics metrics_;
    TRect bounds_;
    TPickOutcome result_; // what the act that ends the pick takes, once it has begun
    bool over_ = false;
};

} // namespace vcl
