// A window's pictures: the step's, the still title's, those between steps, the paused one, and their texts.
#include "picture/WindowPictures.h"

namespace shoals {

PictureOverlay OverlayFor(uint8_t gameState, bool paused, const std::string& keysLine, const GameTexts& texts) {
    PictureOverlay overlay;
    if (gameState == TitleState && !keysLine.empty()) overlay.KeysLine = {&keysLine, KeysLineCentre};
    if (paused) overlay.PauseWord = {&texts[TextId::Paused], PauseWordCentre};
    return overlay;
}

void WindowPictures::SetOverlay(uint8_t gameState, bool paused) {
    Screen.SetOverlay(OverlayFor(gameState, paused, KeysLine, *Texts));
}

void WindowPictures::ShowStep(const Game& game) {
    History.StepTaken(game, Screen.DrawsBetween());
    const StepView& view = History.Latest();
    StepShown = true;
    LastFraction = 0;
    // A still title whose picture is on screen is neither drawn nor shown again: its line of keys is there.
    if (Painter.TitleStays(view, game.Ui) && Screen.MayKeepPicture()) {
        Screen.KeepPicture();
        return;
    }
    Painter.DrawStep(view, Screen.PictureScale());
    SetOverlay(view.GameState, false);
    Screen.ShowStepPicture();
}

bool WindowPictures::DrawBetween(double fraction) {
    PictureMoment moment;
    if (!History.Between(fraction, moment)) return false;
    Painter.Draw(moment, Screen.PictureScale());
    SetOverlay(moment.Shown->GameState, false);
    LastFraction = fraction;
    return true;
}

// The picture stands where the pause found it: at the fraction of the last picture between steps, if that was
// the last one shown.
bool WindowPictures::DrawPaused() {
    if (!StepShown) return false;
    PictureMoment moment;
    if (LastFraction > 0 && History.Between(LastFraction, moment))
        Painter.Draw(moment, Screen.PictureScale());
    else
        Painter.DrawStep(History.Latest(), Screen.PictureScale());
    SetOverlay(History.Latest().GameState, true);
    return true;
}

} // namespace shoals
