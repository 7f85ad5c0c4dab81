#include "private/LoupePick.h"

namespace vcl {

using colorvalue::TColor;

void TLoupePick::Begin()
{
    Follow();
    RestartIdle(idleLimit_);
}

// The loupe moves to the pointer: its pixels read again, at the dpi of the
// pointer's monitor, beside it there.
void TLoupePick::Follow() { Follow(PointerNow()); }

void TLoupePick::Follow(const TPointer& now)
{
    pointer_ = now;
    followed_ = true;
    ReadAround(pointer_.Pixel, cells_);
    metrics_ = LoupeMetricsAt(pointer_.Dpi);
    bounds_ = vcl::LoupeBounds(pointer_.Monitor, pointer_.At.X, pointer_.At.Y, metrics_.Size);
    ShowLoupe(bounds_);
}

void TLoupePick::PointerMoved()
{
    if (over_)
        return;
    const TPointer now = PointerNow();
    // Windows repeats a move when a window appears under the pointer: no act.
    if (followed_ && now.Pixel == pointer_.Pixel && now.At == pointer_.At)
        return;
    RestartIdle(idleLimit_);
    // Once the act that ends the pick has begun, the loupe shows what it takes.
    if (acts_.Open())
        Follow(now);
}

void TLoupePick::KeyPressed(TKey key, std::uint32_t code, std::uint64_t time, bool repeat, TShiftState shift)
{
    if (over_)
        return;
    RestartIdle(idleLimit_);
    Respond(acts_.KeyPressed(key, code, time, repeat, shift), key);
}

void TLoupePick::KeyReleased(std::uint32_t code, std::uint64_t time, bool repeat, bool stillDown)
{
    if (over_)
        return;
    RestartIdle(idleLimit_);
    Respond(acts_.KeyReleased(code, time, repeat, stillDown));
}

void TLoupePick::ButtonPressed(TMouseButton button, bool secondOfDoubleClick)
{
    if (over_)
        return;
    RestartIdle(idleLimit_);
    Respond(acts_.ButtonPressed(button, secondOfDoubleClick));
}

void TLoupePick::ButtonReleased(TMouseButton button)
{
    if (over_)
        return;
    RestartIdle(idleLimit_);
    Respond(acts_.ButtonReleased(button));
}

void TLoupePick::Respond(TPickActs::Response response, TKey key)
{
    switch (response) {
    case TPickActs::Response::Move: {
        const TPixelStep step = ArrowStep(key);
        const TPoint from = PointerNow().Pixel;
        MovePointer({from.X + step.dx, from.Y + step.dy});
        Follow();
        return;
    }
    case TPickActs::Response::Begin:
        // The pixel under the pointer now, though a move may still be on its way.
        Follow();
        result_ = acts_.Takes() ? TPickOutcome{TPickOutcome::TEnding::Taken, Centre(), {}} : TPickOutcome{};
        return;
    case TPickActs::Response::End:
        return End(acts_.Takes() ? result_ : TPickOutcome{});
    case TPickActs::Response::None:
        return;
    }
}

void TLoupePick::IdleOver()
{
    if (!over_)
        End({TPickOutcome::TEnding::TimedOut, 0, PickTimedOutNote(idleLimit_)});
}

void TLoupePick::Cancel()
{
    if (!over_)
        End({});
}

void TLoupePick::End(TPickOutcome outcome)
{
    over_ = true;
    ReleaseInput();
    HideLoupe();
    Ended(outcome);
}

void TLoupePick::PaintLoupe()
{
    const TLoupeFace face = LoupeFace(metrics_);
    const int ring = metrics_.Ring;
    const auto frame = [this](const TRect& r, int width, TColor color) {
        FillRectangle({r.Left, r.Top, r.Right, r.Top + width}, color);
        FillRectangle({r.Left, r.Bottom - width, r.Right, r.Bottom}, color);
        FillRectangle({r.Left, r.Top + width, r.Left + width, r.Bottom - width}, color);
        FillRectangle({r.Right - width, r.Top + width, r.Right, r.Bottom - width}, color);
    };
    frame({0, 0, metrics_.Size.Width, metrics_.Size.Height}, ring, colorvalue::clInfoText);
    FillRectangle(face.Caption, colorvalue::clInfoBk);
    for (int y = 0; y < LoupeSide; ++y)
        for (int x = 0; x < LoupeSide; ++x) {
            const int left = face.Cells.Left + x * metrics_.Zoom, top = face.Cells.Top + y * metrics_.Zoom;
            PaintCell({left, top, left + metrics_.Zoom, top + metrics_.Zoom}, cells_[y * LoupeSide + x]);
        }
    // White next to the centre cell, black around that: seen on any color.
    const TRect& c = face.Centre;
    frame({c.Left - ring, c.Top - ring, c.Right + ring, c.Bottom + ring}, ring, colorvalue::clWhite);
    frame({c.Left - 2 * ring, c.Top - 2 * ring, c.Right + 2 * ring, c.Bottom + 2 * ring}, ring, colorvalue::clBlack);
    if (Centre() != BeyondScreen)
        WriteText(face.Caption, LoupeCaption(Centre()), metrics_.FontHeight, colorvalue::clInfoText);
}

// Beyond the screen a cell is hatched, unlike any pixel: a diagonal in the
// text color on the background, lines that run on across such cells.
void TLoupePick::PaintCell(const TRect& cell, TColor pixel)
{
    if (pixel != BeyondScreen)
        return FillRectangle(cell, pixel);
    FillRectangle(cell, colorvalue::clInfoBk);
    for (int i = 0; i < cell.Width(); ++i)
        FillRectangle({cell.Left + i, cell.Top + i, cell.Left + i + 1, cell.Top + i + 1}, colorvalue::clInfoText);
}

} // namespace vcl
