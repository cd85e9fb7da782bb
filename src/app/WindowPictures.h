// A windowed run's pictures: each step's picture drawn from the view it took and shown (or the still title kept
// on screen), and with --smooth the pictures between steps.
#pragma once
#include "app/Session.h"
#include "picture/InBetween.h"
#include "picture/Painter.h"
#include "platform/SdlPlatform.h"

namespace shoals {

class WindowPictures : public StepPictures {
  public:
    explicit WindowPictures(SdlPlatform& platform) : Platform(platform) {}
    // After start-up: the pictures it loaded go to the drawing side.
    void Prepare(const Game& game) { Painter.Prepare(game); }
    // The window's client size changed, or a click asks for the viewport and projection again.
    void FormResize(int clientWidth, int clientHeight) { Painter.FormResize(clientWidth, clientHeight); }

    StepView& ViewForNextStep() override { return History.ViewForNextStep(); }
    void ShowStep(const Game& game) override;
    // The picture at fraction (0 to 1) of the way from the last step's picture toward the next one's, drawn for
    // the platform to present; false, drawing nothing, when there is none yet.
    bool DrawBetween(double fraction);
    // The last step's picture, drawn again (the benchmark times it with the pictures between steps).
    const StepView& LatestView() const { return History.Latest(); }

  private:
    SdlPlatform& Platform;
    shoals::Painter Painter;
    StepHistory History;
};

} // namespace shoals
