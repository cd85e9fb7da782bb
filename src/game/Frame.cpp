// RunStep: the spine that calls every step of a frame in its fixed order.
#include "game/Frame.h"

#include "game/Hud.h"
#include "game/Logo.h"
#include "game/Rules.h"
#include "game/Sound.h"
#include "world/Boat.h"
#include "world/Particles.h"
#include "world/Pickups.h"
#include "world/Scene.h"
#include "world/Terrain.h"

namespace shoals {
namespace {

void HidePanel(Game& game) { HideIfShown(game.Ui.Strip); }
void ShowPanel(Game& game) { ShowIfHidden(game.Ui.Strip); }
void HideScoreTable(Game& game) { HideIfShown(game.Ui.ScorePanel); }
void HideMemo(Game& game) { HideIfShown(game.Ui.TablePanel); }

// The null test sits here because TakeStepView takes a reference; each kind of frame can then ask
// for its view without checking.
void TakeView(const Game& game, StepView* view, const FrameSteps& steps) {
    if (view != nullptr) steps.TakeStepView(game, *view);
}

void TitleFrame(Game& game, StepView* view, const FrameSteps& steps) {
    steps.AdvanceTitle(game);
    TakeView(game, view, steps);
    // The view is already taken, so the frame that starts a game still shows the title. RunStep
    // has chosen its branch by now, and the rest of the title frame runs after the start as well.
    if (game.Keys.Held(VkSpace)) steps.StartNewGame(game);
    HideScoreTable(game);
    steps.RefreshTitleSineTable(game);
    HidePanel(game);
    HideMemo(game);
}

// The picture shows the world as the last frame left it: the view is taken before the simulation moves on.
void PlayingFrame(Game& game, StepView* view, const FrameSteps& steps) {
    ShowPanel(game);
    steps.FadeLogo(game);
    steps.LowerCamera(game);
    TakeView(game, view, steps);
    // Without a view the step gets a null target instead of being left out, so the sequence of
    // steps is the same with and without a picture.
    steps.ShimmerPickups(game, view != nullptr ? &view->PickupShimmer : nullptr);
    steps.AnimateWaves(game);
    steps.ReadQualityKeys(game);
    steps.SteerBoat(game);
    steps.MoveBoat(game);
    steps.AgeParticles(game);
    steps.MorphTerrain(game);
    steps.MusicStep(game);
    steps.CheckLevelEnd(game);
    steps.UpdatePickups(game);
    steps.CollectPickups(game);
    // Has to stay ahead of CheckGameOver: a hide after it would take away a score panel shown in
    // the same step.
    HideScoreTable(game);
    steps.AgePopups(game);
    steps.CheckGameOver(game);
    // Comes last so that the captions and the gauge carry the time, level, score and life this
    // step ended with.
    steps.RefreshHud(game);
}

void GameOverFrame(Game& game, StepView* view, const FrameSteps& steps) {
    TakeView(game, view, steps);
    HidePanel(game);
}

// F12 before F11; only the display width is compared.
void DisplayModeKeys(Game& game) {
    // The width test keeps a held key from switching again in each frame: once the display reports
    // 800, F12 does nothing more.
    Display& display = *game.Platform.Screen;
    if (game.Keys.Held(VkF12) && display.DisplayWidth() != 800) display.SetDisplayMode(800, 600, 32);
    if (game.Keys.Held(VkF11) && display.DisplayWidth() != 640) display.SetDisplayMode(640, 480, 16);
}

// Designated initialisers must follow the order of declaration in FrameSteps, which is not the
// order of the calls: ShimmerPickups stands near the end but runs before AnimateWaves. An entry
// left out would be a null pointer, called unchecked.
const FrameSteps DefaultSteps = {
    .AdvanceTitle = &shoals::AdvanceTitle,
    .StartNewGame = &shoals::StartNewGame,
    .RefreshTitleSineTable = [](Game& game) { RefreshSineTable(game, 1000); },
    .FadeLogo = &shoals::FadeLogo,
    .LowerCamera = &shoals::LowerCamera,
    .AnimateWaves = &shoals::AnimateWaves,
    .ReadQualityKeys = &shoals::ReadQualityKeys,
    .SteerBoat = &shoals::SteerBoat,
    .MoveBoat = &shoals::MoveBoat,
    .AgeParticles = &shoals::AgeParticles,
    .MorphTerrain = &shoals::MorphTerrain,
    .MusicStep = &shoals::MusicStep,
    .CheckLevelEnd = &shoals::CheckLevelEnd,
    .UpdatePickups = &shoals::UpdatePickups,
    .CollectPickups = &shoals::CollectPickups,
    .AgePopups = &shoals::AgePopups,
    .CheckGameOver = &shoals::CheckGameOver,
    .RefreshHud = &shoals::RefreshHud,
    .ShimmerPickups = &shoals::ShimmerPickups,
    .TakeStepView = &shoals::TakeStepView,
};

} // namespace

const FrameSteps& GameSteps() { return DefaultSteps; }

void RunStep(Game& game, StepView* view, const FrameSteps& steps) {
    AdvanceSoundClock(game);
    // A step that changes GameState takes effect here in the next call. A state with no frame of
    // its own still fills the view.
    switch (game.GameState) {
    case TitleState: TitleFrame(game, view, steps); break;
    case PlayingState: PlayingFrame(game, view, steps); break;
    case GameOverState: GameOverFrame(game, view, steps); break;
    default: TakeView(game, view, steps); break;
    }
    DisplayModeKeys(game);
    // Taken after the panels were shown or hidden, so the HUD part of the view can be newer than
    // its world part.
    if (view != nullptr) TakeHudView(game, *view);
}

} // namespace shoals
