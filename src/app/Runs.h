// The program's runs: headless (a replay, no window, no picture), in a window, and the check of the kept games.
#pragma once
#include <cstdint>

#include "app/RunSetup.h"
#include "game/Replay.h"
#include "run/KeptGameCheck.h"

namespace shoals {

// A replay as fast as it goes, with no window, no sound device and no picture: nothing is drawn at all.
int RunHeadless(const RunSetup& run, ReplayReader& reader);
// A live game, or a replay (reader not null) one step per 33 ms tick, in a window.
int RunWindowed(const RunSetup& run, ReplayReader* reader, uint32_t seed);
// --verify: the kept games checked against the table (exit code 0 when every score is verified, else 1), or with
// a file, what that recording reaches (2 when it cannot be read or played to its end).
int RunVerify(const RunSetup& run);

// The texts a kept game plays in: the language its recording carries; each language's catalog read once.
RecordingPlayer::TextsOf TextsOfReplays(const std::string& dataFolder);

} // namespace shoals
