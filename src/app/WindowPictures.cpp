// A windowed run's pictures: the step's, the still title's, and those between steps.
#include "app/WindowPictures.h"

namespace shoals {

void WindowPictures::ShowStep(const Game& game) {
    History.StepTaken(game, Platform.DrawsBetween());
    const StepView& view = History.Latest();
    // A still title whose picture is on screen is neither drawn nor swapped again.
    if (Painter.TitleStays(view, game.Ui) && Platform.MayKeepPicture()) {
        Platform.KeepPicture();
        return;
    }
    Painter.DrawStep(view, Platform.PictureScale());
    Platform.SwapBuffers();
}

bool WindowPictures::DrawBetween(double fraction) {
    PictureMoment moment;
    if (!History.Between(fraction, moment)) return false;
    Painter.Draw(moment, Platform.PictureScale());
    return true;
}

} // namespace shoals
