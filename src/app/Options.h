// The program's options: what the command line asked for, as read and checked.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Bench.h"
#include "app/Settings.h"
#include "core/GameTexts.h"

namespace CLI {
class App;
}

namespace shoals {

// The command line as given, and what the run makes of it with the player's settings.
struct Options {
    // The flags as given; the run uses Config, where the settings file fills in what the command line left.
    bool Windowed = false;
    bool DesktopFullscreen = false;
    bool Headless = false;
    bool NoErrorBox = false;
    bool Smooth = false;
    bool Sharp = false;
    bool Widescreen = false;
    bool NoVsync = false;
    bool NoFallback = false;
    std::string Lang; // --lang, checked by LanguageCheck
    std::string SeedText; // as given; checked by SeedCheck
    std::string Record, Replay, DumpState, DataDir;
    std::vector<std::string> Screenshots; // N:FILE, checked by ScreenshotCheck
    std::string FrameTimes;
    bool Verify = false;    // --verify, with or without a file
    std::string VerifyFile; // --verify FILE: one shared recording instead of the kept games
    BenchOptions Bench;
    std::string DataFolder;                      // the data folder found (absolute): every game file is read there
    std::string HighscoreFile = "highscore.dat"; // chosen by TableFileOfLiveRun or TableFileOfReplay
    RunConfig Config; // the run's configuration: the settings file's, the command line winning
    GameTexts Texts; // the run's texts, resolved before anything starts

    std::optional<uint32_t> Seed() const;
};

// Every option, each documented where it is declared, and the keys and the table's place after them (--help).
void AddOptions(CLI::App& app, Options& options);

// The screenshot requests of --screenshot (checked as the command line was read).
std::vector<ScreenshotRequest> ParseScreenshots(const std::vector<std::string>& specs);

// The files named on the command line as absolute paths, taken relative to the folder the game was started in:
// the messages about them name them whole.
void MakePathsAbsolute(Options& options);

// What the command line gave explicitly, as the settings file's values it wins over.
CommandLineChoices GivenOnTheCommandLine(const Options& options);

} // namespace shoals
