// The benchmark mode of the game: playing frames back to back in a real window, timed one by one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/RunConfig.h"

namespace CLI {
class App;
}

namespace shoals {

struct BenchOptions {
    int Frames = 0;           // frames to time; 0 = no benchmark
    int Warmup = 100;         // frames run first and not timed
    int Level = 1;            // the level played (its number of pickups)
    std::string Size = "640x480";
    std::vector<ScreenshotRequest> Screenshots; // in a window: pictures of these frames, warm-up included
    bool DesktopFullscreen = false; // the picture drawn off screen and scaled to the desktop (else a window)
    bool Sharp =
        false; // with DesktopFullscreen: the picture at the screen's resolution (--bench-size unused)
    bool Smooth = false; // after each step a picture half way to the next, timed on its own
    bool Widescreen = false; // the view widened to the window's or the screen's shape
};

// The options, each checked as it is read: frames 1..BenchFramesMax, warm-up 0..BenchFramesMax, a level from
// 1, and a size WIDTHxHEIGHT of BenchSideMin..BenchSideMax each (640x480 and 800x600 are the game's own).
inline constexpr int BenchFramesMax = 1000000;
inline constexpr int BenchLevelMax = 1000000;
inline constexpr int BenchSideMin = 64, BenchSideMax = 4096;
void AddBenchOptions(CLI::App& app, BenchOptions& options);
// Plays with Up and Left held (spray and a turning boat) and prints the median, 95th and 99th percentile
// (with Smooth, of the steps and of the pictures between them apart). An error of start-up or of a frame is
// reported and the benchmark goes on, as the game does. Start-up reads the game's files from dataFolder and the
// high-score table from highscoreFile (as TableFileOfLiveRun names it), and the end puts the table back as it was.
int RunBench(const BenchOptions& options, bool headless, uint32_t seed, const std::string& dataFolder,
             const std::string& highscoreFile);

} // namespace shoals
