// The main loop's two timers on a fake millisecond clock: rate, no catch-up after a stall, no idle wake-ups, and
// the pause that stops them both.
#include "run/LoopTimers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace shoals {
namespace {

// Runs the loop's timing as the real loop does, on a fake clock: sleep as told, wake up late by lateness(pass),
// take the due ticks. Stalls (a slow frame, a modal box) add their time after a pass.
struct FakeLoop {
    LoopTimers Timers;
    uint64_t Now = 0;
    std::vector<uint64_t> Frames, Clocks;
    int Wakeups = 0;
    bool FramesRun = true;

    FakeLoop() { Timers.Start(Now); }

    template <typename Lateness> void RunUntil(uint64_t end, Lateness lateness) {
        while (Now < end) {
            Now += Timers.SleepTime(Now, FramesRun) + lateness(Wakeups);
            ++Wakeups;
            DueTicks due = Timers.Take(Now, FramesRun);
            if (due.Clock) Clocks.push_back(Now);
            if (due.Frame) Frames.push_back(Now);
        }
    }
    void RunUntil(uint64_t end) {
        RunUntil(end, [](int) { return uint64_t{0}; });
    }
};

std::vector<uint64_t> Gaps(const std::vector<uint64_t>& ticks) {
    std::vector<uint64_t> gaps;
    for (size_t i = 1; i < ticks.size(); ++i) gaps.push_back(ticks[i] - ticks[i - 1]);
    return gaps;
}

TEST(LoopTimers, RunsThirtyThreeMillisecondFramesAndSecondTicks) {
    FakeLoop loop;
    loop.RunUntil(10'000);
    EXPECT_EQ(loop.Frames.front(), 33u);
    EXPECT_EQ(loop.Frames.size(), 10'000u / 33);
    for (uint64_t gap : Gaps(loop.Frames)) EXPECT_EQ(gap, 33u);
    EXPECT_EQ(loop.Clocks, (std::vector<uint64_t>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10'000}));
}

TEST(LoopTimers, LateWakeupsDoNotSlowTheRate) {
    // Waking 0..8 ms late, as a sleeping process on a busy machine does, keeps 33 ms on average.
    FakeLoop loop;
    loop.RunUntil(10'000, [](int pass) { return static_cast<uint64_t>(pass * 7 % 9); });
    EXPECT_GE(loop.Frames.size(), 10'000u / 33 - 1);
    EXPECT_EQ(loop.Clocks.size(), 10u);
    for (uint64_t gap : Gaps(loop.Frames)) {
        EXPECT_GE(gap, 25u);
        EXPECT_LE(gap, 41u);
    }
}

TEST(LoopTimers, NeverWakesWithoutATickToRun) {
    FakeLoop loop;
    loop.RunUntil(10'000);
    // Every wake-up runs a frame or a clock tick (both at once on the whole seconds that fall on a frame).
    EXPECT_LE(loop.Wakeups, static_cast<int>(loop.Frames.size() + loop.Clocks.size()));

    FakeLoop background;
    background.FramesRun = false;
    background.RunUntil(10'000);
    EXPECT_TRUE(background.Frames.empty());
    EXPECT_EQ(background.Wakeups, 10);
}

TEST(LoopTimers, AStalledFrameIsFollowedByOneFrameNotABurst) {
    LoopTimers timers;
    timers.Start(0);
    EXPECT_FALSE(timers.Take(32, true).Frame);
    EXPECT_TRUE(timers.Take(33, true).Frame);
    // The next frame comes 500 ms late: it runs once, and the one after it 33 ms later.
    EXPECT_TRUE(timers.Take(566, true).Frame);
    EXPECT_FALSE(timers.Take(566, true).Frame);
    EXPECT_EQ(timers.SleepTime(566, true), 33u);
    EXPECT_FALSE(timers.Take(598, true).Frame);
    EXPECT_TRUE(timers.Take(599, true).Frame);
}

TEST(LoopTimers, AFrameAFewMillisecondsLateKeepsThePhase) {
    LoopTimers timers;
    timers.Start(0);
    EXPECT_TRUE(timers.Take(41, true).Frame);
    EXPECT_EQ(timers.SleepTime(41, true), 25u);
    EXPECT_TRUE(timers.Take(66, true).Frame);
}

TEST(LoopTimers, AFrameLaterThanThatStartsThePeriodAfresh) {
    LoopTimers timers;
    timers.Start(0);
    // 32 ms late: keeping the phase would run the next frame 1 ms after this one.
    EXPECT_TRUE(timers.Take(65, true).Frame);
    EXPECT_FALSE(timers.Take(66, true).Frame);
    EXPECT_FALSE(timers.Take(97, true).Frame);
    EXPECT_TRUE(timers.Take(98, true).Frame);
}

TEST(LoopTimers, FramesAreNeverCloserThanTwentyFiveMilliseconds) {
    // A loaded machine: wake-ups up to 40 ms late in an irregular pattern.
    FakeLoop loop;
    loop.RunUntil(20'000, [](int pass) { return static_cast<uint64_t>(pass * 37 % 41); });
    ASSERT_GT(loop.Frames.size(), 200u);
    for (uint64_t gap : Gaps(loop.Frames)) EXPECT_GE(gap, 25u);
    for (uint64_t gap : Gaps(loop.Clocks)) EXPECT_GE(gap, 967u);
}

TEST(LoopTimers, OverdueClockTicksAreNotBunched) {
    LoopTimers timers;
    timers.Start(0);
    // 3.5 s without a pass (a modal error box): one tick, and the next a full second later.
    DueTicks due = timers.Take(3500, false);
    EXPECT_TRUE(due.Clock);
    EXPECT_FALSE(timers.Take(3500, false).Clock);
    EXPECT_FALSE(timers.Take(4499, false).Clock);
    EXPECT_TRUE(timers.Take(4500, false).Clock);
    EXPECT_TRUE(timers.Take(5520, false).Clock); // the usual lateness of a wake-up: keeps its phase
    EXPECT_FALSE(timers.Take(6499, false).Clock);
    EXPECT_TRUE(timers.Take(6500, false).Clock);
    // Most of a second late: keeping the phase would bring the next tick at once.
    EXPECT_TRUE(timers.Take(8450, false).Clock);
    EXPECT_FALSE(timers.Take(8500, false).Clock);
    EXPECT_TRUE(timers.Take(9450, false).Clock);
}

TEST(LoopTimers, FramesStopInTheBackgroundAndRestartAtOnce) {
    FakeLoop loop;
    loop.RunUntil(330);
    size_t before = loop.Frames.size();
    loop.FramesRun = false;
    loop.RunUntil(5000);
    EXPECT_EQ(loop.Frames.size(), before);
    EXPECT_EQ(loop.Clocks.size(), 5u); // the clock goes on meanwhile
    // Back in front: the first frame runs at the next pass, then every 33 ms again.
    loop.FramesRun = true;
    EXPECT_EQ(loop.Timers.SleepTime(loop.Now, true), 0u);
    loop.RunUntil(5100);
    ASSERT_GE(loop.Frames.size(), before + 3);
    EXPECT_EQ(loop.Frames[before], 5000u);
    EXPECT_EQ(loop.Frames[before + 1], 5033u);
    EXPECT_EQ(loop.Frames[before + 2], 5066u);
}

TEST(LoopTimers, SleepsUntilTheNearerDeadlineThatCanFire) {
    LoopTimers timers;
    timers.Start(100);
    EXPECT_EQ(timers.SleepTime(100, true), 33u);
    EXPECT_EQ(timers.SleepTime(100, false), 1000u); // the frame deadline does not wake a background loop
    EXPECT_EQ(timers.SleepTime(133, true), 0u);
    EXPECT_EQ(timers.SleepTime(5000, true), 0u);
    timers.Take(1100, true); // both due at once
    EXPECT_EQ(timers.SleepTime(1100, true), 33u);
    EXPECT_EQ(timers.SleepTime(1100, false), 1000u);
}

TEST(LoopTimers, BothTicksDueTogetherFireInOnePass) {
    LoopTimers timers;
    timers.Start(0);
    timers.Frame.Next = 1000;
    DueTicks due = timers.Take(1000, true);
    EXPECT_TRUE(due.Clock);
    EXPECT_TRUE(due.Frame);
    EXPECT_FALSE(timers.Take(1000, false).Frame); // a background pass never takes a frame
}

TEST(LoopTimers, APauseStopsBothTimersAndKeepsTheClocksPhase) {
    FakeLoop loop;
    loop.RunUntil(2700);
    ASSERT_EQ(loop.Now, 2706u); // the frame tick after 2700
    const size_t frames = loop.Frames.size();
    ASSERT_EQ(loop.Clocks, (std::vector<uint64_t>{1000, 2000}));
    // Paused 294 ms before the clock's next tick, for 4.5 s: no tick of either timer meanwhile, and the loop
    // wakes once a second at most (only an event ends a pause).
    loop.Timers.Pause(loop.Now);
    EXPECT_TRUE(loop.Timers.Paused());
    EXPECT_EQ(loop.Timers.SleepTime(loop.Now, true), 1000u);
    const int wakeups = loop.Wakeups;
    loop.RunUntil(7206);
    EXPECT_EQ(loop.Frames.size(), frames);
    EXPECT_EQ(loop.Clocks.size(), 2u);
    EXPECT_LE(loop.Wakeups - wakeups, 5);
    // The clock's next tick comes 294 ms after the resume, and then every second; the frames 33 ms after it.
    loop.Now = 7206;
    loop.Timers.Resume(loop.Now);
    EXPECT_FALSE(loop.Timers.Paused());
    loop.RunUntil(9600);
    EXPECT_EQ(loop.Clocks, (std::vector<uint64_t>{1000, 2000, 7500, 8500, 9500}));
    ASSERT_GT(loop.Frames.size(), frames + 1);
    EXPECT_EQ(loop.Frames[frames], 7239u);
    EXPECT_EQ(loop.Frames[frames + 1], 7272u);
}

TEST(LoopTimers, PausesGiveOrTakeNoSecondNorFrame) {
    // Twelve seconds, 400 ms of every 1177 paused, the loop passing every millisecond: the clock ticks once for
    // each whole second that was not paused and the frames once for each 33 ms, a pause key-down in a pause and a
    // resume out of one changing nothing.
    LoopTimers timers;
    timers.Start(0);
    uint64_t played = 0;
    int ticks = 0, frames = 0;
    for (uint64_t now = 1; now <= 12'000; ++now) {
        const bool paused = now % 1177 >= 777;
        if (paused) timers.Pause(now);
        else timers.Resume(now);
        if (!paused) ++played;
        const DueTicks due = timers.Take(now, true);
        if (due.Clock) ++ticks;
        if (due.Frame) ++frames;
    }
    ASSERT_LT(played, 9000u);
    EXPECT_EQ(ticks, static_cast<int>(played / 1000));
    EXPECT_EQ(frames, static_cast<int>(played / 33));
}

// Paused part of the way through a frame's period, the next frame comes the rest of the period after the resume:
// a pause pressed again and again never runs a frame early nor holds one back.
TEST(LoopTimers, AFramesPhaseIsKeptThroughAPause) {
    LoopTimers timers;
    timers.Start(0);
    EXPECT_TRUE(timers.Take(33, true).Frame);
    timers.Pause(53); // 13 ms before the next frame
    timers.Resume(1000);
    EXPECT_EQ(timers.SleepTime(1000, true), 13u);
    EXPECT_FALSE(timers.Take(1012, true).Frame);
    EXPECT_TRUE(timers.Take(1013, true).Frame);
    EXPECT_TRUE(timers.Take(1046, true).Frame);
}

TEST(LoopTimers, AClockTickDueWhenThePauseBeganComesAtTheResume) {
    LoopTimers timers;
    timers.Start(0);
    EXPECT_FALSE(timers.Take(999, false).Clock);
    timers.Pause(1010); // the tick of 1000 was due, not yet taken
    EXPECT_FALSE(timers.Take(3000, true).Clock);
    timers.Resume(3000);
    EXPECT_EQ(timers.SleepTime(3000, false), 0u);
    EXPECT_TRUE(timers.Take(3000, false).Clock);
    EXPECT_FALSE(timers.Take(3999, false).Clock);
    EXPECT_TRUE(timers.Take(4000, false).Clock);
}

} // namespace
} // namespace shoals
