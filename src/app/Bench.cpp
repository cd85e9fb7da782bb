// Times playing frames back to back: simulation, drawing, widgets, the scaling of the desktop full screen and the
// swap, with glFinish before it.
#include "app/Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/Locations.h"
#include "picture/WindowPictures.h"
#include "core/NullPlatform.h"
#include "game/Frame.h"
#include "game/Replay.h"
#include "game/Rules.h"
#include "game/Startup.h"
#include "platform/SdlPlatform.h"
#include "run/PicturesShown.h"
#include "run/WindowDisplay.h"

namespace shoals {
namespace {

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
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
    game.LevelTextureIndex = (level - 1) % LevelPictureCount;
    game.Keys = KeyboardSample{};
    game.Keys.Down[VkUp] = true;
    game.Keys.Down[VkLeft] = true;
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct BenchTimes {
    std::vector<double> Steps, Between;
};

// A window's pictures as the benchmark draws them: each step's, and with pictures between steps one half way to the
// next after it.
struct BenchPictures {
    WindowPictures& Pictures;
    SdlPlatform& Platform;
    PicturesShown& Shown;
    bool Between = false;

    void ShowStep(const Game& game) {
        Pictures.StepTaken(game, Between);
        Pictures.DrawStep(Platform.Picture());
        Shown.Present(Presented::Step);
    }
    void ShowBetween() {
        if (Pictures.DrawBetween(0.5, Platform.Picture())) Shown.Present(Presented::Between);
    }
};

// Each step is timed, its picture drawn and presented with it where there are pictures; with pictures between
// steps, so is a picture half way to the next step after each step, timed on its own.
BenchTimes TimeFrames(Game& game, const BenchChoices& options, int& errors, BenchPictures* pictures) {
    BenchTimes times;
    times.Steps.reserve(static_cast<size_t>(options.Frames));
    times.Between.reserve(static_cast<size_t>(options.Frames));
    KeyboardSample keys = game.Keys;
    for (int frame = 0; frame < options.Warmup + options.Frames; ++frame) {
        game.Life = 100; // keep playing: the benchmark measures play, not the game-over screen
        game.TimeLeft = LevelSeconds;
        auto start = std::chrono::steady_clock::now();
        game.Keys = keys;
        Guarded(errors, "frame", [&] {
            RunStep(game, pictures != nullptr ? &pictures->Pictures.ViewForNextStep() : nullptr);
            if (pictures != nullptr) pictures->ShowStep(game);
        });
        const double step = MsSince(start);
        if (frame >= options.Warmup) times.Steps.push_back(step);
        if (pictures == nullptr || !pictures->Between) continue;
        start = std::chrono::steady_clock::now();
        Guarded(errors, "picture between steps", [&] { pictures->ShowBetween(); });
        const double between = MsSince(start);
        if (frame >= options.Warmup) times.Between.push_back(between);
    }
    return times;
}

void Report(const std::vector<double>& times, const char* what, const char* where, const std::string& size,
            int level, double budget, const char* budgetName) {
    if (times.empty()) return;
    double median = Percentile(times, 0.5);
    std::printf("bench %s %s level %d: %zu %s, median %.3f ms, p95 %.3f ms, p99 %.3f ms, "
                "%.1f%% of the %s budget (median)\n",
                where, size.c_str(), level, times.size(), what, median, Percentile(times, 0.95),
                Percentile(times, 0.99), 100.0 * median / budget, budgetName);
}

void ReportAll(const BenchTimes& times, const char* where, const std::string& size, int level) {
    Report(times.Steps, "frames", where, size, level, StepMs, "33 ms");
    // A picture between steps at 60 Hz has the 16.7 ms of one refresh.
    Report(times.Between, "pictures between steps", where, size, level, 1000.0 / 60, "60 Hz");
}

} // namespace

int RunBench(const RunConfig& given, uint32_t seed, const std::string& highscoreFile) {
    const BenchChoices& options = given.Bench;
    const std::string& dataFolder = given.DataFolder;
    const int width = options.Width, height = options.Height;
    const std::string asked = std::to_string(width) + "x" + std::to_string(height);
    const bool desktop = given.Chosen.Display == DisplayChoice::Desktop;
    const auto owned = std::make_unique<Game>(); // too big for the stack; freed at the end
    Game& game = *owned;
    int errors = 0;
    if (given.Headless) {
        // The game's own cost: its steps, with no picture drawn at all.
        static NullDisplay display;
        static NullSoundDevice sound;
        static NullMusicDevice music;
        display.KeepLog = sound.KeepLog = music.KeepLog = false;
        sound.DataFolder = dataFolder;
        PrepareGame(game, Services{&display, &sound, &music, &ShowBenchError});
        game.HighscoreFile = TablePath(dataFolder, highscoreFile);
        Guarded(errors, "start-up", [&] { StartUpGame(game, seed, {dataFolder}); });
        EnterPlay(game, options.Level);
        ReportAll(TimeFrames(game, options, errors, nullptr), "headless", asked, options.Level);
        Guarded(errors, "shutdown", [&] { ShutDownGame(game); });
        return 0;
    }
    // A window of the benchmark's size (or the desktop full screen), back to back, never waiting for the display.
    RunConfig config = given;
    config.Chosen.Display = desktop ? DisplayChoice::Desktop : DisplayChoice::Window;
    config.Chosen.Vsync = false;
    config.NoErrorBox = true;
    SdlPlatform platform;
    std::string error;
    if (!platform.Open(config, error, PlatformExtras{.FinishEachFrame = true})) {
        std::fprintf(stderr, "shoals: %s\n", error.c_str());
        return 1;
    }
    // Figures and pictures hold for one renderer: the report names it first.
    std::printf("bench renderer: %s\n", platform.RendererName().c_str());
    const auto pictures = std::make_unique<WindowPictures>(platform.Texts());
    if (!pictures->OpenFaces(error)) ShowBenchError(error);
    WindowDisplay display(platform);
    PrepareGame(game, Services{&display, &platform.Sound(), &platform.Music(), &ShowBenchError});
    game.HighscoreFile = TablePath(dataFolder, highscoreFile);
    Assets loaded;
    Guarded(errors, "start-up", [&] { StartUpGame(game, seed, {dataFolder, &loaded}); });
    pictures->Prepare(game, loaded);
    platform.FirstShowing();
    Guarded(errors, "display mode", [&] { platform.SetDisplayMode(width, height, width == 800 ? 32 : 16); });
    EnterPlay(game, options.Level);
    const PictureFrame drawn = platform.Picture();
    std::string size = platform.DrawsSharp()
                           ? std::to_string(drawn.Width) + "x" + std::to_string(drawn.Height) + " sharp"
                           : asked;
    // A widescreen picture is named by the size it is drawn at.
    if (config.Chosen.Widescreen)
        size = std::to_string(drawn.Width) + "x" + std::to_string(drawn.Height) +
               (platform.DrawsSharp() ? " sharp" : "") + " widescreen";
    PicturesShown shown(platform, config.Screenshots);
    BenchPictures benchPictures{*pictures, platform, shown, config.Chosen.Smooth};
    const BenchTimes times = TimeFrames(game, options, errors, &benchPictures);
    ReportAll(times, desktop ? "desktop-fullscreen" : "window", size, options.Level);
    Guarded(errors, "shutdown", [&] { ShutDownGame(game); }); // the table start-up loaded goes back as it was
    pictures->ReleaseTextures();
    platform.Close();
    return 0;
}

} // namespace shoals
