// A window's pictures: each step's picture drawn from the view it took, the pictures between steps, the picture of
// a pause, and over each the HUD of its step and the texts the drawing side chooses. Whoever runs the window decides
// when each is drawn, and presents it.
#pragma once
#include <string>
#include <utility>

#include "core/FrontView.h"
#include "core/GameTexts.h"
#include "core/PictureOverlay.h"
#include "core/StepView.h"
#include "core/TextSetter.h"
#include "core/WindowServices.h"
#include "picture/HudPicture.h"
#include "picture/InBetween.h"
#include "picture/OverlayTexts.h"
#include "picture/Painter.h"
#include "picture/TablePicture.h"

namespace shoals {

// Where the texts over the pictures stand, in parts of the middle 4:3's height from its top: the line of keys
// between the title's logo (its lower edge at 0.45) and the top of its blue band (0.5), the word for pause a third
// of the way down, over the sea ahead and clear of the boat (which sails just below the middle).
inline constexpr double KeysLineCentre = 0.475;
inline constexpr double PauseWordCentre = 1.0 / 3;

// The texts over a picture of a step in this game state: the title's line of keys (none where it is empty),
// the word for pause while paused.
PictureOverlay OverlayFor(uint8_t gameState, bool paused, const std::string& keysLine, const GameTexts& texts);

class WindowPictures {
  public:
    // setter: sets the HUD's texts and those over the picture. keysLine: the line of keys the title names under
    // its logo, or none where it is empty.
    explicit WindowPictures(TextSetter& setter, std::string keysLine = {})
        : Hud(setter), Overlay(setter), Table(setter), Setter(setter), KeysLine(std::move(keysLine)) {}
    // Opens the faces of the HUD and of the texts over the picture; false with the reason where one cannot be had
    // (the pictures are drawn without its texts).
    bool OpenFaces(std::string& error);
    // After start-up: the pictures and the mesh it read go to the drawing side, and the texts over them are the
    // run's.
    void Prepare(const Game& game, const Assets& loaded) {
        Painter.Prepare(loaded);
        Texts = &game.Texts;
    }
    // The run's screens over the title, drawn over every picture from now on (null: none).
    void ShowFront(const FrontView* front) { Front = front; }
    // The next picture sets its viewport and projection again (the window was clicked).
    void FormResize() { Painter.FormResize(); }

    // The view the coming step fills where its picture is taken.
    StepView& ViewForNextStep() { return History.ViewForNextStep(); }
    // The step ran to its end: its view is the latest picture's. With between, the game as it left the step is
    // kept too, for the pictures between this step and the next.
    void StepTaken(const Game& game, bool between);
    // Whether the picture on screen, the still title's, stands for the latest step's as well, were it still
    // there: then it need not be drawn.
    bool TitleStays() const { return Painter.TitleStays(History.Latest()); }
    // The latest step's picture, the HUD and the texts over it, for the caller to present.
    void DrawStep(const PictureFrame& frame);
    // The picture at fraction (0 to 1) of the way from the last step's picture toward the next one's, the HUD of
    // the step it comes from over it; false, drawing nothing, when there is none yet.
    bool DrawBetween(double fraction, const PictureFrame& frame);
    // While the game is paused: the last picture shown (a step's, or one between steps) drawn again from its
    // views, its HUD and the word for pause over it; false, drawing nothing, before the first step's picture.
    bool DrawPaused(const PictureFrame& frame);
    // Deletes the texts' textures; call while the context is still current.
    void ReleaseTextures();
    // Where the last picture drawn stood: at this fraction of the way from its step's picture toward the next
    // (0 for a step's own picture).
    double ShownFraction() const { return LastFraction; }

  private:
    void DrawOver(const StepView& step, bool paused, const PictureFrame& frame);

    shoals::Painter Painter;
    HudPicture Hud;
    OverlayTexts Overlay;
    TablePicture Table;
    TextSetter& Setter;
    StepHistory History;
    const std::string KeysLine; // the run's, alive as long as the pictures that point to it
    const GameTexts* Texts = &OriginalTexts();
    const FrontView* Front = nullptr;
    bool StepShown = false;
    double LastFraction = 0; // of the last picture shown: 0 for a step's own
};

} // namespace shoals
