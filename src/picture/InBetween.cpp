// Pictures between steps: the views of the last steps and the picture at a fraction of the way between them.
#include "picture/InBetween.h"

#include <cmath>
#include <cstdint>

#include "picture/Mix.h"

namespace shoals {
namespace {

// The boat sails at most a tenth a step along each axis: a longer way between two steps is a new placing.
constexpr double LongestSail = 0.5;

bool Jumped(const StepView& shown, const StepView& after) {
    if (shown.GameState != after.GameState) return true;
    return shown.GameState == PlayingState &&
           (std::fabs(double(after.BoatX) - double(shown.BoatX)) > LongestSail ||
            std::fabs(double(after.BoatZ) - double(shown.BoatZ)) > LongestSail);
}

// On from now at the pace it came from before.
float Carry(float before, float now, double fraction) {
    if (fraction == 0) return now;
    return Single(double(now) + (double(now) - double(before)) * fraction);
}

template <typename Table> void MixTables(const Table& from, const Table& to, double fraction, Table& mixed) {
    for (size_t i = 0; i < from.size(); ++i) mixed[i] = Mix(from[i], to[i], fraction);
}

// The title's frames run one a step; past the counter's largest value they wrap, and the picture holds there.
double TitleFrames(const StepView* before, const StepView& shown, double fraction) {
    const bool oneOn =
        before != nullptr && static_cast<int64_t>(shown.FrameCounter) - static_cast<int64_t>(before->FrameCounter) == 1;
    return double(shown.FrameCounter) + (oneOn ? fraction : 0.0);
}

} // namespace

PictureMoment BlendViews(const StepView* before, const StepView& shown, const StepView& after, double fraction,
                         HeightGrid& mixedRipples, SineTableValues& mixedSine) {
    const bool jumped = Jumped(shown, after);
    const double f = jumped ? 0.0 : fraction;
    const StepView& next = jumped ? shown : after;
    if (before != nullptr && before->GameState != shown.GameState) before = nullptr;
    PictureMoment moment = MomentOf(shown);
    moment.Next = &next;
    moment.Fraction = f;
    if (f == 0) return moment;
    moment.TitleFrames = TitleFrames(before, shown, f);
    if (before != nullptr) {
        moment.LogoAlpha = Carry(before->LogoAlpha, shown.LogoAlpha, f);
        moment.CameraLift = Carry(before->CameraLift, shown.CameraLift, f);
    }
    moment.BoatX = Mix(shown.BoatX, next.BoatX, f);
    moment.BoatZ = Mix(shown.BoatZ, next.BoatZ, f);
    moment.Heading = MixHeading(shown.Heading, next.Heading, f);
    moment.HeadingCos = Mix(shown.HeadingCos, next.HeadingCos, f);
    if (shown.GameState != PlayingState) return moment;
    // The ripples are drawn in high quality only.
    if (shown.HighQuality == 1) {
        for (int i = 0; i < GridSize; ++i) MixTables(shown.Ripples[i], next.Ripples[i], f, mixedRipples[i]);
        moment.Ripples = &mixedRipples;
    }
    MixTables(shown.SineTable, next.SineTable, f, mixedSine);
    moment.SineTable = &mixedSine;
    return moment;
}

StepView& StepHistory::ViewForNextStep() {
    // A step that was handed a view and did not end left it half taken: the pace of what came before is lost.
    if (Filling) Consecutive = 0;
    Filling = true;
    return Views[1 - Newest];
}

void StepHistory::StepTaken(const Game& game, bool between) {
    Filling = false;
    Newest = 1 - Newest;
    if (Consecutive < 2) ++Consecutive;
    AfterTaken = between;
    if (between) TakeStepView(game, After);
}

bool StepHistory::Between(double fraction, PictureMoment& moment) {
    if (Consecutive == 0 || !AfterTaken) return false;
    const StepView* before = Consecutive >= 2 && !Filling ? &Views[1 - Newest] : nullptr;
    moment = BlendViews(before, Views[Newest], After, fraction, MixedRipples, MixedSine);
    return true;
}

} // namespace shoals
