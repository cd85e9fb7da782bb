// The main loop's timer arithmetic: when a deadline is due, and how long the loop may sleep.
#include "platform/LoopTimers.h"

#include <algorithm>

namespace shoals {

bool PeriodicDeadline::Take(uint64_t now) {
    if (now < Next) return false;
    Next = now - Next > Slack ? now + Period : Next + Period;
    return true;
}

void LoopTimers::Start(uint64_t now) {
    Frame.Start(now);
    Clock.Start(now);
}

DueTicks LoopTimers::Take(uint64_t now, bool framesRun) {
    DueTicks due;
    due.Clock = Clock.Take(now);
    due.Frame = framesRun && Frame.Take(now);
    return due;
}

uint32_t LoopTimers::SleepTime(uint64_t now, bool framesRun) const {
    uint64_t next = framesRun ? std::min(Clock.Next, Frame.Next) : Clock.Next;
    if (next <= now) return 0;
    return static_cast<uint32_t>(std::min(next - now, ClockPeriod));
}

} // namespace shoals
