// The benchmark mode of the game: playing frames back to back in a real window, timed one by one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/RunConfig.h"

namespace shoals {

// Plays with Up and Left held (spray and a turning boat), the configuration's benchmark (--bench and the options
// after it) headless or in a window of its size (or the desktop full screen, sharp, widescreen, with pictures between
// steps as it says), and prints the median, 95th and 99th percentile (with pictures between steps, of the steps and
// of those apart). An error of start-up or of a frame is reported and the benchmark goes on, as the game does.
// Start-up reads the game's files from the data folder and the high-score table from highscoreFile (as
// TableFileOfLiveRun names it), and the end puts the table back as it was.
int RunBench(const RunConfig& config, uint32_t seed, const std::string& highscoreFile);

} // namespace shoals
