// Pictures between steps: the views of the last two steps, their blend at a fraction, and its drawing.
#include "game/InBetween.h"

#include <cmath>

#include "core/Numbers.h"
#include "game/Frame.h"
#include "gl/GlTable.h"
#include "graphics/Overlays.h"
#include "world/Boat.h"
#include "world/Particles.h"
#include "world/Pickups.h"
#include "world/Scene.h"

namespace shoals {
namespace {

constexpr uint8_t TitleState = 0;
constexpr uint8_t PlayingState = 1;
constexpr uint8_t GameOverState = 3;
// The boat sails at most a tenth a step along each axis: a longer way between two steps is a new placing.
constexpr double LongestSail = 0.5;

// Fraction 0 gives back the exact value, with no rounding. Otherwise the sum runs in double and is
// rounded once: from 2 to 4 at 0.25 gives 2.5.
float Mix(float from, float to, double fraction) {
    if (fraction == 0) return from;
    return Single(double(from) + (double(to) - double(from)) * fraction);
}

// Turns the short way round: from 359 to 1 through 0, whatever whole turns lie between the two.
float MixHeading(float from, float to, double fraction) {
    if (fraction == 0) return from;
    // The remainder lies within -180..180. From 359 to 1 the difference is -358 and the remainder
    // 2, so halfway is 360, not 180; the result is not brought back under 360.
    double turn = std::remainder(double(to) - double(from), 360.0);
    return Single(double(from) + turn * fraction);
}

// Tells whether two views are too far apart to blend. The title counter must have gone up by
// exactly 1, and is widened to 64 bits so that the subtraction cannot overflow.
bool Jumped(const StepView& older, const StepView& newer) {
    if (older.GameState != newer.GameState) return true;
    // The counter wraps past its largest value: its pictures jump there too.
    if (newer.GameState == TitleState)
        return static_cast<int64_t>(newer.TitleCounter) - static_cast<int64_t>(older.TitleCounter) != 1;
    // Either axis alone is enough for a jump; a move of exactly 0.5 still blends.
    if (newer.GameState == PlayingState)
        return std::fabs(double(newer.BoatX) - double(older.BoatX)) > LongestSail ||
               std::fabs(double(newer.BoatZ) - double(older.BoatZ)) > LongestSail;
    return false;
}

// Writes into storage the caller supplies; to and mixed need at least as many elements as from.
template <typename Table> void MixTables(const Table& from, const Table& to, double fraction, Table& mixed) {
    for (size_t i = 0; i < from.size(); ++i)
        mixed[i] = Mix(from[i], to[i], fraction);
}

} // namespace

// Reads the game between steps without changing it. The title counter, the logo's alpha and the
// camera's lift are therefore worked out one step ahead, to match the point within a frame where
// its picture is drawn.
void ReadStepView(const Game& game, StepView& view) {
    view.GameState = game.GameState;
    view.HighQuality = game.HighQuality;
    view.TitleCounter = NextTitleCounter(game.FrameCounter);
    view.LogoAlpha = game.LogoAlpha;
    view.CameraLift = game.CameraLift;
    // Needs the counter already moved on above. In states other than title and play, the plain
    // alpha and lift copied before stay.
    if (game.GameState == TitleState) view.LogoAlpha = TitleLogoAlpha(view.TitleCounter, game.LogoAlpha);
    if (game.GameState == PlayingState) {
        view.LogoAlpha = FadedLogoAlpha(game.LogoAlpha);
        view.CameraLift = DescendedCameraLift(game);
    }
    view.BoatX = game.BoatX;
    view.BoatZ = game.BoatZ;
    view.Heading = game.Heading;
    view.HeadingCos = game.HeadingCos;
    view.TimeLeft = game.TimeLeft;
    view.Ripples = game.Ripples;
    view.SineTable = game.SineTable;
    view.Particles = game.Particles;
    view.Pickups = game.Pickups;
    view.Popups = game.Popups;
    // Keeps the generator's state with the view, so that each picture drawn from this view starts
    // its jitter from the same numbers.
    view.Jitter = game.Rng;
}

// Blends from older towards newer. After a jump newer stands in for both and the fraction becomes
// 0, so the new state shows at once with nothing drawn between the two.
Blend BlendViews(const StepView& older, const StepView& newer, double fraction) {
    Blend blend;
    const bool jumped = Jumped(older, newer);
    const StepView& from = jumped ? newer : older;
    const double f = jumped ? 0.0 : fraction;
    // Points into the caller's view, which has to outlive the blend and stay unchanged while it is
    // used.
    blend.Base = &from;
    blend.Fraction = f;
    // The counter keeps its fraction: 10 at 0.25 becomes 10.25 frames.
    blend.TitleFrames = double(from.TitleCounter) + f;
    blend.LogoAlpha = Mix(from.LogoAlpha, newer.LogoAlpha, f);
    blend.BoatX = Mix(from.BoatX, newer.BoatX, f);
    blend.BoatZ = Mix(from.BoatZ, newer.BoatZ, f);
    blend.Heading = MixHeading(from.Heading, newer.Heading, f);
    blend.HeadingCos = Mix(from.HeadingCos, newer.HeadingCos, f);
    blend.CameraLift = Mix(from.CameraLift, newer.CameraLift, f);
    return blend;
}

void StepHistory::Capture(const Game& game) {
    // Flips between slots 0 and 1, so the new view overwrites the older one and the last newer one
    // becomes the older.
    Newer = 1 - Newer;
    ReadStepView(game, Views[Newer]);
    if (Count < 2) ++Count;
}

bool StepHistory::Draw(const Game& game, double fraction) {
    if (!Ready()) return false;
    const StepView& newer = Views[Newer];
    const Blend blend = BlendViews(Older(), newer, fraction);
    const StepView& view = *blend.Base;
    // The ripples and the boat's shading tables are blended only where they are drawn between two steps.
    const HeightGrid* ripples = &view.Ripples;
    // Both pointers start at the base view's own tables, so a picture that needs no mixing copies
    // nothing.
    const std::array<float, SineTableSize>* sine = &view.SineTable;
    if (blend.Fraction != 0 && view.GameState == PlayingState) {
        // The quality comes from the base view, as it does for the drawing below, so the ripples
        // are mixed only for a picture drawn in that quality.
        if (view.HighQuality == 1) {
            for (int i = 0; i < GridSize; ++i)
                MixTables(view.Ripples[i], newer.Ripples[i], blend.Fraction, MixedRipples[i]);
            ripples = &MixedRipples;
        }
        MixTables(view.SineTable, newer.SineTable, blend.Fraction, MixedSine);
        sine = &MixedSine;
    }
    // Stands outside the try block: the pops below undo the matrix it leaves pushed, and must not
    // run if it throws.
    StartPicture(view.GameState, view.HighQuality, game.Platform.Screen->PictureScale());
    try {
        switch (view.GameState) {
        case TitleState:
            DrawTitle(game, blend.TitleFrames, blend.LogoAlpha);
            gl.glEnable(GL_DEPTH_TEST);
            break;
        case PlayingState: {
            DrawLogo(game, blend.LogoAlpha);
            // The camera and the water get the same blended place; changing one without the other
            // would set them apart.
            AimCamera(blend.BoatX, blend.BoatZ, blend.CameraLift);
            DrawTerrain(game);
            DrawWater(game, *ripples, view.HighQuality, CameraPlace{blend.BoatX, blend.BoatZ, blend.CameraLift});
            // Particles, pickups and popups are not mixed from two views. The base view's lists go
            // in with the fraction, and the drawing places them.
            DrawParticles(view.Particles, blend.Fraction);
            // A copy: the picture's shimmer never moves the game's own generator.
            Random jitter = view.Jitter;
            DrawPickups(view.Pickups, view.Popups, view.TimeLeft, jitter, blend.Fraction);
            DrawBoat(game, BoatPose{blend.BoatX, blend.BoatZ, blend.Heading, blend.HeadingCos}, *sine);
            break;
        }
        case GameOverState:
            DrawGameOverPicture(game);
            break;
        default:
            break;
        }
    } catch (...) {
        // Each way out after StartPicture pops exactly once; otherwise a failed picture would
        // leave the matrix stack deeper for the next.
        gl.glPopMatrix();
        throw;
    }
    gl.glPopMatrix();
    return true;
}

} // namespace shoals
