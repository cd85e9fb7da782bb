// A window's pictures: the step's, those between steps, the paused one, and the HUD and the texts over each.
#include "picture/WindowPictures.h"

#include <vector>

namespace shoals {

PictureOverlay OverlayFor(uint8_t gameState, bool paused, const std::string& keysLine, const GameTexts& texts) {
    PictureOverlay overlay;
    if (gameState == TitleState && !keysLine.empty()) overlay.KeysLine = {&keysLine, KeysLineCentre};
    if (paused) overlay.PauseWord = {&texts[TextId::Paused], PauseWordCentre};
    return overlay;
}

bool WindowPictures::OpenFaces(std::string& error) {
    std::vector<FontSpec> faces(HudPicture::Faces().begin(), HudPicture::Faces().end());
    faces.insert(faces.end(), OverlayTexts::Faces().begin(), OverlayTexts::Faces().end());
    faces.insert(faces.end(), TablePicture::Faces().begin(), TablePicture::Faces().end());
    return Setter.Open(faces, error);
}

// The HUD is part of the game's picture, and the texts go over both: off screen they are drawn into it and scale
// with it.
void WindowPictures::DrawOver(const StepView& step, bool paused, const PictureFrame& frame) {
    Hud.Draw(step.Hud, frame);
    // A game watched is no title: the title's line of keys stays off its pictures.
    const bool watching = Front != nullptr && (Front->Shown == FrontView::Screen::Watching ||
                                               Front->Shown == FrontView::Screen::Demo);
    static const std::string none;
    Overlay.Draw(OverlayFor(step.GameState, paused, watching ? none : KeysLine, *Texts), frame);
    if (Front != nullptr) Table.Draw(*Front, frame);
}

void WindowPictures::StepTaken(const Game& game, bool between) {
    History.StepTaken(game, between);
    StepShown = true;
    LastFraction = 0;
}

void WindowPictures::DrawStep(const PictureFrame& frame) {
    const StepView& view = History.Latest();
    Painter.DrawStep(view, frame);
    DrawOver(view, false, frame);
}

bool WindowPictures::DrawBetween(double fraction, const PictureFrame& frame) {
    PictureMoment moment;
    if (!History.Between(fraction, moment)) return false;
    Painter.Draw(moment, frame);
    DrawOver(*moment.Shown, false, frame);
    LastFraction = fraction;
    return true;
}

// The picture stands where the pause found it: at the fraction of the last picture between steps, if that was
// the last one shown.
bool WindowPictures::DrawPaused(const PictureFrame& frame) {
    if (!StepShown) return false;
    PictureMoment moment;
    if (LastFraction > 0 && History.Between(LastFraction, moment))
        Painter.Draw(moment, frame);
    else
        Painter.DrawStep(History.Latest(), frame);
    DrawOver(History.Latest(), true, frame);
    return true;
}

void WindowPictures::ReleaseTextures() {
    Hud.ReleaseTextures();
    Overlay.ReleaseTextures();
    Table.ReleaseTextures();
}

} // namespace shoals
