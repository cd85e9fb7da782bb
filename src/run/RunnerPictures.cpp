// The run's pictures: each step's, drawn and presented or the still title kept on screen; those between steps when
// one is due; the paused one when the window needs it; and the watch that gives up what falls behind.
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>

#include "run/FrameTimes.h"
#include "run/Runner.h"

namespace shoals {

// A step timed from its start to its picture's swap.
void Runner::TimedFrame() {
    const double start = Platform.PreciseMs();
    RunFrame();
    const double end = Platform.PreciseMs();
    if (Between) Schedule.StepDrawn(start, end);
    Watched(end - start, true);
}

void Runner::RunFrame() {
    if (WatchingNow()) {
        RunWatchedFrame();
        return;
    }
    SampleKeys();
    Event.Kind = EventKind::Frame;
    if (Front != nullptr) Front->Before(Event);
    Delivery delivered;
    try {
        delivered = TheSession.Deliver(Event, Pictures != nullptr ? &Pictures->ViewForNextStep() : nullptr);
        // F11 or F12 in the step: the picture is drawn at the new size, whatever it shows.
        if (Display.TakeChanged()) {
            Shown.MakeStale();
            ReadRefreshRate();
        }
        if (delivered.Stepped && Pictures != nullptr) ShowStep();
    } catch (const std::exception& failure) {
        Platform.ShowError(failure.what());
    }
    if (Front != nullptr) {
        Front->After(Platform.Ticks());
        AfterFront();
    }
    AfterEvent();
    if (delivered.FrameRan) WriteFrameTime(FrameTimes, true);
    DeliverPendingEnter();
}

// A still title whose picture is on screen is neither drawn nor shown again: its line of keys is there.
void Runner::ShowStep() {
    Pictures->StepTaken(TheGame, Between);
    if (Pictures->TitleStays() && Shown.MayKeep()) {
        Shown.Keep();
        return;
    }
    Pictures->DrawStep(Platform.Picture());
    Shown.Present(Presented::Step);
}

// When the next step is due on the precise clock: the loop's deadline, a millisecond early for its whole-ms ticks.
double Runner::NextStepAt(double now) const {
    return now + (static_cast<double>(Timers.Frame.Next) - static_cast<double>(Platform.Ticks())) - 1.0;
}

// How long the loop may sleep before a picture between steps is due (UINT32_MAX: none before the next step).
uint32_t Runner::BetweenWait() const {
    if (!Between || !FramesRun() || WatchingNow()) return UINT32_MAX;
    const double next = Schedule.NextAt();
    if (next < 0) return UINT32_MAX;
    const double now = Platform.PreciseMs();
    if (next > now) return static_cast<uint32_t>(std::ceil(next - now));
    return Schedule.Due(now, NextStepAt(now)) ? 0 : UINT32_MAX;
}

void Runner::DrawBetweenIfDue() {
    if (!Between || !FramesRun() || WatchingNow()) return;
    const double start = Platform.PreciseMs();
    const std::optional<double> fraction = Schedule.Due(start, NextStepAt(start));
    if (!fraction) return;
    bool drawn = false;
    try {
        drawn = Pictures->DrawBetween(*fraction, Platform.Picture());
    } catch (const std::exception& failure) {
        // Said once; the game goes on with one picture per step.
        std::fprintf(stderr, "shoals: a picture between steps failed (%s): one picture per step from now on\n",
                     failure.what());
        Between = false;
        return;
    }
    if (!drawn) {
        Schedule.Skipped(start);
        return;
    }
    Shown.Present(Presented::Between);
    const double end = Platform.PreciseMs();
    Schedule.Drawn(start, end);
    WriteFrameTime(FrameTimes, false);
    Watched(end - start, false);
}

void Runner::DrawPausedPictureIfDue() {
    if (!PausedPictureDue || !Timers.Paused()) return;
    PausedPictureDue = false;
    if (Pictures == nullptr) return;
    try {
        if (Pictures->DrawPaused(Platform.Picture())) Shown.Present(Presented::Paused);
    } catch (const std::exception& failure) {
        Platform.ShowError(failure.what());
    }
}

// Gives up what the watch finds falling behind, with one line on standard error.
void Runner::Watched(double durationMs, bool step) {
    switch (Watch.Record(durationMs, step)) {
    case Giving::Nothing: break;
    case Giving::BetweenPictures:
        Between = false;
        std::fprintf(stderr,
                     "shoals: pictures take %.1f ms (median), more than the display's %.1f ms allow: one picture "
                     "per step from now on\n",
                     Watch.LastMedian(), Platform.RefreshPeriod());
        break;
    case Giving::SharpPicture: {
        if (!Platform.DrawsSharp()) break; // given up already (the screen's size could not be drawn)
        const PictureFrame scaled = Platform.ScaledPicture();
        std::fprintf(stderr,
                     "shoals: the sharp picture makes a step take %.1f ms (median), more than %.1f ms: the %d x %d "
                     "picture is scaled to the screen from now on\n",
                     Watch.LastMedian(), Watch.Budget(), scaled.Width, scaled.Height);
        Platform.LeaveSharp();
        break;
    }
    }
}

} // namespace shoals
