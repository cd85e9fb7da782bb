// The program's two runs: headless (a replay, no window, no picture) and in a window.
#pragma once
#include <cstdint>

#include "app/RunSetup.h"
#include "game/Replay.h"

namespace shoals {

// A replay as fast as it goes, with no window, no sound device and no picture: nothing is drawn at all.
int RunHeadless(const RunSetup& run, ReplayReader& reader);
// A live game, or a replay (reader not null) one step per 33 ms tick, in a window.
int RunWindowed(const RunSetup& run, ReplayReader* reader, uint32_t seed);

} // namespace shoals
