// Times playing frames back to back: simulation, drawing, widgets and the swap, with glFinish before it.
#include "app/Bench.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/NullPlatform.h"
#include "game/Frame.h"
#include "game/Rules.h"
#include "gl/GlTable.h"
#include "platform/SdlPlatform.h"

namespace shoals {
namespace {

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

bool ParseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

void EnterPlay(Game& game, int level) {
    StartNewGame(game);
    game.Level = level;
    game.Keys = KeyboardSample{};
    game.Keys.Down[VkUp] = true;
    game.Keys.Down[VkLeft] = true;
}

std::vector<double> TimeFrames(Game& game, const BenchOptions& options) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(options.Frames));
    KeyboardSample keys = game.Keys;
    for (int frame = 0; frame < options.Warmup + options.Frames; ++frame) {
        game.Life = 100; // keep playing: the benchmark measures play, not the game-over screen
        game.TimeLeft = 50;
        auto start = std::chrono::steady_clock::now();
        game.Keys = keys;
        RenderFrame(game);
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

} // namespace

void AddBenchOptions(CLI::App& app, BenchOptions& options) {
    app.add_option("--bench", options.Frames, "benchmark: time this many playing frames back to back");
    app.add_option("--bench-warmup", options.Warmup, "benchmark: frames run before timing");
    app.add_option("--bench-level", options.Level, "benchmark: the level played");
    app.add_option("--bench-size", options.Size, "benchmark: the window size, WIDTHxHEIGHT");
}

int RunBench(const BenchOptions& options, bool headless, long long seed) {
    int width = 640, height = 480;
    if (!ParseSize(options.Size, width, height)) {
        std::fprintf(stderr, "shoals: --bench-size expects WIDTHxHEIGHT\n");
        return 2;
    }
    uint32_t seedValue = seed >= 0 ? static_cast<uint32_t>(seed) : 1u;
    const auto owned = std::make_unique<Game>(); // too big for the stack; freed at the end
    Game& game = *owned;
    if (headless) {
        FillNullGl(gl);
        static NullDisplay display;
        static NullSoundDevice sound;
        static NullMusicDevice music;
        PrepareGame(game, Services{&display, &sound, &music, nullptr});
        FormCreate(game, seedValue);
        EnterPlay(game, options.Level);
        Report(TimeFrames(game, options), "headless", options.Size, options.Level);
        FormDestroy(game);
        return 0;
    }
    SdlPlatform platform;
    PlatformOptions platformOptions;
    platformOptions.Windowed = true;
    platformOptions.SkipErrorBox = true;
    platformOptions.FinishEachFrame = true;
    std::string error;
    if (!platform.Open(platformOptions, error)) {
        std::fprintf(stderr, "shoals: %s\n", error.c_str());
        return 1;
    }
    PrepareGame(game, Services{&platform, &platform.Sound(), &platform.Music(),
                               [](const std::string& text) { std::fprintf(stderr, "shoals: %s\n", text.c_str()); }});
    platform.Ui = &game.Ui;
    platform.OnResize = [&game](int w, int h) { FormResize(game, w, h); };
    try {
        FormCreate(game, seedValue);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "shoals: start-up: %s\n", failure.what());
    }
    platform.FirstShowing();
    platform.SetDisplayMode(width, height, width == 800 ? 32 : 16);
    EnterPlay(game, options.Level);
    Report(TimeFrames(game, options), "window", options.Size, options.Level);
    try {
        FormDestroy(game); // the table start-up loaded goes back as it was
    } catch (const std::exception&) {
    }
    platform.Close();
    return 0;
}

} // namespace shoals
