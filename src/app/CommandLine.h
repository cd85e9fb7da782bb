// The checks of the command line's values: a bad value ends the program with one short line and exit code 2.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/RunConfig.h"

namespace CLI {
class App;
class Validator;
} // namespace CLI

namespace shoals {

// The exit code of a bad command line or a bad input file.
inline constexpr int BadInputExitCode = 2;

// A whole number written in decimal digits only (no sign, no spaces) within min..max.
std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max);
// "FRAME:FILE": FRAME from 1 (the first step's picture), FILE not empty.
std::optional<ScreenshotRequest> ParseScreenshot(std::string_view spec);

// Validators for CLI11, each refusing with a message that quotes at most a short piece of the value.
CLI::Validator SeedCheck();       // --seed: any non-negative whole number, taken mod 2^32
CLI::Validator ScreenshotCheck(); // --screenshot FRAME:FILE
// --lang: a language code such as en or ru (whether the game has it is known once its catalogs are found).
CLI::Validator LanguageCheck();

// Parses the command line. Returns the exit code when the program should end here: 0 after --help, 2 after a
// bad command line, which is reported as "shoals: ..." in one line on standard error.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv);

// Why path names no folder the program can enter: "No such file or directory", "not a folder", ...
std::string WhyNoFolder(const std::string& path);

// Prints "shoals: TEXT" on standard error; returns BadInputExitCode.
int RefuseInput(const std::string& text);

} // namespace shoals
