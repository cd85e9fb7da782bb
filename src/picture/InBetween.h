// Pictures between steps: the views the last steps left, and the picture at a fraction of the way from the last
// step's picture toward the next one's. The steps never learn of these pictures.
#pragma once
#include <array>

#include "core/StepView.h"
#include "picture/Painter.h"

namespace shoals {

// What a picture between two steps shows, made from three views the steps left: the last step's own (shown),
// the one before it (before), and the game as the last step left it (after), which the next step's picture
// will show of the world. The boat, the waves, the spray and the popups go from shown toward after. The logo's
// fade, the camera's lift and the title's frames, which the next step sets before its picture, go on at the
// pace they went from before to shown (before is null where that pace is unknown: a first step, a new state).
// Across a jump (another game state in after, a boat placed anew) the picture is shown's own.
PictureMoment BlendViews(const StepView* before, const StepView& shown, const StepView& after, double fraction,
                         HeightGrid& mixedRipples, SineTableValues& mixedSine);

// The views of the last steps, kept for the pictures between them. Made once; nothing is allocated after.
class StepHistory {
  public:
    // The view the coming step fills where its picture is taken.
    StepView& ViewForNextStep();
    // The step ran to its end: its view is the latest picture's. With between, the game as it left the step is
    // taken as well, for the pictures between this step and the next.
    void StepTaken(const Game& game, bool between);
    const StepView& Latest() const { return Views[Newest]; }
    // The picture at fraction (0 to 1) of the way from the last step's picture toward the next one's; none
    // before a step with its after-view was taken.
    bool Between(double fraction, PictureMoment& moment);

  private:
    std::array<StepView, 2> Views;
    int Newest = 0;
    int Consecutive = 0;   // steps taken one after the other, the last one included
    bool Filling = false;  // a step was handed a view and has not ended (it failed: its view is not whole)
    bool AfterTaken = false;
    StepView After;
    HeightGrid MixedRipples{};
    SineTableValues MixedSine{};
};

} // namespace shoals
