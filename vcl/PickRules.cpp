/*
 * Holds the rules of the loupe pick without a platform call: arrow steps, the loupe's measures and
 * place, the notes to the user, and what presses and releases mean. LoupeFace and LoupeBounds lay
 * out the sizes that LoupeMetricsAt works out. TPickActs goes from Open through Ending to Over: a
 * press chooses the ending, and the release of the same key or button completes it; Alt+F4 goes
 * straight to Over. TLoupePick reads the color at the press and ends at the release.
 */
#include "private/PickRules.h"

#include "Graphics.h"
#include "webcolor.h"

#include <algorithm>

namespace vcl {

namespace {

// Far enough from the pointer that the pixels read never include the loupe.
constexpr int LoupeOffset = 24;

// The loupe's left (or top) edge on one axis.
int LoupeEdge(int pointer, int size, int first, int last)
{
    // Right of or below the pointer first, else on its other side. With the pointer at 1900, size
    // 200 and last 1920, 1924 + 200 is too far, so the loupe starts at 1900 - 24 - 200 = 1676.
    int at = pointer + LoupeOffset;
    if (at + size > last)
        at = pointer - LoupeOffset - size;
    // A monitor narrower than the loupe and its offsets on both sides.
    return std::clamp(at, first, std::max(first, last - size));
}

int Scaled(int size, int dpi) { return MulDiv(size, dpi, TDesignScaling::DesignDpi); }

} // namespace

TPixelStep ArrowStep(TKey key)
{
    switch (key) {
    case TKey::Left:
        return {-1, 0};
    case TKey::Right:
        return {1, 0};
    case TKey::Up:
        return {0, -1};
    case TKey::Down:
        return {0, 1};
    default:
        // An empty step, by which KeyPressed tells that the key is no arrow.
        return {};
    }
}

TLoupeMetrics LoupeMetricsAt(int dpi)
{
    TLoupeMetrics m;
    // At twice the design dpi, Zoom is 2 * LoupeZoom and Ring 2; half of LoupeZoom added before
    // the division rounds Ring to nearest.
    m.Zoom = std::max(1, Scaled(LoupeZoom, dpi));
    // The rings and the frame grow with the cells, one pixel for each 9.
    m.Ring = std::max(1, (m.Zoom + LoupeZoom / 2) / LoupeZoom);
    m.CaptionHeight = Scaled(LoupeCaptionHeight, dpi);
    m.FontHeight = Scaled(LoupeFontHeight, dpi);
    const int side = LoupeSide * m.Zoom + 2 * m.Ring;
    m.Size = {side, side + m.CaptionHeight};
    return m;
}

TLoupeFace LoupeFace(const TLoupeMetrics& m)
{
    // From the top: ring, cells, caption, ring, which adds up to the height in LoupeMetricsAt.
    const int magnified = LoupeSide * m.Zoom;
    const int frame = m.Ring;
    const int centre = frame + LoupeRadius * m.Zoom;
    return {{frame, frame, frame + magnified, frame + magnified},
            {centre, centre, centre + m.Zoom, centre + m.Zoom},
            {frame, frame + magnified, frame + magnified, frame + magnified + m.CaptionHeight}};
}

std::u16string LoupeCaption(colorvalue::TColor value)
{
    return colorvalue::ColorToWebHex(value) + u"  " + colorvalue::IntToStr(value);
}

std::u16string PickRefusedNote(THeldInput held)
{
    return std::u16string(u"Vom Bildschirm geht gerade nicht: Ein anderes Programm hält ")
        + (held == THeldInput::Pointer ? u"die Maus" : u"die Tastatur") + u". Bitte später noch einmal versuchen.";
}

std::u16string PickUnreadableNote()
{
    return u"Vom Bildschirm geht gerade nicht: Der Bildschirm lässt sich nicht lesen, etwa weil er gesperrt ist. "
           u"Bitte später noch einmal versuchen.";
}

std::u16string PickTimedOutNote(std::chrono::milliseconds idleLimit)
{
    // Rounded up, so 1500 ms reads as 2, and a positive limit under a second never as 0.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(idleLimit).count();
    return u"Vom Bildschirm ist nach " + colorvalue::IntToStr(static_cast<colorvalue::TColor>(seconds))
        + (seconds == 1 ? u" Sekunde" : u" Sekunden") + u" ohne Eingabe beendet worden.";
}

std::u16string PickerSilentNote() { return u"Das Desktop-Portal hat keine Farbe geliefert."; }

std::u16string PickUnavailableNote(TPickUnavailable why)
{
    switch (why) {
    case TPickUnavailable::NoX11NorSessionBus:
        return u"Nicht verfügbar: Farben vom Bildschirm liest Doverar unter X11 selbst und sonst über das "
               u"Desktop-Portal, doch diese Sitzung hat weder X11 noch einen D-Bus-Sitzungsbus.";
    case TPickUnavailable::NoSessionBus:
        return u"Nicht verfügbar: Die Sitzung hat keinen D-Bus-Sitzungsbus, über den das Desktop-Portal eine "
               u"Farbe vom Bildschirm liefern könnte.";
    case TPickUnavailable::PortalWithoutPick:
        return u"Nicht verfügbar: Das Desktop-Portal dieser Sitzung bietet keine Farbauswahl vom Bildschirm.";
    case TPickUnavailable::NoEyeDropper:
        return u"Nicht verfügbar: Dieser Browser kann keine Farbe vom Bildschirm aufnehmen (er kennt kein "
               u"EyeDropper).";
    }
    return {};
}

TRect LoupeBounds(const TRect& monitor, int x, int y, TSize loupe)
{
    const int left = LoupeEdge(x, loupe.Width, monitor.Left, monitor.Right);
    const int top = LoupeEdge(y, loupe.Height, monitor.Top, monitor.Bottom);
    return {left, top, left + loupe.Width, top + loupe.Height};
}

TPickActs::Response TPickActs::KeyPressed(TKey key, std::uint32_t code, std::uint64_t time, bool repeat,
                                          TShiftState shift)
{
    // Tested before the state is, so it also ends a pick whose Enter is still down; takes_ goes
    // false, and TLoupePick drops the color it had stored.
    if (key == TKey::F4 && shift.Alt && state_ != State::Over) {
        state_ = State::Over;
        takes_ = false;
        return Response::End;
    }
    // Once an ending has begun, arrows no longer move the pointer off the pixel already read.
    if (state_ != State::Open)
        return Response::None;
    // Ahead of the repeat test, so a held arrow keeps moving.
    if (ArrowStep(key) != TPixelStep{})
        return Response::Move;
    if (key != TKey::Enter && key != TKey::Escape)
        return Response::None;
    // A held key's repeats are nobody's choice, and a key held down since
    // before the pick began has no first press here. X11 repeats a key as a
    // release and a press of the same moment.
    if (repeat || (code == releasedKey_ && time == releasedAt_))
        return Response::None;
    state_ = State::Ending;
    takes_ = key == TKey::Enter;
    byKey_ = true;
    endingKey_ = code;
    return Response::Begin;
}

TPickActs::Response TPickActs::KeyReleased(std::uint32_t code, std::uint64_t time, bool repeat, bool stillDown)
{
    // Noted in every state, even when the release itself means nothing, as KeyPressed compares the
    // next press with it.
    releasedKey_ = code;
    releasedAt_ = time;
    // A release that repeats, or leaves the key still down, is no real one: the pick waits on.
    if (state_ != State::Ending || !byKey_ || code != endingKey_ || repeat || stillDown)
        return Response::None;
    state_ = State::Over;
    return Response::End;
}

TPickActs::Response TPickActs::ButtonPressed(TMouseButton button, bool secondOfDoubleClick)
{
    if (state_ != State::Open || secondOfDoubleClick || button == TMouseButton::Other)
        return Response::None;
    state_ = State::Ending;
    // The left button takes the color; another one accepted here ends the pick without it.
    takes_ = button == TMouseButton::Left;
    byKey_ = false;
    endingButton_ = button;
    return Response::Begin;
}

// A release without its press here belongs to the click that started the pick.
TPickActs::Response TPickActs::ButtonReleased(TMouseButton button)
{
    // The release of some other button leaves the pick waiting for the one that began the ending.
    if (state_ != State::Ending || byKey_ || button != endingButton_)
        return Response::None;
    state_ = State::Over;
    return Response::End;
}

} // namespace vcl
