// The schedule of the pictures between steps, and the watch that gives them up (then the sharp picture) when
// they do not keep up.
#include "run/PicturePacing.h"

#include <algorithm>

namespace shoals {

void BetweenSchedule::Configure(double refreshPeriod, bool vsync) {
    Refresh = refreshPeriod;
    // The swap's wait puts each picture on the display's beat; three quarters keeps a swap that does not wait
    // (a driver that queues pictures) from drawing far more pictures than the display shows.
    Spacing = vsync ? refreshPeriod * 0.75 : refreshPeriod;
    // Until pictures were timed, each is taken to need half the period.
    Recent.fill(refreshPeriod / 2);
}

void BetweenSchedule::StepDrawn(double start, double end) {
    StepAt = start;
    Next = start + Spacing;
    Took(end - start);
}

std::optional<double> BetweenSchedule::Due(double now, double nextStep) const {
    if (StepAt < 0 || now < Next) return std::nullopt;
    if (now + Expected() > nextStep) return std::nullopt;
    const double fraction = (now - StepAt) / StepPeriod;
    if (!(fraction > 0 && fraction < 1)) return std::nullopt;
    return fraction;
}

void BetweenSchedule::Drawn(double start, double end) {
    Next = start + Spacing;
    Took(end - start);
}

void BetweenSchedule::Took(double duration) {
    Recent[static_cast<size_t>(RecentAt)] = duration;
    RecentAt = (RecentAt + 1) % static_cast<int>(Recent.size());
}

// The third longest of the last eight: a picture that is slow now and then (the machine's other work) does not keep
// every other one away, and one that comes out longer than this delays a step by a little only, within the slack
// by which the step keeps its beat.
double BetweenSchedule::Expected() const {
    std::array<double, 8> sorted = Recent;
    std::nth_element(sorted.begin(), sorted.begin() + 5, sorted.end());
    return sorted[5];
}

void PictureWatch::Configure(bool smooth, bool sharp, double refreshPeriod) {
    Smooth = smooth;
    Sharp = sharp;
    Refresh = refreshPeriod;
    Skipped = 0;
    Count = 0;
}

double PictureWatch::Budget() const {
    return Smooth ? Refresh * 1.25 : BetweenSchedule::StepPeriod * 0.75;
}

Giving PictureWatch::Record(double durationMs, bool step) {
    if (!Smooth && !Sharp) return Giving::Nothing;
    if (Skipped < Warmup) {
        ++Skipped;
        return Giving::Nothing;
    }
    // With one picture per step only the steps are pictures.
    if (!Smooth && !step) return Giving::Nothing;
    Samples[static_cast<size_t>(Count++)] = durationMs;
    if (Count < Window) return Giving::Nothing;
    Count = 0;
    std::array<double, Window> sorted = Samples;
    std::nth_element(sorted.begin(), sorted.begin() + Window / 2, sorted.end());
    Median = sorted[Window / 2];
    if (Median <= Budget()) return Giving::Nothing;
    if (Smooth) {
        Smooth = false;
        return Giving::BetweenPictures;
    }
    Sharp = false;
    return Giving::SharpPicture;
}

} // namespace shoals
