// Start-up in its fixed order, the game as the window is designed before it, and shutdown.
#pragma once
#include <cstdint>
#include <string>

#include "core/Assets.h"
#include "core/Game.h"
#include "game/StartupSteps.h"
#include "records/Highscore.h"

namespace shoals {

// A game as the window is designed, before start-up: every variable zero, the widgets at their design state.
void PrepareGame(Game& game, const Services& services);

// What a run hands start-up besides the seed.
struct StartupInputs {
    // The data folder: the pictures, the boat's mesh and the music's first track are found in it by the names the
    // game gives them (the sound devices were given it too; the table is read from game.HighscoreFile).
    std::string DataFolder;
    // Where the pictures and the boat's mesh go: the drawing side's, never the game's. None (a run that draws
    // nothing): they are read all the same, so that their faults are the same, and dropped.
    Assets* Loaded = nullptr;
    // How the steps that may fail are run: none, each as it stands (a run that records or replays gives its own).
    StartupStepRunner* Steps = nullptr;
};

// Start-up in its fixed order. A step that fails is shown in the error box; it never escapes. Broken data (a
// picture, the mesh's read, a wave) skips the remaining steps but the table's load; no sound output or no first
// track only silences the game and start-up goes on. The window and its GL context are the platform's, made
// before; the pictures' textures the drawing side's, made after from what start-up read into inputs.Loaded.
// (The form's FormCreate.)
void StartUpGame(Game& game, uint32_t seed, const StartupInputs& inputs);

// Shutdown (the form's FormDestroy): saves the high-score table to its file, if it has one (the platform releases
// the context), and with it what the run keeps beside it (companion, where given).
void ShutDownGame(Game& game, TableSaveCompanion* companion = nullptr);

} // namespace shoals
