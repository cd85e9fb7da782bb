// The values of the run's choices, read from words (any case, as every word of the settings file) and written back.
#include "app/ChoiceValues.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "core/Excerpt.h"
#include "core/GameTexts.h"
#include "core/Random.h"
#include "game/Replay.h"
#include "platform/KeyMap.h"

namespace shoals {
namespace {

// Lengths are compared first, so the loop can index both words by one counter, and a mere
// beginning such as "ye" does not pass for "yes".
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Each byte goes through unsigned char because tolower is undefined for a negative char, which
    // a byte of a non-English letter may be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Got(std::string_view value) { return ", got '" + Excerpt(value) + "'"; }

struct DisplayWordOf {
    const char* Word;
    DisplayChoice Display;
};

// Read in both directions: ReadDisplay finds the choice by its word and DisplayWord the word by
// its choice, so a choice left out here could be neither typed nor written back.
constexpr std::array<DisplayWordOf, 3> DisplayWords{{{"fullscreen", DisplayChoice::Fullscreen},
                                                     {"desktop", DisplayChoice::Desktop},
                                                     {"window", DisplayChoice::Window}}};

} // namespace

// Takes digits alone: a sign, a space or an empty text gives nothing. Leading zeros are accepted
// but count towards the 18 characters.
std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max) {
    if (text.empty() || text.size() > 18) return std::nullopt; // 18 digits never overflow a long long
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // "480" grows as 4, 48, 480.
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

// The first colon divides the text, so the file name may hold more of them: "120:a:b.bmp" is frame
// 120 and file "a:b.bmp". An empty file name is refused.
std::optional<ScreenshotRequest> ParseScreenshot(std::string_view spec) {
    size_t colon = spec.find(':');
    if (colon == std::string_view::npos || colon + 1 == spec.size()) return std::nullopt;
    // The upper bound lets the number fit the int it is cast to below.
    std::optional<long long> frame = ParseWholeNumber(spec.substr(0, colon), 1, INT32_MAX);
    if (!frame) return std::nullopt;
    return ScreenshotRequest{static_cast<int>(*frame), std::string(spec.substr(colon + 1))};
}

// Like the other Read functions here, returns nothing on success and otherwise the reason for the
// refusal, leaving the field as it was.
std::optional<std::string> ReadYesNo(std::string_view text, bool& field) {
    for (std::string_view yes : {"yes", "true", "on", "1"})
        if (SameWord(text, yes)) {
            field = true;
            return std::nullopt;
        }
    for (std::string_view no : {"no", "false", "off", "0"})
        if (SameWord(text, no)) {
            field = false;
            return std::nullopt;
        }
    return "expects yes or no" + Got(text);
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

std::optional<std::string> ReadVolume(std::string_view text, int& field) {
    int value = 0;
    bool fits = !text.empty() && text.size() <= 9; // nine digits never overflow an int
    for (char c : text) {
        if (c < '0' || c > '9') fits = false;
        // Digits stop being added once the text is known not to fit, so a long row of them cannot
        // overflow the value.
        if (fits) value = value * 10 + (c - '0');
    }
    if (!fits || value > 100) return "expects a whole number from 0 to 100" + Got(text);
    field = value;
    return std::nullopt;
}

std::optional<std::string> ReadKey(std::string_view text, int& field) {
    const std::optional<int> scancode = ScancodeFromKeyName(text);
    if (!scancode)
        return "expects one of SDL's key names (Left, A, Space, Keypad 8, Left Shift, ...)" + Got(text);
    // A null answer means the key is free; otherwise the answer is worded to follow "it" in the
    // message.
    if (const char* use = OtherUseOfKey(*scancode))
        return "expects a key the game does not use otherwise" + Got(text) + " (it " + use + ")";
    field = *scancode;
    return std::nullopt;
}

std::optional<std::string> ReadDisplay(std::string_view text, DisplayChoice& field) {
    for (const DisplayWordOf& word : DisplayWords)
        if (SameWord(text, word.Word)) {
            field = word.Display;
            return std::nullopt;
        }
    return "expects fullscreen, desktop or window" + Got(text);
}

// A choice missing from the table gives an empty word.
std::string DisplayWord(DisplayChoice display) {
    for (const DisplayWordOf& word : DisplayWords)
        if (word.Display == display) return word.Word;
    return {};
}

// Whether the game has texts in the language is found out once every choice is read (the catalogs are beside the
// data): here only its form.
std::optional<std::string> ReadLanguage(std::string_view text, std::string& field) {
    // The constant's own spelling is stored, whatever case was typed.
    if (SameWord(text, DesktopLanguage)) {
        field = DesktopLanguage;
        return std::nullopt;
    }
    // The language in small letters, a territory after it in capitals.
    std::string code(text);
    bool territory = false;
    // The underscore raises the flag before its own turn and is unchanged by toupper: "PT_br"
    // becomes "pt_BR".
    for (char& c : code) {
        if (c == '_') territory = true;
        c = static_cast<char>(territory ? std::toupper(static_cast<unsigned char>(c))
                                        : std::tolower(static_cast<unsigned char>(c)));
    }
    // The form is judged after the letters are recased, so the case typed cannot cause a refusal.
    if (!IsLanguageCode(code)) return "expects auto or a language code such as en or ru" + Got(text);
    field = code;
    return std::nullopt;
}

std::optional<std::string> ReadSeed(std::string_view text, std::optional<uint32_t>& field) {
    const std::optional<uint32_t> seed = ParseSeed(text);
    if (!seed) return "expects a non-negative whole number" + Got(text);
    field = seed;
    return std::nullopt;
}

// Requests add up: each accepted one is appended, and earlier ones stay.
std::optional<std::string> ReadScreenshot(std::string_view text, std::vector<ScreenshotRequest>& field) {
    const std::optional<ScreenshotRequest> request = ParseScreenshot(text);
    if (!request) return "expects FRAME:FILE with FRAME a whole number from 1" + Got(text);
    field.push_back(*request);
    return std::nullopt;
}

std::optional<std::string> ReadBenchSize(std::string_view text, BenchChoices& field) {
    const size_t x = text.find('x');
    const auto side = [&](std::string_view digits) { return ParseWholeNumber(digits, BenchSideMin, BenchSideMax); };
    // Without an "x" both sides must be empty by hand: npos + 1 wraps to 0, and the whole text
    // would be read as the height.
    const auto width = x == std::string_view::npos ? std::nullopt : side(text.substr(0, x));
    const auto height = x == std::string_view::npos ? std::nullopt : side(text.substr(x + 1));
    // Both sides are checked before either is stored, so a bad height never leaves a new width
    // behind.
    if (!width || !height)
        return "expects WIDTHxHEIGHT, each from " + std::to_string(BenchSideMin) + " to " +
               std::to_string(BenchSideMax) + " (the game's sizes are 640x480 and 800x600)" + Got(text);
    field.Width = static_cast<int>(*width);
    field.Height = static_cast<int>(*height);
    return std::nullopt;
}

// Since no sign is read, a negative minimum would admit nothing below zero.
std::optional<std::string> ReadWholeNumber(std::string_view text, int min, int max, int& field) {
    const std::optional<long long> value = ParseWholeNumber(text, min, max);
    if (!value)
        return "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) + Got(text);
    field = static_cast<int>(*value);
    return std::nullopt;
}

} // namespace shoals
