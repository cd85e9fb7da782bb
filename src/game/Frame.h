// The frame driver: one step of the game, its steps in their fixed order. A step changes the game and draws
// nothing: where a picture is wanted, it takes a view where its picture is drawn from, and the picture is drawn
// from that view once the step has ended.
#pragma once
#include "core/Game.h"
#include "core/StepView.h"

namespace shoals {

// The steps a frame calls, in one table so that a test can put stubs in their place and watch the order.
struct FrameSteps {
    using Step = void (*)(Game&);
    // title frame
    Step AdvanceTitle, StartNewGame, RefreshTitleSineTable;
    // playing frame
    Step FadeLogo, LowerCamera, AnimateWaves, ReadQualityKeys, SteerBoat, MoveBoat, AgeParticles, MorphTerrain,
        MusicStep, CheckLevelEnd, UpdatePickups, CollectPickups, AgePopups, CheckGameOver, RefreshHud;
    void (*ShimmerPickups)(Game&, Shimmer*);
    // every frame: the view its picture shows, taken where the picture is drawn from
    void (*TakeStepView)(const Game&, StepView&);
};

// The game's own steps.
const FrameSteps& GameSteps();

// One frame: the keyboard sample is the game's Keys; dispatch on GameState, then the display-mode keys. With a
// view, the frame fills it where its picture is drawn from (the title's after its counter and logo, play's after
// the logo's fade, the camera's descent and the pillars' shimmer, game over's at once) and takes what the HUD
// shows at its end; without, it takes none, and the game goes exactly the same way. An error escaping a step ends
// the frame there. (The form's RenderFrame.)
void RunStep(Game& game, StepView* view = nullptr, const FrameSteps& steps = GameSteps());

} // namespace shoals
