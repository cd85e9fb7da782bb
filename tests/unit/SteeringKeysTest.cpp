// The steering keys the player chooses: SDL's names for them, the keys that cannot steer, and the frame
// sample that holds whatever steers as Left, Right and Up, as a recording writes it.
#include "platform/KeyMap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/Replay.h"

namespace shoals {
namespace {

// Checks key names against SDL scancodes in both directions, which keys count as taken, and how a
// sample turns chosen scancodes into the game's virtual keys. Each NameCase row goes through
// ScancodeFromKeyName and, when a key is expected, back through KeyNameOf. The sampling tests mark
// keys in an array indexed by scancode, pass it to SampleKeyboard with a set of steering keys, and
// look either at the replay line FormatEvent makes of the sample or at single held keys.
struct NameCase {
    const char* Name;
    int Scancode; // 0: no key of that name
};

class KeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNames, AreSdlsNamesInAnyCase) {
    const NameCase& c = GetParam();
    const std::optional<int> scancode = ScancodeFromKeyName(c.Name);
    // 0 is SDL_SCANCODE_UNKNOWN, so no row for a real key can hold it and it is free to mean that
    // the lookup must give nullopt.
    if (c.Scancode == 0) {
        EXPECT_EQ(scancode, std::nullopt);
    } else {
        EXPECT_EQ(scancode, c.Scancode);
        // The name written back is SDL's own spelling, which reads as the same key.
        EXPECT_EQ(ScancodeFromKeyName(KeyNameOf(c.Scancode)), c.Scancode);
    }
}

// "Keypad" is only the start of "Keypad 8", and "Left " has a trailing space: the whole name has
// to match, so neither may fall back to a near one.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyNames,
    ::testing::Values(NameCase{"Left", SDL_SCANCODE_LEFT}, NameCase{"left", SDL_SCANCODE_LEFT},
                      NameCase{"Right", SDL_SCANCODE_RIGHT}, NameCase{"Up", SDL_SCANCODE_UP},
                      NameCase{"A", SDL_SCANCODE_A}, NameCase{"w", SDL_SCANCODE_W},
                      NameCase{"Space", SDL_SCANCODE_SPACE}, NameCase{"Keypad 8", SDL_SCANCODE_KP_8},
                      NameCase{"Left Shift", SDL_SCANCODE_LSHIFT}, NameCase{"Right Ctrl", SDL_SCANCODE_RCTRL},
                      NameCase{"1", SDL_SCANCODE_1}, NameCase{"Nokey", 0}, NameCase{"", 0},
                      NameCase{"Keypad", 0}, NameCase{"Left ", 0}));

// SDL_NUM_SCANCODES is one past the last scancode. Like 0 it gives an empty name, which by the
// table above reads back as no key.
TEST(KeyNames, WrittenAsSdlSpellsThem) {
    EXPECT_EQ(KeyNameOf(SDL_SCANCODE_LEFT), "Left");
    EXPECT_EQ(KeyNameOf(SDL_SCANCODE_KP_8), "Keypad 8");
    EXPECT_EQ(KeyNameOf(0), "");
    EXPECT_EQ(KeyNameOf(SDL_NUM_SCANCODES), "");
}

TEST(KeyUses, EveryKeyTheGameReadsOtherwiseIsTaken) {
    for (SDL_Scancode taken :
         {SDL_SCANCODE_SPACE, SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F11, SDL_SCANCODE_F12,
          SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_P, SDL_SCANCODE_PAUSE,
          SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_DELETE, SDL_SCANCODE_HOME, SDL_SCANCODE_END})
        EXPECT_NE(OtherUseOfKey(taken), nullptr) << SDL_GetScancodeName(taken);
    // The default steering keys have to come out free, or the defaults themselves could not be
    // chosen. Down is free as well, though it steers nothing by default.
    for (SDL_Scancode free : {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,
                              SDL_SCANCODE_A, SDL_SCANCODE_KP_8, SDL_SCANCODE_LSHIFT})
        EXPECT_EQ(OtherUseOfKey(free), nullptr) << SDL_GetScancodeName(free);
}

class SteeringSample : public ::testing::Test {
  protected:
    static KeyboardSample Holding(std::vector<SDL_Scancode> keys,
                                  const SteeringKeys& steering = DefaultSteeringKeys()) {
        // One byte for each scancode SDL has, so every key a test passes indexes inside the array.
        std::vector<uint8_t> state(SDL_NUM_SCANCODES, 0);
        for (SDL_Scancode key : keys)
            state[key] = 1;
        return SampleKeyboard(state.data(), static_cast<int>(state.size()), steering);
    }
    // Kind is left at its default, which the expected lines show to be a frame: with no steering
    // key held the text is just "frame".
    static std::string Recorded(const KeyboardSample& sample) {
        InputEvent event;
        event.Keys = sample;
        return FormatEvent(event);
    }
    static constexpr SteeringKeys Wasd{SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_W};
};

TEST_F(SteeringSample, ArrowKeysSteerByDefault) {
    EXPECT_EQ(DefaultSteeringKeys(), (SteeringKeys{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}));
    EXPECT_EQ(Recorded(Holding({SDL_SCANCODE_LEFT, SDL_SCANCODE_UP})), "frame left up");
}

TEST_F(SteeringSample, ChosenKeysAreRecordedAsTheKeysTheGameUnderstood) {
    // The keys are given as W, A but written "left up": the line has its own fixed order, whatever
    // order the keys are listed in.
    EXPECT_EQ(Recorded(Holding({SDL_SCANCODE_W, SDL_SCANCODE_A}, Wasd)), "frame left up");
    EXPECT_EQ(Recorded(Holding({SDL_SCANCODE_D}, Wasd)), "frame right");
    // The arrows steer no more; the other game keys are as they were.
    EXPECT_EQ(Recorded(Holding({SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}, Wasd)), "frame");
    EXPECT_TRUE(Holding({SDL_SCANCODE_SPACE}, Wasd).Held(VkSpace));
    EXPECT_TRUE(Holding({SDL_SCANCODE_F12}, Wasd).Held(VkF12));
    EXPECT_EQ(VirtualKeyOf(SDL_SCANCODE_A, Wasd), VkLeft);
    EXPECT_EQ(VirtualKeyOf(SDL_SCANCODE_W, Wasd), VkUp);
    // 0 means that the key stands for no virtual key.
    EXPECT_EQ(VirtualKeyOf(SDL_SCANCODE_LEFT, Wasd), 0);
}

TEST_F(SteeringSample, KeysPastTheStateArrayReadAsUp) {
    std::vector<uint8_t> state(SDL_NUM_SCANCODES, 0);
    // The same pressed key serves all three checks. It is Up under the keypad steering, nothing
    // under the default arrows, and out of reach when the length passed equals its own index,
    // although its byte is still set.
    state[SDL_SCANCODE_KP_8] = 1;
    const SteeringKeys keypad{SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_8};
    EXPECT_TRUE(SampleKeyboard(state.data(), SDL_NUM_SCANCODES, keypad).Held(VkUp));
    EXPECT_FALSE(SampleKeyboard(state.data(), SDL_NUM_SCANCODES).Held(VkUp));
    // A key past the end of SDL's array reads as up.
    EXPECT_FALSE(SampleKeyboard(state.data(), SDL_SCANCODE_KP_8, keypad).Held(VkUp));
}

} // namespace
} // namespace shoals
