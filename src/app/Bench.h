// The benchmark mode of the game: playing frames back to back in a real window, timed one by one.
#pragma once
#include <string>
#include <vector>

#include "platform/SdlPlatform.h"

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
};

void AddBenchOptions(CLI::App& app, BenchOptions& options);
// Plays with Up and Left held (spray and a turning boat) and prints the median, 95th and 99th percentile.
// Start-up reads the high-score table from highscoreFile and the end puts it back as it was.
int RunBench(const BenchOptions& options, bool headless, long long seed, const std::string& highscoreFile);

} // namespace shoals
