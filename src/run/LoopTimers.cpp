// The main loop's timer arithmetic: when a deadline is due, and how long the loop may sleep.
#include "run/LoopTimers.h"

#include <algorithm>

namespace shoals {

bool PeriodicDeadline::Take(uint64_t now) {
    if (now < Next) return false;
    Next = now - Next > Slack ? now + Period : Next + Period;
    return true;
}

void LoopTimers::Start(uint64_t now) {
    IsPaused = false;
    Frame.Start(now);
    Clock.Start(now);
}

DueTicks LoopTimers::Take(uint64_t now, bool framesRun) {
    DueTicks due;
    if (IsPaused) return due;
    due.Clock = Clock.Take(now);
    due.Frame = framesRun && Frame.Take(now);
    return due;
}

uint32_t LoopTimers::SleepTime(uint64_t now, bool framesRun) const {
    if (IsPaused) return static_cast<uint32_t>(ClockPeriod); // only an event ends a pause
    uint64_t next = framesRun ? std::min(Clock.Next, Frame.Next) : Clock.Next;
    if (next <= now) return 0;
    return static_cast<uint32_t>(std::min(next - now, ClockPeriod));
}

void LoopTimers::Pause(uint64_t now) {
    if (IsPaused) return;
    IsPaused = true;
    // A tick already due when the pause began comes at once after it.
    ClockLeft = Clock.Next > now ? Clock.Next - now : 0;
    FrameLeft = Frame.Next > now ? Frame.Next - now : 0;
}

void LoopTimers::Resume(uint64_t now) {
    if (!IsPaused) return;
    IsPaused = false;
    Clock.Next = now + ClockLeft;
    Frame.Next = now + FrameLeft;
}

} // namespace shoals
