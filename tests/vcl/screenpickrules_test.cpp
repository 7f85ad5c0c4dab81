// The pick's rules, as every platform's loupe applies them: which acts end a
// pick and how, the arrows' steps, and where the loupe stands.
#include "private/PickRules.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

using namespace vcl;
using Response = TPickActs::Response;

namespace {

constexpr std::uint32_t EnterCode = 36, EscapeCode = 9, OtherCode = 50;

struct KeyDown {
    TKey key;
    std::uint32_t code;
    std::uint64_t time;
    bool repeat = false;
};
struct KeyUp {
    std::uint32_t code;
    std::uint64_t time;
    bool repeat = false;
    bool stillDown = false;
};
struct ButtonDown {
    TMouseButton button;
    bool secondOfDoubleClick = false;
};
struct ButtonUp {
    TMouseButton button;
};
using Act = std::variant<KeyDown, KeyUp, ButtonDown, ButtonUp>;

struct Step {
    Act act;
    Response response;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
    bool takes; // once ended
};

Response Apply(TPickActs& acts, const Act& act)
{
    struct {
        TPickActs& acts;
        Response operator()(const KeyDown& a) { return acts.KeyPressed(a.key, a.code, a.time, a.repeat); }
        Response operator()(const KeyUp& a) { return acts.KeyReleased(a.code, a.time, a.repeat, a.stillDown); }
        Response operator()(const ButtonDown& a) { return acts.ButtonPressed(a.button, a.secondOfDoubleClick); }
        Response operator()(const ButtonUp& a) { return acts.ButtonReleased(a.button); }
    } visit{acts};
    return std::visit(visit, act);
}

const Case Cases[] = {
    {"Enter takes once released",
     {{KeyDown{TKey::Enter, EnterCode, 10}, Response::Begin}, {KeyUp{EnterCode, 20}, Response::End}},
     true},
    {"Escape cancels once released",
     {{KeyDown{TKey::Escape, EscapeCode, 10}, Response::Begin}, {KeyUp{EscapeCode, 20}, Response::End}},
     false},
    {"a left click takes", {{ButtonDown{TMouseButton::Left}, Response::Begin}, {ButtonUp{TMouseButton::Left}, Response::End}}, true},
    {"a right click cancels",
     {{ButtonDown{TMouseButton::Right}, Response::Begin}, {ButtonUp{TMouseButton::Right}, Response::End}},
     false},
    {"arrows move, held or not",
     {{KeyDown{TKey::Up, 111, 5}, Response::Move},
      {KeyDown{TKey::Up, 111, 6, true}, Response::Move},
      {KeyDown{TKey::Left, 113, 7}, Response::Move},
      {KeyDown{TKey::Enter, EnterCode, 8}, Response::Begin},
      {KeyUp{EnterCode, 9}, Response::End}},
     true},
    {"a key held since before the pick: its repeats begin nothing",
     {{KeyDown{TKey::Enter, EnterCode, 10, true}, Response::None},
      {KeyUp{EnterCode, 10, true, true}, Response::None},
      {KeyDown{TKey::Enter, EnterCode, 40}, Response::Begin},
      {KeyUp{EnterCode, 50}, Response::End}},
     true},
    {"a repeat seen as a release and a press of one moment begins nothing",
     {{KeyUp{EnterCode, 30}, Response::None},
      {KeyDown{TKey::Enter, EnterCode, 30}, Response::None},
      {KeyUp{EnterCode, 60}, Response::None},
      {KeyDown{TKey::Escape, EscapeCode, 60}, Response::Begin},
      {KeyUp{EscapeCode, 70}, Response::End}},
     false},
    {"the ending key's repeats do not end the pick, its release does",
     {{KeyDown{TKey::Enter, EnterCode, 10}, Response::Begin},
      {KeyUp{EnterCode, 300, false, true}, Response::None},
      {KeyDown{TKey::Enter, EnterCode, 300}, Response::None},
      {KeyUp{EnterCode, 330, true}, Response::None},
      {KeyUp{OtherCode, 340}, Response::None},
      {ButtonUp{TMouseButton::Left}, Response::None},
      {KeyUp{EnterCode, 400}, Response::End}},
     true},
    {"the release of the click that started the pick ends nothing",
     {{ButtonUp{TMouseButton::Left}, Response::None},
      {ButtonDown{TMouseButton::Left}, Response::Begin},
      {ButtonUp{TMouseButton::Left}, Response::End}},
     true},
    {"the second half of a double click begins nothing",
     {{ButtonDown{TMouseButton::Left, true}, Response::None},
      {ButtonUp{TMouseButton::Left}, Response::None},
      {ButtonDown{TMouseButton::Right}, Response::Begin},
      {ButtonUp{TMouseButton::Right}, Response::End}},
     false},
    {"the middle button does nothing",
     {{ButtonDown{TMouseButton::Other}, Response::None},
      {ButtonUp{TMouseButton::Other}, Response::None},
      {ButtonDown{TMouseButton::Left}, Response::Begin},
      {ButtonUp{TMouseButton::Left}, Response::End}},
     true},
    {"once begun, the act is the pick's until it ends",
     {{ButtonDown{TMouseButton::Left}, Response::Begin},
      {KeyDown{TKey::Right, 114, 5}, Response::None},
      {KeyDown{TKey::Escape, EscapeCode, 6}, Response::None},
      {KeyUp{EscapeCode, 7}, Response::None},
      {ButtonDown{TMouseButton::Right}, Response::None},
      {ButtonUp{TMouseButton::Right}, Response::None},
      {ButtonUp{TMouseButton::Left}, Response::End},
      {ButtonDown{TMouseButton::Left}, Response::None},
      {KeyDown{TKey::Down, 116, 8}, Response::None}},
     true},
};

} // namespace

TEST(PickActs, OnlyDeliberateActsEndAPick)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        TPickActs acts;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            EXPECT_EQ(Apply(acts, c.steps[i].act), c.steps[i].response);
        }
        EXPECT_EQ(acts.Takes(), c.takes);
    }
}

TEST(PickActs, ArrowsMoveByOnePixel)
{
    EXPECT_EQ(ArrowStep(TKey::Left), (TPixelStep{-1, 0}));
    EXPECT_EQ(ArrowStep(TKey::Right), (TPixelStep{1, 0}));
    EXPECT_EQ(ArrowStep(TKey::Up), (TPixelStep{0, -1}));
    EXPECT_EQ(ArrowStep(TKey::Down), (TPixelStep{0, 1}));
    for (TKey key : {TKey::Enter, TKey::Escape, TKey::Other})
        EXPECT_EQ(ArrowStep(key), TPixelStep{});
}

TEST(PickActs, IdleForAMinute) { EXPECT_EQ(PickIdleLimit, std::chrono::seconds(60)); }

// The loupe is 137 x 157; it stands 24 pixels right of and below the pointer
// where the monitor has room.
TEST(LoupeBounds, BesideThePointerOnItsMonitor)
{
    constexpr TSize loupe{137, 157};
    const TRect left{0, 0, 1024, 768}, right{1024, 0, 2048, 768}, negative{-1280, 0, 0, 1024}, tiny{0, 0, 200, 200};
    const struct {
        const char* name;
        TRect monitor;
        int x, y;
        int left, top;
    } rows[] = {
        {"room right and below", left, 500, 400, 524, 424},
        {"near the right edge: left of it", left, 1000, 400, 1000 - 24 - 137, 424},
        {"just fits on the right", left, 1024 - 24 - 137, 400, 1024 - 137, 424},
        {"one pixel short on the right", left, 1024 - 24 - 137 + 1, 400, 1024 - 24 - 137 + 1 - 24 - 137, 424},
        {"near the bottom: above it", left, 500, 760, 524, 760 - 24 - 157},
        {"bottom right corner", left, 1023, 767, 1023 - 24 - 137, 767 - 24 - 157},
        {"top left corner", left, 0, 0, 24, 24},
        {"second monitor, near its left edge: right of the pointer", right, 1029, 520, 1053, 544},
        {"second monitor, near its right edge", right, 2040, 100, 2040 - 24 - 137, 124},
        {"left of the origin, near its right edge", negative, -10, 500, -10 - 24 - 137, 524},
        {"left of the origin, near its left edge", negative, -1275, 500, -1275 + 24, 524},
        {"a monitor too small for either side", tiny, 100, 100, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(LoupeBounds(r.monitor, r.x, r.y, loupe), (TRect{r.left, r.top, r.left + 137, r.top + 157}));
    }
}
