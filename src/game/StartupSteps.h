// The start-up steps that may fail, the way a run has them run, and what a recording keeps of their failures.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/HighscoreTable.h"

namespace shoals {

// The start-up steps that can fail. Pictures, the mesh's read and the waves are the game's own data: their
// failure stops start-up (but for the table). Sound output and the first music track belong to the machine:
// without them the game goes on silently.
enum class StartupStep : uint8_t { Pictures, Mesh, Waves, SoundOutput, Music, Highscores };

// A start-up step that failed and the text the player was shown. A recording keeps these, since they decide the
// run.
struct StartupFault {
    StartupStep Step = StartupStep::Pictures;
    std::string Text;
    bool operator==(const StartupFault&) const = default;
};

// What a replay brings of its start-up: the steps that failed and, in recordings that carry it, the table the
// run started with (its bytes as they stood after start-up's load).
struct StartupRecord {
    std::vector<StartupFault> Faults;
    std::optional<HighscoreTable> Table;
};

// How start-up has each of its steps that may fail run. Start-up runs them as they stand unless its run puts
// one of these in front: a run that records keeps which failed, a replay fails them again instead of running
// them.
class StartupStepRunner {
  public:
    virtual ~StartupStepRunner() = default;
    // Runs the step (action). An error it throws is the step's failure: start-up shows it and goes on as the step
    // decides.
    virtual void Run(StartupStep step, const std::function<void()>& action) = 0;
};

} // namespace shoals
