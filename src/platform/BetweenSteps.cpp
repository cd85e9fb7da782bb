// The pictures between steps in the main loop: when one is due, drawing and presenting it, timing the steps'
// pictures and theirs, and giving up what falls behind.
#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>

#include "platform/SdlPlatformImpl.h"

namespace shoals {

namespace {

// Milliseconds on the performance counter: the pictures between steps are placed to a fraction of a
// millisecond.
double PreciseMs() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

// SDL's refresh rate of the window's display (60 where it gives none), and the pacing that follows from it.
void SdlPlatform::Impl::ReadRefreshRate() {
    Window.ReadRefreshRate();
    Pacing.Schedule.Configure(Window.RefreshPeriod(), Window.SwapInterval() != 0);
    Pacing.Watch.SetRefreshPeriod(Window.RefreshPeriod());
}

// A step: its event (which draws and presents the step's picture), timed from its start to its swap's return.
void SdlPlatform::Impl::TimedFrame(EventSink& sink) {
    const double start = PreciseMs();
    DeliverFrame(sink);
    const double end = PreciseMs();
    if (Now.Between) Pacing.Schedule.StepDrawn(start, end);
    Watched(end - start, true);
}

// When the next step is due on the precise clock: the loop's deadline, a millisecond early for its whole-ms
// ticks.
double SdlPlatform::Impl::NextStepAt(double now) const {
    return now + (static_cast<double>(Timers.Frame.Next) - static_cast<double>(SDL_GetTicks64())) - 1.0;
}

// How long the loop may sleep before a picture between steps is due (UINT32_MAX: none before the next step).
uint32_t SdlPlatform::Impl::BetweenWait() const {
    if (!Now.Between || !FramesRun() || !Owner.DrawBetween) return UINT32_MAX;
    const double next = Pacing.Schedule.NextAt();
    if (next < 0) return UINT32_MAX;
    const double now = PreciseMs();
    if (next > now) return static_cast<uint32_t>(std::ceil(next - now));
    return Pacing.Schedule.Due(now, NextStepAt(now)) ? 0 : UINT32_MAX;
}

void SdlPlatform::Impl::DrawBetweenIfDue() {
    if (!Now.Between || !FramesRun() || !Owner.DrawBetween) return;
    const double start = PreciseMs();
    const std::optional<double> fraction = Pacing.Schedule.Due(start, NextStepAt(start));
    if (!fraction) return;
    bool drawn = false;
    try {
        drawn = Owner.DrawBetween(*fraction);
    } catch (const std::exception& failure) {
        // Shown once; the game goes on with one picture per step.
        std::fprintf(stderr,
                     "shoals: a picture between steps failed (%s): one picture per step from now on\n",
                     failure.what());
        Now.Between = false;
        return;
    }
    if (!drawn) {
        Pacing.Schedule.Skipped(start);
        return;
    }
    Present(Presented::Between);
    const double end = PreciseMs();
    Pacing.Schedule.Drawn(start, end);
    if (Owner.AfterBetween) Owner.AfterBetween();
    Watched(end - start, false);
}

// Gives up what the watch finds falling behind, with one line on standard error.
void SdlPlatform::Impl::Watched(double durationMs, bool step) {
    switch (Pacing.Watch.Record(durationMs, step)) {
    case Giving::Nothing:
        break;
    case Giving::BetweenPictures:
        Now.Between = false;
        std::fprintf(
            stderr,
            "shoals: pictures take %.1f ms (median), more than the display's %.1f ms allow: one picture per "
            "step from now on\n",
            Pacing.Watch.LastMedian(), Window.RefreshPeriod());
        break;
    case Giving::SharpPicture:
        if (!Modes.Sharp()) break; // given up already (the screen's size could not be drawn)
        std::fprintf(
            stderr,
            "shoals: the sharp picture makes a step take %.1f ms (median), more than %.1f ms: the %d x %d "
            "picture is scaled to the screen from now on\n",
            Pacing.Watch.LastMedian(), Pacing.Watch.Budget(), Modes.ScaledSize().Width,
            Modes.ScaledSize().Height);
        LeaveSharp();
        break;
    }
}

bool SdlPlatform::DrawsBetween() const {
    return Self->Now.Between;
}

} // namespace shoals
