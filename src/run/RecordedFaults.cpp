// The faults a run met on its machine: recorded as they happen, failed again as a replay brings them back.
#include "run/RecordedFaults.h"

#include <exception>

#include "core/GameError.h"

namespace shoals {

void RecordedStartup::Run(StartupStep step, const std::function<void()>& action) {
    if (const StartupFault* fault = ReplayedFault(step)) {
        // A recording without its table starts from the table file it is given, as far as that goes.
        if (step == StartupStep::Highscores) {
            try {
                action();
            } catch (const std::exception&) {
            }
        }
        Met.push_back(*fault);
        throw GameError(fault->Text);
    }
    try {
        action();
    } catch (const std::exception& error) {
        Met.push_back({step, error.what()});
        throw;
    }
}

const StartupFault* RecordedStartup::ReplayedFault(StartupStep step) const {
    for (const StartupFault& fault : Replayed)
        if (fault.Step == step) return &fault;
    return nullptr;
}

void RecordedMusic::Open(const std::string& fileName) {
    if (!ReplayedFailure.empty()) throw GameError(std::exchange(ReplayedFailure, std::string()));
    try {
        Player.Open(fileName);
    } catch (const std::exception& error) {
        Failure = error.what();
        throw;
    }
}

void RecordedMusic::Play() {
    try {
        Player.Play();
    } catch (const std::exception& error) {
        Failure = error.what();
        throw;
    }
}

std::vector<StartupFault> StartUpAsRecorded(Game& game, uint32_t seed, StartupInputs inputs,
                                            const StartupRecord& recorded) {
    // The replay's table, bytes and all, in place of any file.
    if (recorded.Table) {
        game.Records = HighscoreRecords{*recorded.Table, false};
        game.HighscoreFile.clear();
    }
    RecordedStartup steps(recorded.Faults);
    inputs.Steps = &steps;
    StartUpGame(game, seed, inputs);
    return steps.Failed();
}

} // namespace shoals
