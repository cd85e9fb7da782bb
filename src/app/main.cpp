// shoals: the program entry. Parses the options, sets up the platform (a window, or none), runs the game, and ends.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cfenv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <memory>

#include "app/Bench.h"
#include "app/ClosingDisplay.h"
#include "app/CommandLine.h"
#include "app/Locations.h"
#include "app/Session.h"
#include "core/GameError.h"
#include "core/NullPlatform.h"
#include "game/Frame.h"
#include "game/StateDump.h"
#include "records/Highscore.h"
#include "gl/GlTable.h"
#include "platform/SdlPlatform.h"

namespace {

using namespace shoals;

struct Options {
    bool Windowed = false;
    bool DesktopFullscreen = false;
    bool Headless = false;
    bool NoErrorBox = false;
    std::string SeedText; // as given; checked by SeedCheck
    std::string Record, Replay, DumpState, DataDir;
    std::vector<std::string> Screenshots; // N:FILE, checked by ScreenshotCheck
    std::string FrameTimes;
    BenchOptions Bench;
    std::string HighscoreFile = "highscore.dat"; // chosen by TableFileOfLiveRun or TableFileOfReplay

    std::optional<uint32_t> Seed() const { return SeedText.empty() ? std::nullopt : ParseSeed(SeedText); }
};

// The files a run writes as it goes. Whether they can be written is found out before anything starts (the
// names are reported at once, not found out at the end or never); they are opened once the run can start, so
// that a run that cannot (no display) leaves nothing behind.
struct Outputs {
    ReplayWriter Writer;
    ReplayWriter* Recording = nullptr;
    std::FILE* FrameTimes = nullptr;
};

// What --help tells after the options: the keys, and where the high-score table is kept.
std::string HelpFooter() {
    return "Keys:\n"
           "  Space        on the title: start a game\n"
           "  Left, Right  turn the boat\n"
           "  Up           throttle\n"
           "  F1, F2       low quality / high quality\n"
           "  F11, F12     640 x 480 / 800 x 600\n"
           "  Enter        on the game-over screen: store your name (or return to the title)\n"
           "  Esc          quit\n"
           "\n"
           "The high-score table is kept in " +
           HighscorePlaceForHelp() +
           "\n(by the XDG rules: $XDG_DATA_HOME/shoals, by default ~/.local/share/shoals); with --data DIR it is "
           "DIR/highscore.dat.\n"
           "A replay starts from the table its file carries and never writes the player's own.";
}

// Masks every floating-point exception and rounds to nearest with ties to even, for the whole run.
void SetFloatingPointEnvironment() {
    std::fesetround(FE_TONEAREST);
    fedisableexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
}

const auto ProgramStart = std::chrono::steady_clock::now();

uint32_t ClockSeed() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void ShowErrorOnStandardError(const std::string& text) {
    std::string shown = text;
    if (shown.empty() || shown.back() != '.') shown += '.';
    std::cerr << "shoals: " << shown << std::endl;
}

std::string SystemError(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

// Whether --record and --frame-times can be written, found out before anything starts and without changing them.
std::optional<std::string> CheckOutputs(const Options& options) {
    if (!options.Record.empty())
        if (auto error = CheckWritable(options.Record)) return "cannot write the replay " + *error;
    if (!options.FrameTimes.empty())
        if (auto error = CheckWritable(options.FrameTimes)) return "cannot write the frame times " + *error;
    return std::nullopt;
}

// Opens --record and --frame-times; returns the one-line error of the first that cannot be written.
std::optional<std::string> OpenOutputs(const Options& options, uint32_t seed, Outputs& outputs) {
    if (!options.Record.empty()) {
        if (!outputs.Writer.Open(options.Record, seed))
            return "cannot write the replay " + SystemError(options.Record);
        outputs.Recording = &outputs.Writer;
    }
    if (!options.FrameTimes.empty()) {
        outputs.FrameTimes = std::fopen(options.FrameTimes.c_str(), "w");
        if (outputs.FrameTimes == nullptr)
            return "cannot write the frame times " + SystemError(options.FrameTimes);
    }
    return std::nullopt;
}

// --frame-times: the time of each frame, in ms from the program's start.
void LogFrameTimes(Session& session, std::FILE* file) {
    if (file == nullptr) return;
    session.AfterFrame = [file] {
        std::fprintf(
            file, "%.3f\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ProgramStart)
                .count());
    };
}

// Shutdown and the state dump. The exit code: 2 when the replay held a bad line (the run went up to it), 1
// when the state dump could not be written, else 0.
int Finish(Game& game, const Options& options, const ReplayReader* reader, const Outputs& outputs) {
    try {
        FormDestroy(game);
    } catch (const HighscoreSaveError& error) {
        ReportError(game, HighscoreSaveFailureText(error.what(), game.HighscoreFile, error.StoredTable()),
                    error.Detail());
    } catch (const std::exception& error) {
        ReportError(game, HighscoreSaveFailureText(error.what(), game.HighscoreFile, std::nullopt));
    }
    if (outputs.FrameTimes != nullptr) std::fclose(outputs.FrameTimes);
    int exitCode = reader != nullptr && !reader->Error().empty() ? BadInputExitCode : 0;
    if (!options.DumpState.empty() && !WriteStateDump(game, options.DumpState)) {
        std::cerr << "shoals: cannot write the state dump " << SystemError(options.DumpState) << std::endl;
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

int RunHeadless(const Options& options, ReplayReader& reader) {
    Outputs outputs;
    if (auto error = OpenOutputs(options, reader.Seed(), outputs)) return RefuseInput(*error);
    FillNullGl(gl);
    NullDisplay display;
    NullSoundDevice sound;
    NullMusicDevice music;
    display.KeepLog = sound.KeepLog = music.KeepLog = false; // a replay may be as long as it likes
    // Too big for the stack; alive for the whole run and freed at its end.
    const auto owned = std::make_unique<Game>();
    Game& game = *owned;
    PrepareGame(game, Services{&display, &sound, &music, &ShowErrorOnStandardError});
    game.HighscoreFile = options.HighscoreFile;
    StartUp(game, reader.Seed(), &reader, outputs.Recording);
    FormResize(game, display.ClientWidth(), display.ClientHeight());
    Session session(game, outputs.Recording, &reader, [&display] { return display.Closed; });
    LogFrameTimes(session, outputs.FrameTimes);
    session.RunWholeReplay();
    return Finish(game, options, &reader, outputs);
}

// Where a live run (and the bench) keeps its table: the player's own, after the one-time copy of an old table
// from the data folder, or DIR/highscore.dat with --data.
std::string TableFileOfLiveRun(const Options& options) {
    return options.DataDir.empty() ? PreparePlayerHighscoreFile() : "highscore.dat";
}

// A replay is the same game wherever it is watched, and watching it writes no player's table. One that carries
// its table neither reads nor writes a table file (""); one from before the table line starts from
// DIR/highscore.dat with --data (and writes it back, as the regression replays expect), otherwise from an empty
// table that is written nowhere. The player's own table is never touched, nor an old one copied into place.
std::string TableFileOfReplay(const Options& options, const ReplayReader& reader) {
    return reader.Startup().Table || options.DataDir.empty() ? "" : "highscore.dat";
}

// The specs were checked as the command line was read.
std::vector<ScreenshotRequest> ParseScreenshots(const std::vector<std::string>& specs) {
    std::vector<ScreenshotRequest> requests;
    for (const std::string& spec : specs)
        if (std::optional<ScreenshotRequest> request = ParseScreenshot(spec)) requests.push_back(*request);
    return requests;
}

int RunWindowed(const Options& options, ReplayReader* reader, uint32_t seed) {
    PlatformOptions platformOptions;
    platformOptions.Windowed = options.Windowed;
    platformOptions.DesktopFullscreen = options.DesktopFullscreen;
    platformOptions.SkipErrorBox = options.NoErrorBox;
    platformOptions.TickWithoutFocus = reader != nullptr;
    platformOptions.Screenshots = ParseScreenshots(options.Screenshots);
    SdlPlatform platform;
    std::string error;
    if (!platform.Open(platformOptions, error)) {
        std::cerr << "shoals: " << error << std::endl;
        return 1;
    }
    Outputs outputs;
    if (auto failure = OpenOutputs(options, seed, outputs)) return RefuseInput(*failure);
    ClosingDisplay display(platform);
    // Too big for the stack; alive for the whole run (the platform is closed before it goes) and freed at its
    // end.
    const auto owned = std::make_unique<Game>();
    Game& game = *owned;
    PrepareGame(game, Services{&display, &platform.Sound(), &platform.Music(),
                               [&platform](const std::string& text) { platform.ShowError(text); }});
    game.HighscoreFile = options.HighscoreFile;
    platform.Ui = &game.Ui;
    platform.OnResize = [&game](int width, int height) { FormResize(game, width, height); };
    platform.OnClick = [&game, &platform] {
        FormClick(game, platform.ClientWidth(), platform.ClientHeight());
    };
    StartUp(game, seed, reader, outputs.Recording);
    platform.FirstShowing();
    Session session(game, outputs.Recording, reader, [&display] { return display.Closed; });
    LogFrameTimes(session, outputs.FrameTimes);
    platform.RunLoop(session);
    int exitCode = Finish(game, options, reader, outputs);
    platform.Close();
    return exitCode;
}

// The files named on the command line stay where they were named when the data folder becomes the current one.
void MakePathsAbsolute(Options& options) {
    for (std::string* path : {&options.Record, &options.Replay, &options.DumpState, &options.FrameTimes})
        if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    for (std::string& spec : options.Screenshots) {
        size_t colon = spec.find(':');
        if (colon != std::string::npos)
            spec = spec.substr(0, colon + 1) + std::filesystem::absolute(spec.substr(colon + 1)).string();
    }
}

} // namespace

int main(int argc, char** argv) {
    SetFloatingPointEnvironment();
    Options options;
    CLI::App app{"shoals: steer a boat among rising and sinking islands"};
    app.set_version_flag("--version", "shoals " SHOALS_VERSION, "print the version and end");
    // Without options the game behaves as it always has: full screen at 640 x 480, seeded from the clock.
    auto* windowed =
        app.add_flag("--windowed", options.Windowed, "keep a normal window; F11 and F12 size the window only");
    app.add_flag("--desktop-fullscreen", options.DesktopFullscreen,
                 "full screen at the desktop's resolution: the 640 x 480 (800 x 600) picture scaled to fit")
        ->excludes(windowed);
    app.add_option("--seed", options.SeedText,
                   "seed of the random generator (taken mod 2^32); default: the clock")
        ->check(SeedCheck());
    app.add_option("--record", options.Record, "write everything that drives the run to a replay file");
    app.add_option("--replay", options.Replay, "drive the game from a replay file; the program ends with it");
    app.add_flag("--headless", options.Headless, "with --replay: no window, no sound device, as fast as it goes");
    app.add_option("--dump-state", options.DumpState, "write the game's state as JSON when the program ends");
    app.add_flag("--no-error-box", options.NoErrorBox, "show errors on standard error only (automated runs)");
    app.add_option("--screenshot", options.Screenshots, "FRAME:FILE.png: save the picture of that frame")
        ->check(ScreenshotCheck());
    app.add_option("--frame-times", options.FrameTimes,
                   "write the time of each frame, in ms from the program's start, one a line");
    app.add_option("--data", options.DataDir,
                   "the data folder, which then keeps the high-score table too (default: the build tree's data "
                   "folder when run from it, else ../share/shoals beside the executable)");
    AddBenchOptions(app, options.Bench);
    app.footer(HelpFooter());
    if (std::optional<int> exitCode = ParseCommandLine(app, argc, argv)) return *exitCode;
    if (options.Headless && options.Replay.empty() && options.Bench.Frames == 0)
        return RefuseInput("--headless needs --replay FILE");

    DataFolderSearch dataFolder = FindDataFolder(options.DataDir);
    if (!dataFolder.Found) {
        // A --data that names no folder is a bad option value; no folder found without one, a missing install.
        if (!options.DataDir.empty()) return RefuseInput("--data: no folder " + options.DataDir);
        std::cerr << "shoals: " << DataFolderMissingText(dataFolder) << std::endl;
        return 1;
    }
    // The game's own files are named relative to its data folder, which becomes the current folder.
    MakePathsAbsolute(options);
    std::error_code error;
    std::filesystem::current_path(*dataFolder.Found, error);
    if (error) {
        std::string text = "cannot enter " + *dataFolder.Found + ": " + error.message();
        if (!options.DataDir.empty()) return RefuseInput(text);
        std::cerr << "shoals: " << text << std::endl;
        return 1;
    }
    if (options.Bench.Frames > 0) {
        options.Bench.Screenshots = ParseScreenshots(options.Screenshots);
        options.Bench.DesktopFullscreen = options.DesktopFullscreen;
        return RunBench(options.Bench, options.Headless, options.Seed().value_or(1), TableFileOfLiveRun(options));
    }
    ReplayReader reader;
    if (!options.Replay.empty()) {
        if (auto error = reader.Open(options.Replay)) return RefuseInput(*error);
    }
    bool replaying = !options.Replay.empty();
    uint32_t seed = replaying ? reader.Seed() : options.Seed().value_or(ClockSeed());
    if (auto error = CheckOutputs(options)) return RefuseInput(*error);
    options.HighscoreFile = replaying ? TableFileOfReplay(options, reader) : TableFileOfLiveRun(options);
    if (options.Headless) return RunHeadless(options, reader);
    try {
        return RunWindowed(options, replaying ? &reader : nullptr, seed);
    } catch (const std::exception& failure) {
        // Caught so that the stack unwinds: the platform's destructor gives the desktop its display mode back.
        std::cerr << "shoals: " << failure.what() << std::endl;
        return 1;
    }
}
