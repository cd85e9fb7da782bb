// The title's line of keys names the keys the player steers with, in the run's language.
#include <gtest/gtest.h>

#include <SDL.h>
#include <string>

#include "app/Language.h"
#include "app/TitleKeys.h"

namespace shoals::testing {
namespace {

// Name becomes the test's name, so it must be unique and made of letters and digits. When Wanted
// is false the expected Line is empty, whatever the language or keys.
struct LineCase {
    const char* Name;
    const char* Language;
    SteeringKeys Keys;
    bool Wanted;
    const char* Line;
};

class TitleKeysLineOf : public ::testing::TestWithParam<LineCase> {};

TEST_P(TitleKeysLineOf, NamesTheKeysThePlayerSteersWith) {
    const LineCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this call, and the check below wants it empty: the texts
    // must be found without a complaint, or the comparison of lines would rest on the wrong
    // catalogue.
    const GameTexts texts = ResolveTexts(c.Language, CatalogFolderBeside(SHOALS_DATA_DIR));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TitleKeysLine(texts, c.Keys, c.Wanted), c.Line);
}

// The order is left, right, throttle. These three in just this order are what the line calls "the
// arrows".
constexpr SteeringKeys Arrows{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP};
constexpr SteeringKeys Letters{SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_W};
// Names such as "Keypad 4" stay in English inside the Russian line.
constexpr SteeringKeys Keypad{SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_8};
// The arrows, but the other way round: no longer "the arrows" as the line says of them.
constexpr SteeringKeys SwappedArrows{SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT, SDL_SCANCODE_UP};

// The arrows are tried both in place and swapped, because the short wording depends on each key's
// role and not merely on the set of keys: swapped, they are named one by one as "Right and Left".
INSTANTIATE_TEST_SUITE_P(
    Keys, TitleKeysLineOf,
    ::testing::Values(
        LineCase{"EnglishArrows", "en", Arrows, true,
                 "Space starts, the arrows steer, Up is the throttle, Esc quits; P pauses; Tab shows the best"},
        LineCase{"EnglishLetters", "en", Letters, true,
                 "Space starts, A and D steer, W is the throttle, Esc quits; P pauses; Tab shows the best"},
        LineCase{"EnglishSwappedArrows", "en", SwappedArrows, true,
                 "Space starts, Right and Left steer, Up is the throttle, Esc quits; P pauses; Tab shows the best"},
        LineCase{"RussianArrows", "ru", Arrows, true,
                 "Пробел — старт, стрелки — руль, вверх — газ, Esc — выход; P — пауза; Tab — рекорды"},
        LineCase{"RussianKeypad", "ru", Keypad, true,
                 "Пробел — старт, Keypad 4 и Keypad 6 — руль, Keypad 8 — газ, Esc — выход; P — пауза; Tab — рекорды"},
        LineCase{"NotWanted", "en", Arrows, false, ""}, LineCase{"NotWantedWithLetters", "ru", Letters, false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace shoals::testing
