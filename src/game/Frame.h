// The frame driver and the window's handlers: start-up, resize, click, keys, one frame, shutdown.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Events.h"
#include "core/Game.h"

namespace shoals {

// The steps a frame calls, in one table so that a test can put stubs in their place and watch the order.
struct FrameSteps {
    using Step = void (*)(Game&);
    // title frame
    Step DrawTitlePicture, StartNewGame, RefreshTitleSineTable;
    // playing frame
    Step DrawLogoFade, PlaceCamera, DrawTerrain, DrawWater, DrawParticles, DrawPickups, DrawBoat, AnimateWaves,
        ReadQualityKeys, SteerBoat, MoveBoat, AgeParticles, MorphTerrain, MusicStep, CheckLevelEnd, UpdatePickups,
        CollectPickups, AgePopups, CheckGameOver, RefreshHud;
    // game-over frame
    Step DrawGameOverPicture;
};

// The game's own steps.
const FrameSteps& GameSteps();

// A game as the window is designed, before start-up: every variable zero, the widgets at their design state.
void PrepareGame(Game& game, const Services& services);

// Start-up in its fixed order. A step that fails is shown in the error box and kept in StartupFaults; it
// never escapes. Broken data (a picture, the mesh's read, a wave) skips the remaining steps but the table's
// load; no sound output or no first track only silences the game and start-up goes on. The steps named in
// recorded (a replay's) fail again with their recorded texts instead of running. A recorded table is the table
// the game starts with: no table file is read then, and none is written at the exit (HighscoreFile is cleared).
void FormCreate(Game& game, uint32_t seed, const StartupRecord& recorded = {});
void FormResize(Game& game, int clientWidth, int clientHeight);
void FormClick(Game& game, int clientWidth, int clientHeight);
void FormKeyDown(Game& game, int virtualKey);
void RenderFrame(Game& game, const FrameSteps& steps = GameSteps());
// What every picture starts with: cleared, the quality's smoothing, the sizes of lines and points at this
// scale of the design's pixels, the depth test and blending, and the matrix pushed (popped at its end).
void StartPicture(uint8_t gameState, uint8_t highQuality, double pictureScale);
// Shutdown: releases the context (the platform's) and saves the high-score table to its file, if it has one.
void FormDestroy(Game& game);

// Applies one event between frames, or runs the frame it brings; an error escaping a handler is shown and the
// next event runs normally. Returns false once the window has been closed.
void ApplyEvent(Game& game, const InputEvent& event);

// Shows an error in the error box (and keeps it for the state dump); the detail goes to standard error only.
void ReportError(Game& game, const std::string& text, const std::string& detail = {});

} // namespace shoals
