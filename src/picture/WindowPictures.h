// A window's pictures: each step's picture drawn from the view it took and shown (or the still title kept on
// screen), and the pictures between steps.
#pragma once
#include "core/StepView.h"
#include "picture/InBetween.h"
#include "picture/Painter.h"
#include "picture/PictureScreen.h"

namespace shoals {

class WindowPictures : public StepPictures {
  public:
    // widescreen: the view widens to the window's (or the off-screen picture's) shape.
    explicit WindowPictures(PictureScreen& screen, bool widescreen = false) : Screen(screen) {
        Painter.SetWidescreen(widescreen);
    }
    // After start-up: the pictures it loaded go to the drawing side.
    void Prepare(const Game& game) { Painter.Prepare(game); }
    // The window's client size changed, or a click asks for the viewport and projection again.
    void FormResize(int clientWidth, int clientHeight) { Painter.FormResize(clientWidth, clientHeight); }

    StepView& ViewForNextStep() override { return History.ViewForNextStep(); }
    void ShowStep(const Game& game) override;
    // The picture at fraction (0 to 1) of the way from the last step's picture toward the next one's, drawn for
    // the platform to present; false, drawing nothing, when there is none yet.
    bool DrawBetween(double fraction);

  private:
    PictureScreen& Screen;
    shoals::Painter Painter;
    StepHistory History;
};

} // namespace shoals
