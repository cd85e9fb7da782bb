// Pictures between steps: what a step's picture shows of everything that moves, kept for the last two steps,
// and the picture at a fraction of the way from one to the next. The steps never learn of these pictures.
#pragma once
#include <array>
#include <cstdint>

#include "core/Game.h"

namespace shoals {

// What the next step's picture would show of the moving things, read from a game without changing it. The
// islands and the textures are not kept: an in-between picture draws them as the last step left them.
struct StepView {
    uint8_t GameState = 0;
    uint8_t HighQuality = 0;
    int32_t TitleCounter = 0; // the counter the title picture is drawn with
    float LogoAlpha = 0;      // fading in on the title, out at the start of play
    float BoatX = 0, BoatZ = 0, Heading = 0, HeadingCos = 0;
    float CameraLift = 0;
    int32_t TimeLeft = 0;
    HeightGrid Ripples{};
    std::array<float, SineTableSize> SineTable{};
    std::array<Particle, ParticleSlots> Particles{};
    std::array<PickupSlot, PickupSlots> Pickups{}, Popups{};
    Random Jitter; // the generator as the pickups' shimmer draws from it
};

void ReadStepView(const Game& game, StepView& view);

// The moving things of one picture between two step views. Base is the view whose pools, ripples and sine
// table are drawn, aged by Fraction of a step; across a jump (another game state, a boat placed anew, a
// counter that wrapped) it is the newer view at fraction 0.
struct Blend {
    const StepView* Base = nullptr;
    double Fraction = 0;
    double TitleFrames = 0;
    float LogoAlpha = 0;
    float BoatX = 0, BoatZ = 0, Heading = 0, HeadingCos = 0;
    float CameraLift = 0;
};

// The picture at fraction (0 to 1) of the way from older's picture to newer's; at 0 exactly older's.
Blend BlendViews(const StepView& older, const StepView& newer, double fraction);

// The step views of the last two steps, and the pictures between them. Made once; nothing is allocated after.
class StepHistory {
  public:
    // Takes the view of the game as the last step (or start-up) left it.
    void Capture(const Game& game);
    // Forgets the steps seen: the next in-between picture waits for two new ones.
    void Forget() { Count = 0; }
    bool Ready() const { return Count >= 2; }
    // Draws the picture at fraction (0 to 1) of the way from the last step's picture to the next one's, and
    // changes nothing of the game; the caller presents it. False, drawing nothing, until two steps were seen.
    bool Draw(const Game& game, double fraction);

  private:
    const StepView& Older() const { return Views[1 - Newer]; }

    std::array<StepView, 2> Views;
    int Newer = 0;
    int Count = 0;
    HeightGrid MixedRipples{};
    std::array<float, SineTableSize> MixedSine{};
};

} // namespace shoals
