// The faults a run met on its machine, kept for its recording and brought back by its replay: the start-up steps
// that failed and the music tracks that would not open. They stand in front of start-up's steps and of the music
// player; the game holds nothing of them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/Platform.h"
#include "game/Startup.h"
#include "game/StartupSteps.h"

namespace shoals {

// Start-up's steps as a run that records or replays has them run. Every step that fails is kept with its text,
// in order, for the recording's start-up lines. Replaying, a step the recording names fails again with the
// recorded text instead of running, whether or not this machine has the fault.
class RecordedStartup final : public StartupStepRunner {
  public:
    // replayed: the faults the replay recorded (none for a live run).
    explicit RecordedStartup(std::vector<StartupFault> replayed = {}) : Replayed(std::move(replayed)) {}
    void Run(StartupStep step, const std::function<void()>& action) override;
    // The steps that failed, the replayed ones among them, in order.
    const std::vector<StartupFault>& Failed() const { return Met; }

  private:
    const StartupFault* ReplayedFault(StartupStep step) const;

    std::vector<StartupFault> Replayed, Met;
};

// The music player as a run that records or replays sees it. An open or play that fails on this machine is
// kept, for the recording's music-error line; replaying, the open after a music-error line fails with its text
// without reaching the player, as it failed when recorded.
class RecordedMusic final : public MusicDevice {
  public:
    explicit RecordedMusic(MusicDevice& player) : Player(player) {}
    void Open(const std::string& fileName) override;
    void Play() override;
    // A replay's music-error line: the next open fails with this text (an empty one makes none fail).
    void FailNextOpen(const std::string& text) { ReplayedFailure = text; }
    // The text of the player's own failure since the last call (empty: none), taken.
    std::string TakeFailure() { return std::exchange(Failure, std::string()); }

  private:
    MusicDevice& Player;
    std::string ReplayedFailure, Failure;
};

// Start-up as a run that records or replays has it: the steps run through a RecordedStartup, which fails again
// the steps the record names. The table the record carries, if it does, is the one the game starts with: no
// table file is read then, and none written at the exit. Returns the steps that failed, in order.
std::vector<StartupFault> StartUpAsRecorded(Game& game, uint32_t seed, StartupInputs inputs,
                                            const StartupRecord& recorded);

} // namespace shoals
