// The files a run writes as it goes (the replay it records, the times of its pictures) and its end: shutdown,
// the state dump and the exit code.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/RunSetup.h"
#include "core/Game.h"
#include "game/Replay.h"
#include "run/FrameTimes.h"
#include "run/LiveRecording.h"

namespace shoals {

// Whether they can be written is found out before anything starts (the names are reported at once, not found
// out at the end or never); they are opened once the run can start, so that a run that cannot (no display)
// leaves nothing behind.
struct Outputs {
    ReplayWriter Writer;
    ReplayWriter* Recording = nullptr;
    std::FILE* FrameTimes = nullptr;
};

// Whether every file the run is to write (--record, --frame-times, --dump-state, --screenshot's) can be, found
// out before anything starts and without changing them: a regular file or a new one, never a folder, a pipe, a
// device or a link to nothing, and never the replay being played. Returns the one-line error of the first that
// cannot.
std::optional<std::string> CheckOutputs(const RunConfig& config);
// Opens --record and --frame-times; returns the one-line error of the first that cannot be written. keptCopy
// (a live run's): where the recording is copied as well, --record or not.
std::optional<std::string> OpenOutputs(const RunSetup& run, uint32_t seed, Outputs& outputs,
                                       std::string* keptCopy = nullptr);

// Shutdown and the state dump. The exit code: 2 when the replay held a bad line (the run went up to it), 1
// when the state dump could not be written, else 0. kept (a live run's): its games are kept beside the table as
// it is saved; what could not be is said on standard error.
int Finish(Game& game, const RunSetup& run, const ReplayReader* reader, const Outputs& outputs,
           const LiveRecording* kept = nullptr);

} // namespace shoals
