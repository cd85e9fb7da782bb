// The values the run's choices take, read from the words of the settings file and the command line and written
// back: yes or no, volumes, keys by SDL's names, the display, languages, seeds, screenshots, the benchmark's size.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/RunConfig.h"

namespace shoals {

// A whole number written in decimal digits only (no sign, no spaces) within min..max.
std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max);
// "FRAME:FILE": FRAME from 1 (the first step's picture), FILE not empty.
std::optional<ScreenshotRequest> ParseScreenshot(std::string_view spec);

// Each returns what the value should have been ("expects yes or no, got 'maybe'") when it is not one, leaving the
// field as it was.
std::optional<std::string> ReadYesNo(std::string_view text, bool& field);
std::string YesNo(bool value);
std::optional<std::string> ReadVolume(std::string_view text, int& field);
// A key by SDL's name; one the game uses for something else cannot steer.
std::optional<std::string> ReadKey(std::string_view text, int& field);
std::optional<std::string> ReadDisplay(std::string_view text, DisplayChoice& field);
std::string DisplayWord(DisplayChoice display);
// "auto" or a language code such as en or ru (any case; whether the game has it is found out with the catalogs).
std::optional<std::string> ReadLanguage(std::string_view text, std::string& field);
std::optional<std::string> ReadSeed(std::string_view text, std::optional<uint32_t>& field);
std::optional<std::string> ReadScreenshot(std::string_view text, std::vector<ScreenshotRequest>& field);
// WIDTHxHEIGHT, each side from BenchSideMin to BenchSideMax.
std::optional<std::string> ReadBenchSize(std::string_view text, BenchChoices& field);
// A whole number from min to max (a range the command line checks first, in CLI11's words).
std::optional<std::string> ReadWholeNumber(std::string_view text, int min, int max, int& field);

// The benchmark's bounds: frames 1..BenchFramesMax, warm-up 0..BenchFramesMax, a level from 1, sides of
// BenchSideMin..BenchSideMax (640x480 and 800x600 are the game's own).
inline constexpr int BenchFramesMax = 1000000;
inline constexpr int BenchLevelMax = 1000000;
inline constexpr int BenchSideMin = 64, BenchSideMax = 4096;

} // namespace shoals
