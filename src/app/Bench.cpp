// Times playing frames back to back: simulation, drawing, widgets, the scaling of the desktop full screen and the
// swap, with glFinish before it.
#include "app/Bench.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "core/NullPlatform.h"
#include "game/DataFolder.h"
#include "game/Frame.h"
#include "game/Replay.h"
#include "gl/GlTable.h"
#include "platform/SdlPlatform.h"

namespace shoals {
namespace {

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

bool ParseSize(std::string_view text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto w = ParseWholeNumber(text.substr(0, x), BenchSideMin, BenchSideMax);
    auto h = ParseWholeNumber(text.substr(x + 1), BenchSideMin, BenchSideMax);
    if (!w || !h) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

CLI::Validator SizeCheck() {
    return CLI::Validator(
        [](std::string& value) {
            int width = 0, height = 0;
            if (ParseSize(value, width, height)) return std::string();
            return "expects WIDTHxHEIGHT, each from " + std::to_string(BenchSideMin) + " to " +
                   std::to_string(BenchSideMax) + " (the game's sizes are 640x480 and 800x600), got '" +
                   Excerpt(value) + "'";
        },
        "WIDTHxHEIGHT");
}

// An error escaping start-up or a frame is shown (the first few) and the benchmark goes on, as the game goes
// on after its error box.
constexpr int ErrorsReported = 5;
template <typename Step> void Guarded(int& errors, const char* when, Step step) {
    try {
        step();
    } catch (const std::exception& failure) {
        if (errors < ErrorsReported) std::fprintf(stderr, "shoals: %s: %s\n", when, failure.what());
        if (++errors == ErrorsReported) std::fprintf(stderr, "shoals: further errors are not shown\n");
    }
}

// Start-up reports its own failures (and goes on): the benchmark shows them on standard error.
void ShowBenchError(const std::string& text) { std::fprintf(stderr, "shoals: %s\n", text.c_str()); }

void EnterPlay(Game& game, int level) {
    StartGameAtLevel(game, level);
    // The islands wear the picture a first game shows at this level: level 6 is sand again.
    game.LevelTextureIndex = (level - 1) % static_cast<int>(game.LevelTextures.size());
    game.Keys = KeyboardSample{};
    game.Keys.Down[VkUp] = true;
    game.Keys.Down[VkLeft] = true;
}

std::vector<double> TimeFrames(Game& game, const BenchOptions& options, int& errors) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(options.Frames));
    KeyboardSample keys = game.Keys;
    for (int frame = 0; frame < options.Warmup + options.Frames; ++frame) {
        game.Life = 100; // keep playing: the benchmark measures play, not the game-over screen
        game.TimeLeft = 50;
        auto start = std::chrono::steady_clock::now();
        game.Keys = keys;
        Guarded(errors, "frame", [&game] { RenderFrame(game); });
        auto end = std::chrono::steady_clock::now();
        if (frame >= options.Warmup) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    return times;
}

void Report(const std::vector<double>& times, const char* where, const std::string& size, int level) {
    double median = Percentile(times, 0.5);
    std::printf("bench %s %s level %d: %zu frames, median %.3f ms, p95 %.3f ms, p99 %.3f ms, "
                "%.1f%% of the 33 ms budget (median)\n",
                where, size.c_str(), level, times.size(), median, Percentile(times, 0.95), Percentile(times, 0.99),
                100.0 * median / 33.0);
}

// Figures and pictures hold for one renderer: the report names it first.
void ReportRenderer() {
    const auto text = [](GLenum name) {
        const GLubyte* value = gl.glGetString(name);
        return value == nullptr ? "unknown" : reinterpret_cast<const char*>(value);
    };
    std::printf("bench renderer: %s, OpenGL %s\n", text(GL_RENDERER), text(GL_VERSION));
}

} // namespace

void AddBenchOptions(CLI::App& app, BenchOptions& options) {
    app.add_option("--bench", options.Frames, "benchmark: time this many playing frames back to back")
        ->check(CLI::Range(1, BenchFramesMax));
    app.add_option("--bench-warmup", options.Warmup, "benchmark: frames run before timing")
        ->check(CLI::Range(0, BenchFramesMax));
    app.add_option("--bench-level", options.Level, "benchmark: the level played")
        ->check(CLI::Range(1, BenchLevelMax));
    app.add_option("--bench-size", options.Size,
                   "benchmark: the window size (the picture's with --desktop-fullscreen), WIDTHxHEIGHT")
        ->check(SizeCheck());
}

int RunBench(const BenchOptions& options, bool headless, uint32_t seed, const std::string& highscoreFile) {
    int width = 640, height = 480;
    if (!ParseSize(options.Size, width, height)) return RefuseInput("--bench-size expects WIDTHxHEIGHT");
    const auto owned = std::make_unique<Game>(); // too big for the stack; freed at the end
    Game& game = *owned;
    int errors = 0;
    if (headless) {
        FillNullGl(gl);
        static NullDisplay display;
        static NullSoundDevice sound;
        static NullMusicDevice music;
        display.KeepLog = sound.KeepLog = music.KeepLog = false;
        PrepareGame(game, Services{&display, &sound, &music, &ShowBenchError});
        game.HighscoreFile = highscoreFile;
        Guarded(errors, "start-up", [&] { FormCreate(game, seed); });
        EnterPlay(game, options.Level);
        Report(TimeFrames(game, options, errors), "headless", options.Size, options.Level);
        Guarded(errors, "shutdown", [&] { FormDestroy(game); });
        return 0;
    }
    SdlPlatform platform;
    PlatformOptions platformOptions;
    platformOptions.Windowed = !options.DesktopFullscreen;
    platformOptions.DesktopFullscreen = options.DesktopFullscreen;
    platformOptions.SkipErrorBox = true;
    platformOptions.FinishEachFrame = true;
    platformOptions.Screenshots = options.Screenshots;
    std::string error;
    if (!platform.Open(platformOptions, error)) {
        std::fprintf(stderr, "shoals: %s\n", error.c_str());
        return 1;
    }
    ReportRenderer();
    PrepareGame(game, Services{&platform, &platform.Sound(), &platform.Music(), &ShowBenchError});
    game.HighscoreFile = highscoreFile;
    platform.Ui = &game.Ui;
    platform.OnResize = [&game](int w, int h) { FormResize(game, w, h); };
    Guarded(errors, "start-up", [&] { FormCreate(game, seed); });
    platform.FirstShowing();
    Guarded(errors, "display mode", [&] { platform.SetDisplayMode(width, height, width == 800 ? 32 : 16); });
    EnterPlay(game, options.Level);
    Report(TimeFrames(game, options, errors), options.DesktopFullscreen ? "desktop-fullscreen" : "window",
           options.Size, options.Level);
    Guarded(errors, "shutdown", [&] { FormDestroy(game); }); // the table start-up loaded goes back as it was
    platform.Close();
    return 0;
}

} // namespace shoals
