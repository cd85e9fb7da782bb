// The drawing side of the game: what a picture shows and how it is drawn, from views the steps left, never
// from the game's changing state. It holds all the drawing's own resources: the pictures' texture objects,
// the size pictures are drawn at, and what the title's picture on screen shows.
#pragma once
#include "core/Assets.h"
#include "core/StepView.h"
#include "core/WindowServices.h"
#include "core/Widgets.h"
#include "picture/Overlays.h"
#include "picture/PictureStart.h"
#include "picture/Textures.h"

namespace shoals {

// What one picture shows: a step's own picture, or one at a fraction of the way toward the next step's. What
// does not move between steps (the islands, the pickups, the quality) is Shown's; the moving things stand
// where the fraction puts them.
struct PictureMoment {
    const StepView* Shown = nullptr;
    const StepView* Next = nullptr; // the view the moving things go toward (Shown itself at fraction 0)
    double Fraction = 0;
    double TitleFrames = 0;
    float LogoAlpha = 0;
    float CameraLift = 0;
    float BoatX = 0, BoatZ = 0, Heading = 0, HeadingCos = 0;
    const HeightGrid* Ripples = nullptr;
    const SineTableValues* SineTable = nullptr;
};

// A step's own picture: everything as the view shows it.
PictureMoment MomentOf(const StepView& view);

class Painter {
  public:
    // After start-up: the pictures it read go into texture objects of their own with the texture state it sets;
    // where start-up could not read them all, none are kept and the default texture takes each picture as it is
    // drawn. The boat is drawn from the mesh start-up read. Both stay the caller's, alive while pictures are drawn.
    void Prepare(const Assets& loaded);
    // The viewport and the projection are set again at the next picture, its size the same or not (a click on
    // the window asks for that).
    void FormResize() { Size.FormResize(Size.Width(), Size.Height()); }
    // Whether the picture on screen stands for this title step's: the still title (no band) with the same logo
    // at the same fade, and no widget over it. The screen must also still show it.
    bool TitleStays(const StepView& view) const;
    // Draws the picture at the frame's size and scale (its viewport and projection set anew where the size
    // changed); the caller presents it.
    void Draw(const PictureMoment& moment, const PictureFrame& frame);
    void DrawStep(const StepView& view, const PictureFrame& frame) { Draw(MomentOf(view), frame); }

  private:
    void DrawPlaying(const PictureMoment& moment);

    PictureTextures Textures;
    const QZMesh* BoatMesh = nullptr;
    PictureSize Size;
    // The title picture on screen, if it showed no band: a next one that looks the same is the same pixels.
    bool StillTitleShown = false;
    TitleLook LastTitle;
};

} // namespace shoals
