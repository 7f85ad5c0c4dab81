// The rules of picking a color from the screen, the same on every platform;
// each platform's loupe reads the screen, holds the input and calls these.
//
// Only a deliberate act ends a pick: a key press that is not a held key's
// repeat, or a click whose press came to the loupe and is not the second
// half of a double click (the press that started the pick has its release
// here, and the double click's second half was meant for the button). The
// key or click that ends a pick is the pick's until it is released. The
// arrow keys move the pointer by one pixel. A pick without input for a
// minute ends itself, so that a screen locker can lock the session.
#pragma once

#include "Scaling.h"
#include "private/Rules.h"

#include "colorvalue.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace vcl {

inline constexpr std::chrono::milliseconds PickIdleLimit = std::chrono::minutes(1);

// What the user reads of a pick, on every platform.
inline constexpr char16_t PickButtonText[] = u"&Vom Bildschirm";
inline constexpr char16_t PickButtonHint[] = u"Eine Farbe irgendwo auf dem Bildschirm aufnehmen";
// The loupe's name, for screen readers and as its windows' title.
inline constexpr char16_t LoupeName[] = u"Farbe vom Bildschirm";
// The input that another program holds, so that a pick cannot begin.
enum class THeldInput { Pointer, Keyboard };
std::u16string PickRefusedNote(THeldInput held);
// The screen could not be read: a locked or secure desktop, or access denied.
std::u16string PickUnreadableNote();
std::u16string PickTimedOutNote(std::chrono::milliseconds idleLimit);
// The desktop's own picker gave no color within its time.
std::u16string PickerSilentNote();

// Why a way to pick cannot work at all where the program runs: the button
// is greyed, and its tooltip says so.
enum class TPickUnavailable {
    NoX11NorSessionBus, // neither our own loupe nor the desktop portal can be reached
    NoSessionBus,       // the portal's way, without a session bus
    PortalWithoutPick,  // the desktop portal offers no pick
    NoEyeDropper,       // the browser has no screen picker
};
std::u16string PickUnavailableNote(TPickUnavailable why);

// A note stays this long, time to read it or to have it read, or until the
// next pick begins.
inline constexpr std::chrono::seconds PickNoteShown{15};

// How a pick ended, and what the user is told of it.
struct TPickOutcome {
    enum class TEnding {
        Taken,     // Color is the pixel taken
        Cancelled, // by the user, or from outside: nothing to say
        TimedOut,  // left alone for the idle limit
        Refused,   // it could not begin: another program holds the input, or the screen cannot be read
        Failed,    // the desktop's picker or the screen went wrong: nothing useful to say
        Unavailable, // this way cannot pick here at all: Note says why, and it is not started again
    };
    TEnding Ending = TEnding::Cancelled;
    colorvalue::TColor Color = 0; // RGB, red in the lowest byte
    std::u16string Note;          // in German; empty for Taken and Cancelled
    bool operator==(const TPickOutcome&) const = default;
};

// One pick at a time: a press of "Vom Bildschirm" while a pick runs or ends
// is the second half of a double click, or a key held down, and would only
// ask again.
class TPickRun {
public:
    // Whether a pick may start now; from here it runs until End.
    bool Begin()
    {
        if (running_)
            return false;
        running_ = true;
        return true;
    }
    void End() { running_ = false; }
    // The key or click that ends a pick is part of it until it is released.
    bool Running() const { return running_; }

private:
    bool running_ = false;
};

// The pointer over the screen while a pick runs: a crosshair, whose centre
// is the pixel taken.
enum class TPickPointer { Cross };
inline constexpr TPickPointer LoupePointer = TPickPointer::Cross;

// What the loupe shows: the pixels within LoupeRadius of the pointer, each
// as a square LoupeZoom pixels wide at 96 dpi.
inline constexpr int LoupeRadius = 7;
inline constexpr int LoupeSide = 2 * LoupeRadius + 1;
inline constexpr int LoupeZoom = 9;
// Below them, in a one-pixel frame, a caption with the centre pixel's value,
// in this font of this height at 96 dpi.
inline constexpr int LoupeCaptionHeight = 20;
inline constexpr char16_t LoupeFontName[] = u"Tahoma";
inline constexpr int LoupeFontHeight = 11;
inline constexpr TSize LoupeSize{LoupeSide * LoupeZoom + 2, LoupeSide * LoupeZoom + 2 + LoupeCaptionHeight};

// The loupe at a dpi: as large to the eye on every monitor.
struct TLoupeMetrics {
    int Zoom = LoupeZoom;     // a cell's side
    int Ring = 1;             // the width of each of the centre's two rings
    int CaptionHeight = LoupeCaptionHeight;
    int FontHeight = LoupeFontHeight;
    TSize Size = LoupeSize;
    bool operator==(const TLoupeMetrics&) const = default;
};
TLoupeMetrics LoupeMetricsAt(int dpi);

// Where the loupe draws, in its own pixels: the magnified pixels inside the
// frame, the centre one among them (ringed in black, then white inside it,
// to be seen on any color), and the caption under them.
struct TLoupeFace {
    TRect Cells;
    TRect Centre;
    TRect Caption;
};
TLoupeFace LoupeFace(const TLoupeMetrics& metrics);

// The caption: the centre pixel as the web writes it, then as its value.
std::u16string LoupeCaption(colorvalue::TColor value);

struct TPixelStep {
    int dx = 0;
    int dy = 0;
    bool operator==(const TPixelStep&) const = default;
};

// An arrow's step, in the screen's own pixels; none for any other key.
TPixelStep ArrowStep(TKey key);

// Where the loupe stands for the pointer at x, y: below and right of it, or
// on the side where the pointer's monitor has room, and never off that monitor.
TRect LoupeBounds(const TRect& monitor, int x, int y, TSize loupe);

// What a pick makes of the user's acts, one pick long. Alt+F4 closes the
// pick at once, cancelled, as it closes any window in front.
class TPickActs {
public:
    enum class Response {
        None,  // nothing to do
        Move,  // move the pointer by ArrowStep(key)
        Begin, // the act that ends the pick has begun: show what it takes
        End,   // the pick ends now; Takes() says whether with the color
    };

    // code: the key's own number, the same for its press and release; time:
    // the platform's time of the event; repeat: the platform calls it a
    // repeat. A press at the moment of the same key's release is one too.
    Response KeyPressed(TKey key, std::uint32_t code, std::uint64_t time, bool repeat, TShiftState shift = {});
    // stillDown: the platform still sees the key down, as after a repeat's release.
    Response KeyReleased(std::uint32_t code, std::uint64_t time, bool repeat, bool stillDown);
    Response ButtonPressed(TMouseButton button, bool secondOfDoubleClick);
    Response ButtonReleased(TMouseButton button);

    // While no act that ends the pick has begun; the loupe follows the pointer.
    bool Open() const { return state_ == State::Open; }
    // Once the act has begun: whether it takes the color or cancels.
    bool Takes() const { return takes_; }

private:
    enum class State { Open, Ending, Over };

    State state_ = State::Open;
    bool takes_ = false;
    // The ending act: a key's or a button's, and which.
    bool byKey_ = false;
    std::uint32_t endingKey_ = 0;
    TMouseButton endingButton_ = TMouseButton::Other;
    // The last key released, and when: a press of it at that moment is a repeat.
    std::uint32_t releasedKey_ = 0;
    std::uint64_t releasedAt_ = 0;
};

} // namespace vcl
