// What a step's picture shows: the game's values taken by the step where its picture is drawn from.
#pragma once
#include <array>
#include <cstdint>

#include "core/Game.h"

namespace shoals {

using ParticlePool = std::array<Particle, ParticleSlots>;
using PickupPool = std::array<PickupSlot, PickupSlots>;
using SineTableValues = std::array<float, SineTableSize>;

// The shimmer of the pickups' pillars: every corner of every pillar shown is shifted by its own draw from the
// game's generator. The step makes those draws (they move the generator, so where later pickups land depends on
// them) and keeps the numbers here for the picture: a picture draws nothing from the generator.
struct Shimmer {
    static constexpr int CornersPerPillar = 8;
    static constexpr int MostNumbers = 2 * PickupSlots * CornersPerPillar; // every pickup and every popup shown
    std::array<double, MostNumbers> Numbers{};
    int32_t Count = 0;
};

// A step takes this where its picture is drawn from (after the title's counter, the logo's fade and the camera's
// descent, before the rest of the step runs), and the picture reads nothing else of the game's changing state.
// The grids and pools are taken in play only: the title and game-over pictures show none of them.
struct StepView {
    uint8_t GameState = TitleState;
    uint8_t HighQuality = 0;
    int32_t FrameCounter = 0; // the title's band and blinking logo run on it
    float LogoAlpha = 0;      // fading in on the title, out at the start of play
    float CameraLift = 0;
    float BoatX = 0, BoatZ = 0, Heading = 0, HeadingCos = 0;
    int32_t TimeLeft = 0;     // the pickups hide during a level change
    int32_t LevelTextureIndex = 0;
    HeightGrid Terrain{}, Ripples{};
    SineTableValues SineTable{};
    ParticlePool Particles{};
    PickupPool Pickups{}, Popups{};
    Shimmer PickupShimmer;
    // What the HUD shows over the picture, as the step left it at its end: the strip, the gauge, the game-over
    // panels, the name box with its caret and selection, the table's lines.
    Widgets Hud;
};

// The view of the game as it stands now; the shimmer is left empty (the step's shimmer draws fill it), and so is
// the HUD.
void TakeStepView(const Game& game, StepView& view);
// What the HUD shows as the game stands now: taken at the end of a step, after everything the step wrote to it.
void TakeHudView(const Game& game, StepView& view);

} // namespace shoals
