// The checks of the command line's values: a bad value ends the program with one short line and exit code 2.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/Choices.h"
#include "core/RunConfig.h"

namespace CLI {
class App;
class Validator;
} // namespace CLI

namespace shoals {

// The exit code of a bad command line or a bad input file.
inline constexpr int BadInputExitCode = 2;

// Declares the whole command line: every choice's options (each checked as it is read, what is given going into
// given), --version, and what --help says after the options (the keys, where the table and the settings are kept,
// every setting).
void DeclareCommandLine(CLI::App& app, CommandLineGiven& given);

// Parses the command line. Returns the exit code when the program should end here: 0 after --help, 2 after a
// bad command line, which is reported as "shoals: ..." in one line on standard error.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv);

// Why path names no folder the program can enter: "No such file or directory", "not a folder", ...
std::string WhyNoFolder(const std::string& path);

// Prints "shoals: TEXT" on standard error; returns BadInputExitCode.
int RefuseInput(const std::string& text);

} // namespace shoals
