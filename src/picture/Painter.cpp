// The drawing side: one picture, a step's own or one between steps, drawn from the views the steps left.
#include "picture/Painter.h"

#include "gl/GlTable.h"
#include "picture/BoatPicture.h"
#include "picture/Pillars.h"
#include "picture/Scene.h"
#include "picture/Spray.h"

namespace shoals {
namespace {

// Start-up keeps its pictures in texture objects once all of them are read, with the filter it always chose.
constexpr uint8_t SmoothFilter = 1;

// Before start-up has run (or where it read no mesh) there is no boat to draw.
const QZMesh NoMesh;

bool AnyWidgetShown(const Widgets& ui) {
    return ui.Strip.Visible || ui.ScorePanel.Visible || ui.TablePanel.Visible || ui.NameBox.Visible;
}

} // namespace

PictureMoment MomentOf(const StepView& view) {
    PictureMoment moment;
    moment.Shown = &view;
    moment.Next = &view;
    moment.TitleFrames = view.FrameCounter;
    moment.LogoAlpha = view.LogoAlpha;
    moment.CameraLift = view.CameraLift;
    moment.BoatX = view.BoatX;
    moment.BoatZ = view.BoatZ;
    moment.Heading = view.Heading;
    moment.HeadingCos = view.HeadingCos;
    moment.Ripples = &view.Ripples;
    moment.SineTable = &view.SineTable;
    return moment;
}

void Painter::Prepare(const Assets& loaded) {
    Textures = PicturesOf(loaded);
    BoatMesh = &loaded.BoatMesh;
    if (loaded.PicturesRead) KeepPicturesInTextures(Textures, SmoothFilter);
}

bool Painter::TitleStays(const StepView& view) const {
    if (view.GameState != TitleState || !StillTitleShown || AnyWidgetShown(view.Hud)) return false;
    return TitleLookAt(view.FrameCounter, view.LogoAlpha) == LastTitle;
}

void Painter::Draw(const PictureMoment& moment, const PictureFrame& frame) {
    const StepView& shown = *moment.Shown;
    if (frame.Width != Size.Width() || frame.Height != Size.Height()) Size.FormResize(frame.Width, frame.Height);
    Size.SetWidescreen(frame.Widescreen);
    Size.ApplyIfChanged();
    StartPicture(shown.GameState, shown.HighQuality, frame.Scale);
    StillTitleShown = false;
    switch (shown.GameState) {
    case TitleState:
        DrawTitlePicture(Textures, moment.TitleFrames, moment.LogoAlpha);
        gl.glEnable(GL_DEPTH_TEST);
        LastTitle = TitleLookAt(moment.TitleFrames, moment.LogoAlpha);
        StillTitleShown = moment.Fraction == 0 && !LastTitle.Band;
        break;
    case PlayingState: DrawPlaying(moment); break;
    case GameOverState: DrawGameOverPicture(Textures); break;
    default: break;
    }
    gl.glPopMatrix();
}

// The world as the step before left it, the logo and the camera as this step set them.
void Painter::DrawPlaying(const PictureMoment& moment) {
    const StepView& shown = *moment.Shown;
    const StepView& next = *moment.Next;
    DrawLogoFade(Textures, moment.LogoAlpha);
    PlaceCamera(moment.BoatX, moment.BoatZ, moment.CameraLift);
    DrawTerrain(Textures, shown.Terrain, shown.LevelTextureIndex);
    DrawWater(Textures, *moment.Ripples, shown.HighQuality,
              CameraPlace{moment.BoatX, moment.BoatZ, moment.CameraLift}, Size.Reach());
    DrawParticles(shown.Particles, next.Particles, moment.Fraction);
    DrawPickups(shown.Pickups, shown.Popups, next.Popups, shown.TimeLeft, shown.PickupShimmer, moment.Fraction);
    DrawBoat(BoatMesh != nullptr ? *BoatMesh : NoMesh, shown.Terrain,
             BoatPose{moment.BoatX, moment.BoatZ, moment.Heading, moment.HeadingCos}, *moment.SineTable);
}

} // namespace shoals
