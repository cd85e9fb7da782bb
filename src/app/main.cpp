// shoals: the program entry. Parses the options, sets up the platform (a window, or none), runs the game, and ends.
#include <CLI/CLI.hpp>
#include <cfenv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/Bench.h"
#include "app/Locations.h"
#include "app/Session.h"
#include "core/GameError.h"
#include "core/NullPlatform.h"
#include "game/Frame.h"
#include "game/StateDump.h"
#include "gl/GlTable.h"
#include "platform/SdlPlatform.h"

namespace {

using namespace shoals;

struct Options {
    bool Windowed = false;
    bool DesktopFullscreen = false;
    bool Headless = false;
    bool NoErrorBox = false;
    long long Seed = -1;
    std::string Record, Replay, DumpState, DataDir;
    std::vector<std::string> Screenshots; // N:FILE
    std::string FrameTimes;
    BenchOptions Bench;
    std::string HighscoreFile = "highscore.dat"; // the player's own table unless --data names the folder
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
           "DIR/highscore.dat.";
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

void Finish(Game& game, const Options& options) {
    try {
        FormDestroy(game);
    } catch (const GameError& error) {
        ReportError(game, HighscoreSaveFailureText(error.what(), game.HighscoreFile), error.Detail());
    } catch (const std::exception& error) {
        ReportError(game, HighscoreSaveFailureText(error.what(), game.HighscoreFile));
    }
    if (!options.DumpState.empty() && !WriteStateDump(game, options.DumpState))
        std::cerr << "shoals: cannot write " << options.DumpState << std::endl;
}

int RunHeadless(const Options& options, ReplayReader& reader, ReplayWriter* writer) {
    FillNullGl(gl);
    NullDisplay display;
    NullSoundDevice sound;
    NullMusicDevice music;
    Game& game = *new Game; // big and alive for the whole run, like the original's unit variables
    PrepareGame(game, Services{&display, &sound, &music, &ShowErrorOnStandardError});
    game.HighscoreFile = options.HighscoreFile;
    StartUp(game, reader.Seed(), &reader, writer);
    FormResize(game, display.ClientWidth(), display.ClientHeight());
    Session session(game, writer, &reader, [&display] { return display.Closed; });
    session.RunWholeReplay();
    Finish(game, options);
    return 0;
}

// The platform's display, remembering that the game closed the window so that the main loop can end.
class ClosingDisplay : public Display {
  public:
    explicit ClosingDisplay(SdlPlatform& platform) : Platform(platform) {}
    bool Closed = false;
    int DisplayWidth() const override { return Platform.DisplayWidth(); }
    void SetDisplayMode(int width, int height, int bits) override { Platform.SetDisplayMode(width, height, bits); }
    void SwapBuffers() override { Platform.SwapBuffers(); }
    void CloseWindow() override {
        Closed = true;
        Platform.CloseWindow();
    }
    int ClientWidth() const override { return Platform.ClientWidth(); }
    int ClientHeight() const override { return Platform.ClientHeight(); }

  private:
    SdlPlatform& Platform;
};

// Checked while the options are parsed, so a malformed request is a usage error and never reaches std::stoi.
std::string CheckScreenshotSpec(const std::string& spec) {
    size_t colon = spec.find(':');
    bool frameIsNumber = colon != std::string::npos && colon > 0 && colon <= 9 &&
                         spec.find_first_not_of("0123456789") == colon;
    if (!frameIsNumber || colon + 1 == spec.size()) return "expects FRAME:FILE, FRAME a number";
    return {};
}

std::vector<ScreenshotRequest> ParseScreenshots(const std::vector<std::string>& specs) {
    std::vector<ScreenshotRequest> requests;
    for (const std::string& spec : specs) {
        size_t colon = spec.find(':');
        requests.push_back({std::stoi(spec.substr(0, colon)), spec.substr(colon + 1)});
    }
    return requests;
}

int RunWindowed(const Options& options, ReplayReader* reader, ReplayWriter* writer) {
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
    ClosingDisplay display(platform);
    Game& game = *new Game;
    PrepareGame(game, Services{&display, &platform.Sound(), &platform.Music(),
                               [&platform](const std::string& text) { platform.ShowError(text); }});
    game.HighscoreFile = options.HighscoreFile;
    platform.Ui = &game.Ui;
    platform.OnResize = [&game](int width, int height) { FormResize(game, width, height); };
    platform.OnClick = [&game, &platform] { FormClick(game, platform.ClientWidth(), platform.ClientHeight()); };
    uint32_t seed = reader != nullptr ? reader->Seed()
                    : options.Seed >= 0 ? static_cast<uint32_t>(options.Seed)
                                        : ClockSeed();
    if (writer != nullptr && !writer->Open(options.Record, seed))
        std::cerr << "shoals: cannot write " << options.Record << std::endl;
    StartUp(game, seed, reader, writer);
    platform.FirstShowing();
    Session session(game, writer, reader, [&display] { return display.Closed; });
    std::FILE* frameTimes = options.FrameTimes.empty() ? nullptr : std::fopen(options.FrameTimes.c_str(), "w");
    if (frameTimes != nullptr)
        session.AfterFrame = [frameTimes] {
            std::fprintf(frameTimes, "%.3f\n", std::chrono::duration<double, std::milli>(
                                                   std::chrono::steady_clock::now() - ProgramStart)
                                                   .count());
        };
    platform.RunLoop(session);
    if (frameTimes != nullptr) std::fclose(frameTimes);
    Finish(game, options);
    platform.Close();
    return 0;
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
    app.add_option("--seed", options.Seed, "seed of the random generator (taken mod 2^32); default: the clock")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--record", options.Record, "write everything that drives the run to a replay file");
    app.add_option("--replay", options.Replay, "drive the game from a replay file; the program ends with it");
    app.add_flag("--headless", options.Headless, "with --replay: no window, no sound device, as fast as it goes");
    app.add_option("--dump-state", options.DumpState, "write the game's state as JSON when the program ends");
    app.add_flag("--no-error-box", options.NoErrorBox, "show errors on standard error only (automated runs)");
    app.add_option("--screenshot", options.Screenshots, "FRAME:FILE.png: save the picture of that frame")
        ->check(CLI::Validator([](std::string& spec) { return CheckScreenshotSpec(spec); }, "FRAME:FILE"));
    app.add_option("--frame-times", options.FrameTimes,
                   "write the time of each frame, in ms from the program's start, one a line");
    app.add_option("--data", options.DataDir,
                   "the data folder, which then keeps the high-score table too (default: the build tree's data "
                   "folder when run from it, else ../share/shoals beside the executable)");
    AddBenchOptions(app, options.Bench);
    app.footer(HelpFooter());
    CLI11_PARSE(app, argc, argv);

    DataFolderSearch dataFolder = FindDataFolder(options.DataDir);
    if (!dataFolder.Found) {
        std::cerr << "shoals: " << DataFolderMissingText(dataFolder) << std::endl;
        return 1;
    }
    // The game's own files are named relative to its data folder, which becomes the current folder; the files
    // named on the command line stay where they were named.
    for (std::string* path : {&options.Record, &options.Replay, &options.DumpState, &options.FrameTimes})
        if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    for (std::string& spec : options.Screenshots) {
        size_t colon = spec.find(':');
        if (colon != std::string::npos)
            spec = spec.substr(0, colon + 1) + std::filesystem::absolute(spec.substr(colon + 1)).string();
    }
    std::error_code error;
    std::filesystem::current_path(*dataFolder.Found, error);
    if (error) {
        std::cerr << "shoals: cannot enter " << *dataFolder.Found << ": " << error.message() << std::endl;
        return 1;
    }
    if (options.DataDir.empty()) options.HighscoreFile = PreparePlayerHighscoreFile();
    if (options.Bench.Frames > 0) {
        options.Bench.Screenshots = ParseScreenshots(options.Screenshots);
        options.Bench.DesktopFullscreen = options.DesktopFullscreen;
        return RunBench(options.Bench, options.Headless, options.Seed, options.HighscoreFile);
    }
    if (options.Headless && options.Replay.empty()) {
        std::cerr << "shoals: --headless needs --replay FILE" << std::endl;
        return 2;
    }
    ReplayReader reader;
    if (!options.Replay.empty()) {
        if (auto error = reader.Open(options.Replay)) {
            std::cerr << "shoals: " << *error << std::endl;
            return 2;
        }
    }
    ReplayWriter writer;
    ReplayWriter* recording = options.Record.empty() ? nullptr : &writer;
    if (options.Headless) {
        if (recording != nullptr && !writer.Open(options.Record, reader.Seed())) return 2;
        return RunHeadless(options, reader, recording);
    }
    try {
        return RunWindowed(options, options.Replay.empty() ? nullptr : &reader, recording);
    } catch (const std::exception& failure) {
        // Caught so that the stack unwinds: the platform's destructor gives the desktop its display mode back.
        std::cerr << "shoals: " << failure.what() << std::endl;
        return 1;
    }
}
