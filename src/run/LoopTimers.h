// The main loop's two timers, the 33 ms frame timer and the one-second clock: plain arithmetic on a
// millisecond clock, so that tests can run them on a fake one.
#pragma once
#include <cstdint>

#include "core/Game.h"

namespace shoals {

// One periodic deadline on a millisecond clock. A tick taken at most Slack late keeps the phase (Next += Period),
// so the ordinary lateness of a sleeping process does not slow the rate down; a later tick counts as a stall and
// the period starts afresh from now, so missed ticks are neither delivered in a burst nor made up by short gaps.
struct PeriodicDeadline {
    uint64_t Period = 0;
    uint64_t Slack = 0;
    uint64_t Next = 0;
    void Start(uint64_t now) { Next = now + Period; }
    // Whether a tick is due at now; a due tick moves the deadline on.
    bool Take(uint64_t now);
};

// Which ticks fire in one pass of the main loop. The clock comes first when both are due, as a window-system
// timer message goes before the idle-time frame timer.
struct DueTicks {
    bool Clock = false;
    bool Frame = false;
};

// The main loop's two timers: the 33 ms frame timer, which runs only while frames run (the window has the focus),
// and the one-second clock, which runs always, but for a pause: then neither runs.
struct LoopTimers {
    static constexpr uint64_t FramePeriod = StepMs;
    // A wake-up up to a quarter period late keeps the phase: on a busy machine the rate stays at 1000/33 frames a
    // second (all motion is counted per frame), and no two frames come closer than 25 ms.
    static constexpr uint64_t FrameSlack = 8;
    static constexpr uint64_t ClockPeriod = 1000;
    PeriodicDeadline Frame{FramePeriod, FrameSlack};
    // The clock keeps its phase through ordinary lateness; after a longer wait (a modal error box, a slow frame)
    // its next tick is a whole second away, so two ticks are never closer than 967 ms.
    PeriodicDeadline Clock{ClockPeriod, FramePeriod};

    void Start(uint64_t now);
    DueTicks Take(uint64_t now, bool framesRun);
    // How long the loop may sleep from now: until the nearer deadline that can fire (0 when one is due).
    uint32_t SleepTime(uint64_t now, bool framesRun) const;

    // The pause: no tick is due while it lasts, so that nothing of the game changes. Both phases stand still:
    // after the pause each timer's next tick comes as far off as it was when the pause began, so that pausing
    // again and again, however fast, never gives or takes a second nor a frame, and about 30 frames still come
    // to a clock tick of the game's time.
    void Pause(uint64_t now);
    void Resume(uint64_t now);
    bool Paused() const { return IsPaused; }

  private:
    bool IsPaused = false;
    // Of each timer's period when the pause began.
    uint64_t ClockLeft = 0;
    uint64_t FrameLeft = 0;
};

} // namespace shoals
