// A window's pictures: the step's, the still title's, and those between steps.
#include "picture/WindowPictures.h"

namespace shoals {

void WindowPictures::ShowStep(const Game& game) {
    History.StepTaken(game, Screen.DrawsBetween());
    const StepView& view = History.Latest();
    // A still title whose picture is on screen is neither drawn nor shown again.
    if (Painter.TitleStays(view, game.Ui) && Screen.MayKeepPicture()) {
        Screen.KeepPicture();
        return;
    }
    Painter.DrawStep(view, Screen.PictureScale());
    Screen.ShowStepPicture();
}

bool WindowPictures::DrawBetween(double fraction) {
    PictureMoment moment;
    if (!History.Between(fraction, moment)) return false;
    Painter.Draw(moment, Screen.PictureScale());
    return true;
}

} // namespace shoals
