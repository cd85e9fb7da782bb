// The schedule of the pictures between steps, and the watch that gives them up (then the sharp picture) when
// they do not keep up.
#include "platform/PicturePacing.h"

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

void BetweenSchedule::StepDrawn(double stepMoment, double drawStart) {
    StepAt = stepMoment;
    Next = drawStart + Spacing;
}

std::optional<double> BetweenSchedule::Due(double now, double nextStep) const {
    if (StepAt < 0 || now < Next) return std::nullopt;
    if (now + Expected() > nextStep) return std::nullopt;
    const double fraction = (now - StepAt) / StepPeriod;
    if (!(fraction > 0 && fraction < 1)) return std::nullopt;
    return fraction;
}

void BetweenSchedule::Drawn(double start, double end) {
    Recent[static_cast<size_t>(RecentAt)] = end - start;
    RecentAt = (RecentAt + 1) % static_cast<int>(Recent.size());
    Next = start + Spacing;
}

double BetweenSchedule::Expected() const {
    return *std::max_element(Recent.begin(), Recent.end());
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
