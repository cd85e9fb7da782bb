// The key map by physical key: which keys the frame sample holds, which key-downs become events and which pause;
// and what a game controller's buttons and axes add to the same keys.
#include "platform/KeyMap.h"
#include "run/KeyEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shoals {
namespace {

struct HeldCase {
    SDL_Scancode Scancode;
    int VirtualKey; // 0: never read as held
};

class KeyMapHeld : public ::testing::TestWithParam<HeldCase> {};

TEST_P(KeyMapHeld, MapsThePhysicalKey) {
    const HeldCase& c = GetParam();
    EXPECT_EQ(VirtualKeyOf(c.Scancode), c.VirtualKey);

    std::vector<uint8_t> state(SDL_NUM_SCANCODES, 0);
    state[c.Scancode] = 1;
    KeyboardSample sample = SampleKeyboard(state.data(), static_cast<int>(state.size()));
    KeyboardSample expected;
    if (c.VirtualKey != 0) expected.Down[c.VirtualKey] = true;
    EXPECT_EQ(sample, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapHeld,
    ::testing::Values(HeldCase{SDL_SCANCODE_SPACE, 32}, HeldCase{SDL_SCANCODE_LEFT, 37}, HeldCase{SDL_SCANCODE_UP, 38},
                      HeldCase{SDL_SCANCODE_RIGHT, 39}, HeldCase{SDL_SCANCODE_F1, 112}, HeldCase{SDL_SCANCODE_F2, 113},
                      HeldCase{SDL_SCANCODE_F11, 122}, HeldCase{SDL_SCANCODE_F12, 123},
                      // not read as held: no reverse, Esc and Enter come as events, letters only type
                      HeldCase{SDL_SCANCODE_DOWN, 0}, HeldCase{SDL_SCANCODE_ESCAPE, 0},
                      HeldCase{SDL_SCANCODE_RETURN, 0}, HeldCase{SDL_SCANCODE_A, 0}, HeldCase{SDL_SCANCODE_KP_8, 0},
                      HeldCase{SDL_SCANCODE_F3, 0}));

TEST(KeyMapSample, HoldsEveryGameKeyAtOnceAndNothingElse) {
    std::vector<uint8_t> state(SDL_NUM_SCANCODES, 1);
    KeyboardSample sample = SampleKeyboard(state.data(), static_cast<int>(state.size()));
    std::vector<int> held;
    for (int key = 0; key < 256; ++key)
        if (sample.Held(key)) held.push_back(key);
    EXPECT_EQ(held, (std::vector<int>{32, 37, 38, 39, 112, 113, 122, 123}));
}

TEST(KeyMapSample, ReadsNoFurtherThanTheStateArray) {
    // SDL reports how many entries its array has; a key past its end reads as up.
    std::vector<uint8_t> state(SDL_SCANCODE_F12, 1); // F12's own entry is just outside
    KeyboardSample sample = SampleKeyboard(state.data(), static_cast<int>(state.size()));
    EXPECT_TRUE(sample.Held(VkF11));
    EXPECT_FALSE(sample.Held(VkF12));
    EXPECT_EQ(SampleKeyboard(nullptr, 0), KeyboardSample{});
}

struct KeyDownCase {
    SDL_Scancode Scancode;
    bool TextInput;
    bool Delivered;
    EventKind Kind;
};

class KeyMapKeyDown : public ::testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyMapKeyDown, BecomesItsEvent) {
    const KeyDownCase& c = GetParam();
    EventKind kind = EventKind::Close; // a value no key gives
    EXPECT_EQ(KeyDownEvent(KeyOf(c.Scancode), c.TextInput, kind), c.Delivered);
    EXPECT_EQ(kind, c.Delivered ? c.Kind : EventKind::Close);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapKeyDown,
    ::testing::Values(
        // Esc and both Enter keys whoever has the focus: the game decides what they do
        KeyDownCase{SDL_SCANCODE_ESCAPE, false, true, EventKind::Escape},
        KeyDownCase{SDL_SCANCODE_ESCAPE, true, true, EventKind::Escape},
        KeyDownCase{SDL_SCANCODE_RETURN, false, true, EventKind::Enter},
        KeyDownCase{SDL_SCANCODE_KP_ENTER, false, true, EventKind::Enter},
        KeyDownCase{SDL_SCANCODE_RETURN, true, true, EventKind::Enter},
        // the editing keys only while the name box takes text
        KeyDownCase{SDL_SCANCODE_BACKSPACE, true, true, EventKind::Backspace},
        KeyDownCase{SDL_SCANCODE_DELETE, true, true, EventKind::Delete},
        KeyDownCase{SDL_SCANCODE_LEFT, true, true, EventKind::CaretLeft},
        KeyDownCase{SDL_SCANCODE_RIGHT, true, true, EventKind::CaretRight},
        KeyDownCase{SDL_SCANCODE_HOME, true, true, EventKind::CaretHome},
        KeyDownCase{SDL_SCANCODE_END, true, true, EventKind::CaretEnd},
        KeyDownCase{SDL_SCANCODE_BACKSPACE, false, false, EventKind::Close},
        KeyDownCase{SDL_SCANCODE_DELETE, false, false, EventKind::Close},
        KeyDownCase{SDL_SCANCODE_LEFT, false, false, EventKind::Close},
        KeyDownCase{SDL_SCANCODE_END, false, false, EventKind::Close},
        // held keys and typing are not key events
        KeyDownCase{SDL_SCANCODE_SPACE, false, false, EventKind::Close},
        KeyDownCase{SDL_SCANCODE_UP, true, false, EventKind::Close},
        KeyDownCase{SDL_SCANCODE_A, true, false, EventKind::Close}));

struct PauseKeyCase {
    const char* Name;
    SDL_Scancode Scancode;
    bool Repeat, TextInput, Paused, GameInPlay;
    PauseChange Change;
};

class KeyMapPauseKey : public ::testing::TestWithParam<PauseKeyCase> {};

TEST_P(KeyMapPauseKey, PausesOnlyAGameInPlay) {
    const PauseKeyCase& c = GetParam();
    EXPECT_EQ(PauseKeyDown(KeyOf(c.Scancode), c.Repeat, c.TextInput, c.Paused, c.GameInPlay), c.Change);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapPauseKey,
    ::testing::Values(
        PauseKeyCase{"PInPlay", SDL_SCANCODE_P, false, false, false, true, PauseChange::Pause},
        PauseKeyCase{"PauseInPlay", SDL_SCANCODE_PAUSE, false, false, false, true, PauseChange::Pause},
        PauseKeyCase{"PWhilePaused", SDL_SCANCODE_P, false, false, true, true, PauseChange::Resume},
        PauseKeyCase{"PauseWhilePaused", SDL_SCANCODE_PAUSE, false, false, true, true, PauseChange::Resume},
        // the title and the game-over screen have no clock to stop
        PauseKeyCase{"POnTheTitle", SDL_SCANCODE_P, false, false, false, false, PauseChange::None},
        // a P typed in the name box is a letter of the name
        PauseKeyCase{"PInTheNameBox", SDL_SCANCODE_P, false, true, false, false, PauseChange::None},
        PauseKeyCase{"PauseInTheNameBox", SDL_SCANCODE_PAUSE, false, true, false, false, PauseChange::None},
        // a held key repeats its key-down: the pause stays as the first one left it
        PauseKeyCase{"PRepeatedInPlay", SDL_SCANCODE_P, true, false, false, true, PauseChange::None},
        PauseKeyCase{"PRepeatedWhilePaused", SDL_SCANCODE_P, true, false, true, true, PauseChange::None},
        // every other key leaves the pause alone, Space and the steering keys included
        PauseKeyCase{"SpaceWhilePaused", SDL_SCANCODE_SPACE, false, false, true, true, PauseChange::None},
        PauseKeyCase{"UpWhilePaused", SDL_SCANCODE_UP, false, false, true, true, PauseChange::None},
        PauseKeyCase{"OInPlay", SDL_SCANCODE_O, false, false, false, true, PauseChange::None}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- game controllers ----

struct PadCase {
    const char* Name;
    PadState Pad;
    std::vector<int> Held; // virtual keys, ascending
};

class KeyMapPad : public ::testing::TestWithParam<PadCase> {};

TEST_P(KeyMapPad, AddsItsKeysToTheSample) {
    KeyboardSample sample;
    AddPadToSample(GetParam().Pad, sample);
    std::vector<int> held;
    for (int key = 0; key < 256; ++key)
        if (sample.Held(key)) held.push_back(key);
    EXPECT_EQ(held, GetParam().Held);
}

PadState Pad(bool left, bool right, bool a, int stickX, int trigger) {
    return PadState{left, right, a, stickX, trigger};
}

INSTANTIATE_TEST_SUITE_P(
    Controls, KeyMapPad,
    ::testing::Values(PadCase{"AtRest", Pad(false, false, false, 0, 0), {}},
                      PadCase{"DpadLeft", Pad(true, false, false, 0, 0), {VkLeft}},
                      PadCase{"DpadRight", Pad(false, true, false, 0, 0), {VkRight}},
                      PadCase{"ButtonA", Pad(false, false, true, 0, 0), {VkUp}},
                      // the stick steers only beyond its dead zone, both ways
                      PadCase{"StickFullLeft", Pad(false, false, false, -32768, 0), {VkLeft}},
                      PadCase{"StickFullRight", Pad(false, false, false, 32767, 0), {VkRight}},
                      PadCase{"StickJustPastLeft", Pad(false, false, false, -StickDeadZone - 1, 0), {VkLeft}},
                      PadCase{"StickJustPastRight", Pad(false, false, false, StickDeadZone + 1, 0), {VkRight}},
                      PadCase{"StickDriftLeft", Pad(false, false, false, -StickDeadZone, 0), {}},
                      PadCase{"StickDriftRight", Pad(false, false, false, StickDeadZone, 0), {}},
                      // the trigger throttles once pulled past its threshold
                      PadCase{"TriggerPulled", Pad(false, false, false, 0, 32767), {VkUp}},
                      PadCase{"TriggerJustPast", Pad(false, false, false, 0, TriggerThreshold + 1), {VkUp}},
                      PadCase{"TriggerResting", Pad(false, false, false, 0, TriggerThreshold), {}},
                      // everything at once: both directions can be held, as on the keyboard
                      PadCase{"Everything", Pad(true, true, true, -32768, 32767), {VkLeft, VkUp, VkRight}}),
    [](const ::testing::TestParamInfo<PadCase>& info) { return std::string(info.param.Name); });

TEST(KeyMapPadSample, AddsToTheKeyboardsKeysAndTakesNoneAway) {
    KeyboardSample sample;
    sample.Down[VkSpace] = true;
    sample.Down[VkRight] = true;
    AddPadToSample(Pad(true, false, false, 0, 0), sample);
    KeyboardSample expected;
    expected.Down[VkSpace] = expected.Down[VkRight] = expected.Down[VkLeft] = true;
    EXPECT_EQ(sample, expected);
}

// Start as the main loop drives it: P press, R release (its Enter, if due, at once), F a frame (its sample, then
// an Enter that became due), X the focus lost. The output has S or - for each frame's Space and E for each Enter.
std::string DriveStart(const std::string& script) {
    StartButton start;
    std::string out;
    for (char step : script) {
        switch (step) {
        case 'P': start.Press(); break;
        case 'R':
            start.Release();
            if (start.TakeEnter()) out += 'E';
            break;
        case 'F':
            out += start.TakeSample() ? 'S' : '-';
            if (start.TakeEnter()) out += 'E';
            break;
        case 'X': start.Reset(); break;
        }
    }
    return out;
}

struct StartCase {
    const char* Name;
    const char* Script;
    const char* Out;
};

class KeyMapStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(KeyMapStart, IsSpaceWhileHeldAndEnterWhenReleased) {
    EXPECT_EQ(DriveStart(GetParam().Script), GetParam().Out) << GetParam().Script;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, KeyMapStart,
    ::testing::Values(
        // held over frames: Space in each, the Enter at the release
        StartCase{"Held", "FPFFRF", "-SSE-"},
        // a tap between two frames still reaches a frame as Space, and its Enter comes only after that frame, so
        // the Enter never runs before the Space it belongs to
        StartCase{"TapBetweenFrames", "PRFF", "SE-"},
        // two controllers: Start is up when the last lets go
        StartCase{"TwoControllers", "PPRFRF", "SE-"},
        // a release whose press the window never saw (it was in the background) is nothing
        StartCase{"ReleaseWithoutPress", "RFF", "--"},
        // the focus lost: Start is up and its Enter forgotten
        StartCase{"FocusLostWhileHeld", "PFXRF", "S-"},
        StartCase{"FocusLostAfterTap", "PRXF", "-"},
        // a new press before the frame: one Space, one Enter
        StartCase{"PressAgainBeforeFrame", "PRPFRF", "SE-"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace shoals
