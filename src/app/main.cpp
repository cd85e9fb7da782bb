// shoals: the program entry. Parses the options, sets up the platform (a window, or none), runs the game, and ends.
#include <CLI/CLI.hpp>
#include <cfenv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Bench.h"
#include "app/Session.h"
#include "core/NullPlatform.h"
#include "game/Frame.h"
#include "game/StateDump.h"
#include "gl/GlTable.h"
#include "platform/SdlPlatform.h"

namespace {

using namespace shoals;

struct Options {
    bool Windowed = false;
    bool Headless = false;
    bool NoErrorBox = false;
    long long Seed = -1;
    std::string Record, Replay, DumpState, DataDir;
    std::vector<std::string> Screenshots; // N:FILE
    std::string FrameTimes;
    BenchOptions Bench;
};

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
    } catch (const std::exception& error) {
        ReportError(game, error.what());
    }
    if (!options.DumpState.empty() && !WriteStateDump(game, options.DumpState))
        std::cerr << "shoals: cannot write " << options.DumpState << std::endl;
}

int RunHeadless(const Options& options, ReplayReader& reader, ReplayWriter* writer) {
    FillNullGl(gl);
    NullDisplay display;
    NullSoundDevice sound;
    NullMusicDevice music;
    // Too big for the stack; alive for the whole run and freed at its end.
    const auto owned = std::make_unique<Game>();
    Game& game = *owned;
    PrepareGame(game, Services{&display, &sound, &music, &ShowErrorOnStandardError});
    try {
        FormCreate(game, reader.Seed());
    } catch (const std::exception& error) {
        ReportError(game, error.what());
    }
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

std::vector<ScreenshotRequest> ParseScreenshots(const std::vector<std::string>& specs) {
    std::vector<ScreenshotRequest> requests;
    for (const std::string& spec : specs) {
        size_t colon = spec.find(':');
        if (colon == std::string::npos) throw CLI::ValidationError("--screenshot", "expects FRAME:FILE");
        requests.push_back({std::stoi(spec.substr(0, colon)), spec.substr(colon + 1)});
    }
    return requests;
}

int RunWindowed(const Options& options, ReplayReader* reader, ReplayWriter* writer) {
    PlatformOptions platformOptions;
    platformOptions.Windowed = options.Windowed;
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
    // Too big for the stack; alive for the whole run (the platform is closed before it goes) and freed at its
    // end.
    const auto owned = std::make_unique<Game>();
    Game& game = *owned;
    PrepareGame(game, Services{&display, &platform.Sound(), &platform.Music(),
                               [&platform](const std::string& text) { platform.ShowError(text); }});
    platform.Ui = &game.Ui;
    platform.OnResize = [&game](int width, int height) { FormResize(game, width, height); };
    platform.OnClick = [&game, &platform] { FormClick(game, platform.ClientWidth(), platform.ClientHeight()); };
    uint32_t seed = reader != nullptr ? reader->Seed()
                    : options.Seed >= 0 ? static_cast<uint32_t>(options.Seed)
                                        : ClockSeed();
    if (writer != nullptr && !writer->Open(options.Record, seed))
        std::cerr << "shoals: cannot write " << options.Record << std::endl;
    try {
        FormCreate(game, seed);
    } catch (const std::exception& failure) {
        ReportError(game, failure.what());
    }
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
    // Without options the game behaves as it always has: full screen at 640 x 480, seeded from the clock.
    app.add_flag("--windowed", options.Windowed, "keep a normal window; F11 and F12 size the window only");
    app.add_option("--seed", options.Seed, "seed of the random generator (taken mod 2^32); default: the clock")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--record", options.Record, "write everything that drives the run to a replay file");
    app.add_option("--replay", options.Replay, "drive the game from a replay file; the program ends with it");
    app.add_flag("--headless", options.Headless, "with --replay: no window, no sound device, as fast as it goes");
    app.add_option("--dump-state", options.DumpState, "write the game's state as JSON when the program ends");
    app.add_flag("--no-error-box", options.NoErrorBox, "show errors on standard error only (automated runs)");
    app.add_option("--screenshot", options.Screenshots, "FRAME:FILE.png: save the picture of that frame");
    app.add_option("--frame-times", options.FrameTimes,
                   "write the time of each frame, in ms from the program's start, one a line");
    app.add_option("--data", options.DataDir, "the data folder to run in (default: the current folder)");
    AddBenchOptions(app, options.Bench);
    CLI11_PARSE(app, argc, argv);

    if (!options.DataDir.empty()) {
        // The files named on the command line stay where they were named.
        for (std::string* path : {&options.Record, &options.Replay, &options.DumpState, &options.FrameTimes})
            if (!path->empty()) *path = std::filesystem::absolute(*path).string();
        for (std::string& spec : options.Screenshots) {
            size_t colon = spec.find(':');
            if (colon != std::string::npos)
                spec = spec.substr(0, colon + 1) + std::filesystem::absolute(spec.substr(colon + 1)).string();
        }
        std::error_code error;
        std::filesystem::current_path(options.DataDir, error);
        if (error) {
            std::cerr << "shoals: cannot enter " << options.DataDir << ": " << error.message() << std::endl;
            return 1;
        }
    }
    if (options.Bench.Frames > 0) return RunBench(options.Bench, options.Headless, options.Seed);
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
    return RunWindowed(options, options.Replay.empty() ? nullptr : &reader, recording);
}
