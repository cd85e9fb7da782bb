// A window's pictures: each step's picture drawn from the view it took and shown (or the still title kept on
// screen), the pictures between steps, the picture of a pause, and the texts over them.
#pragma once
#include <string>
#include <utility>

#include "core/GameTexts.h"
#include "core/PictureOverlay.h"
#include "core/StepView.h"
#include "picture/InBetween.h"
#include "picture/Painter.h"
#include "picture/PictureScreen.h"

namespace shoals {

// Where the texts over the pictures stand, in parts of the middle 4:3's height from its top: the line of keys
// between the title's logo (its lower edge at 0.45) and the top of its blue band (0.5), the word for pause a third
// of the way down, over the sea ahead and clear of the boat (which sails just below the middle).
inline constexpr double KeysLineCentre = 0.475;
inline constexpr double PauseWordCentre = 1.0 / 3;

// The texts over a picture of a step in this game state: the title's line of keys (none where it is empty),
// the word for pause while paused.
PictureOverlay OverlayFor(uint8_t gameState, bool paused, const std::string& keysLine, const GameTexts& texts);

class WindowPictures : public StepPictures {
  public:
    // widescreen: the view widens to the window's (or the off-screen picture's) shape. keysLine: the line of
    // keys the title names under its logo, or none where it is empty.
    explicit WindowPictures(PictureScreen& screen, bool widescreen = false, std::string keysLine = {})
        : Screen(screen), KeysLine(std::move(keysLine)) {
        Painter.SetWidescreen(widescreen);
    }
    // After start-up: the pictures and the mesh it read go to the drawing side, and the texts over them are the
    // run's.
    void Prepare(const Game& game, const Assets& loaded) {
        Painter.Prepare(loaded);
        Texts = &game.Texts;
    }
    // The window's client size changed, or a click asks for the viewport and projection again.
    void FormResize(int clientWidth, int clientHeight) { Painter.FormResize(clientWidth, clientHeight); }

    StepView& ViewForNextStep() override { return History.ViewForNextStep(); }
    void ShowStep(const Game& game) override;
    // The picture at fraction (0 to 1) of the way from the last step's picture toward the next one's, drawn for
    // the platform to present; false, drawing nothing, when there is none yet.
    bool DrawBetween(double fraction);
    // While the game is paused: the last picture shown (a step's, or one between steps) drawn again from its
    // views, with the word for pause over it, for the platform to present; false, drawing nothing, before the
    // first step's picture.
    bool DrawPaused();

  private:
    void SetOverlay(uint8_t gameState, bool paused);

    PictureScreen& Screen;
    shoals::Painter Painter;
    StepHistory History;
    const std::string KeysLine; // the run's, alive as long as the pictures that point to it
    const GameTexts* Texts = &OriginalTexts();
    bool StepShown = false;
    double LastFraction = 0; // of the last picture shown: 0 for a step's own
};

} // namespace shoals
