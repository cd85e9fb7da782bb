// Taking a step's view: the values its picture shows, copied out of the game.
#include "core/StepView.h"

namespace shoals {

void TakeStepView(const Game& game, StepView& view) {
    view.GameState = game.GameState;
    view.HighQuality = game.HighQuality;
    view.FrameCounter = game.FrameCounter;
    view.LogoAlpha = game.LogoAlpha;
    view.CameraLift = game.CameraLift;
    view.BoatX = game.BoatX;
    view.BoatZ = game.BoatZ;
    view.Heading = game.Heading;
    view.HeadingCos = game.HeadingCos;
    view.TimeLeft = game.TimeLeft;
    view.LevelTextureIndex = game.LevelTextureIndex;
    view.PickupShimmer.Count = 0;
    if (game.GameState != PlayingState) return;
    view.Terrain = game.Terrain;
    view.Ripples = game.Ripples;
    view.SineTable = game.SineTable;
    view.Particles = game.Particles;
    view.Pickups = game.Pickups;
    view.Popups = game.Popups;
}

// Copied into room the view kept from the steps before: once every text has been as long as it gets, nothing is
// allocated.
void TakeHudView(const Game& game, StepView& view) { view.Hud = game.Ui; }

} // namespace shoals
