// The checks of the command line's values and the one-line report of a bad command line.
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "core/GameTexts.h"
#include "game/Replay.h"

namespace shoals {

std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max) {
    if (text.empty() || text.size() > 18) return std::nullopt; // 18 digits never overflow a long long
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<ScreenshotRequest> ParseScreenshot(std::string_view spec) {
    size_t colon = spec.find(':');
    if (colon == std::string_view::npos || colon + 1 == spec.size()) return std::nullopt;
    std::optional<long long> frame = ParseWholeNumber(spec.substr(0, colon), 1, INT32_MAX);
    if (!frame) return std::nullopt;
    return ScreenshotRequest{static_cast<int>(*frame), std::string(spec.substr(colon + 1))};
}

CLI::Validator SeedCheck() {
    return CLI::Validator(
        [](std::string& value) {
            if (ParseSeed(value)) return std::string();
            return "expects a non-negative whole number, got '" + Excerpt(value) + "'";
        },
        // The help names the value through the option's type name, not through its check.
        "");
}

CLI::Validator ScreenshotCheck() {
    return CLI::Validator(
        [](std::string& value) {
            if (ParseScreenshot(value)) return std::string();
            return "expects FRAME:FILE with FRAME a whole number from 1, got '" + Excerpt(value) + "'";
        },
        "");
}

CLI::Validator LanguageCheck() {
    return CLI::Validator(
        [](std::string& value) {
            if (IsLanguageCode(value)) return std::string();
            return "expects a language such as en or ru, got '" + Excerpt(value) + "'";
        },
        "");
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return app.exit(error); // --help
        // CLI11's own messages may quote a whole value: keep the line short.
        return RefuseInput(Excerpt(error.what(), 200));
    }
    return std::nullopt;
}

std::string WhyNoFolder(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
    return S_ISDIR(info.st_mode) ? "a folder that cannot be used" : "not a folder";
}

int RefuseInput(const std::string& text) {
    std::cerr << "shoals: " << text << std::endl;
    return BadInputExitCode;
}

} // namespace shoals
