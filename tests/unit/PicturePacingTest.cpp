// The pictures between steps: when each is drawn, that none ever delays a step, and the watch that gives them
// up (then the sharp picture) when the measured times fall behind the display. Every time here is given, none
// taken.
#include "run/PicturePacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace shoals {
namespace {

constexpr double At60Hz = 1000.0 / 60;
constexpr double At144Hz = 1000.0 / 144;

// Runs the schedule over one step of 33 ms from time 0 with pictures that take cost ms each, the loop looking
// again every quarter millisecond; returns the moments pictures were drawn at and their fractions.
struct Drawn {
    double At, Fraction;
};
std::vector<Drawn> PicturesOfOneStep(BetweenSchedule& schedule, double cost, double stepCost = 2) {
    std::vector<Drawn> drawn;
    schedule.StepDrawn(0, stepCost);
    const double nextStep = BetweenSchedule::StepPeriod;
    for (double now = stepCost; now < nextStep; now += 0.25) {
        if (std::optional<double> fraction = schedule.Due(now, nextStep)) {
            drawn.push_back({now, *fraction});
            schedule.Drawn(now, now + cost);
            now += cost;
        }
    }
    return drawn;
}

struct RateCase {
    const char* Name;
    double Refresh;
    bool Vsync;
    double StepCost, Cost; // a step's picture (the step included), and one between steps
    size_t Pictures;       // between two steps
};

class BetweenRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(BetweenRates, PicturesAtTheDisplaysRateAndAllDoneBeforeTheNextStep) {
    const RateCase& c = GetParam();
    BetweenSchedule schedule;
    schedule.Configure(c.Refresh, c.Vsync);
    for (int step = 0; step < 8; ++step)
        PicturesOfOneStep(schedule, c.Cost, c.StepCost); // the costs are learnt
    const std::vector<Drawn> drawn = PicturesOfOneStep(schedule, c.Cost, c.StepCost);
    EXPECT_EQ(drawn.size(), c.Pictures);
    double last = 0;
    for (const Drawn& picture : drawn) {
        EXPECT_LE(picture.At + c.Cost, BetweenSchedule::StepPeriod) << "a picture would delay the step";
        EXPECT_GT(picture.Fraction, 0);
        EXPECT_LT(picture.Fraction, 1);
        EXPECT_DOUBLE_EQ(picture.Fraction, picture.At / BetweenSchedule::StepPeriod);
        EXPECT_GE(picture.At - last, c.Vsync ? c.Refresh * 0.75 : c.Refresh)
            << "pictures closer than the display's";
        last = picture.At;
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, BetweenRates,
                         ::testing::Values(RateCase{"At60HzOneBetweenTwoSteps", At60Hz, false, 5, 4, 1},
                                           RateCase{"At144HzFour", At144Hz, false, 2, 2, 4},
                                           RateCase{"At144HzSlowPicturesFewer", At144Hz, false, 9, 9, 2},
                                           RateCase{"At60HzTooSlowForAny", At60Hz, false, 17, 17, 0},
                                           // With vsync the swap waits for the display: a picture takes its
                                           // period, a step's up to the next refresh.
                                           RateCase{"At60HzVsync", At60Hz, true, 8, At60Hz, 1},
                                           RateCase{"At120HzVsync", 1000.0 / 120, true, 4, 1000.0 / 120, 3}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(BetweenScheduleTest, NothingBeforeAFirstStep) {
    BetweenSchedule schedule;
    schedule.Configure(At60Hz, false);
    EXPECT_FALSE(schedule.Due(20, 33));
    EXPECT_LT(schedule.NextAt(), 0);
}

// A slow picture is remembered: the next ones are drawn only where that much time is left before the step.
// Pictures that are often slow keep the next ones from the step's edge; one slow now and then does not.
TEST(BetweenScheduleTest, SlowPicturesKeepTheNextFromTheStepsEdge) {
    BetweenSchedule schedule;
    schedule.Configure(At144Hz, false);
    schedule.StepDrawn(0, 1);
    for (double start : {7.0, 20.0}) {
        ASSERT_TRUE(schedule.Due(start, 33));
        schedule.Drawn(start, start + 12);
    }
    EXPECT_LT(schedule.Expected(), 5);
    schedule.StepDrawn(33, 45);
    EXPECT_DOUBLE_EQ(schedule.Expected(), 12);
    EXPECT_TRUE(schedule.Due(54, 66));
    EXPECT_FALSE(schedule.Due(54.5, 66));
}

// Pictures between steps that no longer fit are not tried again, but the steps' pictures keep telling how
// long a picture takes: once they are quick again, so are the pictures between them.
TEST(BetweenScheduleTest, QuickStepsBringThePicturesBetweenThemBack) {
    BetweenSchedule schedule;
    schedule.Configure(At60Hz, false);
    for (int step = 0; step < 8; ++step)
        PicturesOfOneStep(schedule, 20, 20);
    EXPECT_TRUE(PicturesOfOneStep(schedule, 20, 20).empty());
    for (int step = 0; step < 8; ++step)
        PicturesOfOneStep(schedule, 4, 4);
    EXPECT_EQ(PicturesOfOneStep(schedule, 4, 4).size(), 1u);
}

// A step that came late (the machine was busy): pictures placed from it never reach a fraction of 1.
TEST(BetweenScheduleTest, NoPictureAWholeStepAfterTheLastStep) {
    BetweenSchedule schedule;
    schedule.Configure(At60Hz, false);
    schedule.StepDrawn(0, 0);
    EXPECT_FALSE(schedule.Due(33, 80));
    EXPECT_FALSE(schedule.Due(50, 80));
}

// ---- the watch ----

struct WatchCase {
    const char* Name;
    bool Smooth, Sharp;
    double Between, Step;         // ms of each kind of picture
    std::vector<Giving> Expected; // what is given up, in order
};

class WatchTable : public ::testing::TestWithParam<WatchCase> {};

// Two seconds of pictures at 60 Hz (a step, a picture between), then two more at one picture per step.
TEST_P(WatchTable, GivesUpWhatFallsBehindInOrder) {
    const WatchCase& c = GetParam();
    PictureWatch watch;
    watch.Configure(c.Smooth, c.Sharp, At60Hz);
    std::vector<Giving> given;
    bool smooth = c.Smooth;
    for (int step = 0; step < 300; ++step) {
        const Giving first = watch.Record(c.Step, true);
        if (first != Giving::Nothing) given.push_back(first);
        if (first == Giving::BetweenPictures) smooth = false;
        if (!smooth) continue;
        const Giving second = watch.Record(c.Between, false);
        if (second != Giving::Nothing) given.push_back(second);
        if (second == Giving::BetweenPictures) smooth = false;
    }
    EXPECT_EQ(given, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatchTable,
    ::testing::Values(
        WatchCase{"SmoothThatKeepsUp", true, true, 6, 9, {}},
        WatchCase{"SmoothTooSlowGoesFirst", true, false, 25, 30, {Giving::BetweenPictures}},
        WatchCase{"ThenSharpTooSlow", true, true, 25, 30, {Giving::BetweenPictures, Giving::SharpPicture}},
        WatchCase{"SmoothTooSlowButSharpSteps", true, true, 22, 20, {Giving::BetweenPictures}},
        WatchCase{"SharpAloneTooSlow", false, true, 0, 26, {Giving::SharpPicture}},
        WatchCase{"SharpAloneKeepsUp", false, true, 0, 20, {}},
        WatchCase{"NothingToGiveUp", false, false, 0, 100, {}}),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.Name); });

// The first pictures of a run (start-up, the first uploads, a window being mapped) are not held against it,
// and a few slow pictures among many are not either.
TEST(PictureWatchTest, StartUpAndAFewSlowPicturesGiveNothingUp) {
    PictureWatch watch;
    watch.Configure(true, true, At60Hz);
    for (int i = 0; i < PictureWatch::Warmup; ++i)
        EXPECT_EQ(watch.Record(500, i % 2 == 0), Giving::Nothing);
    for (int i = 0; i < 10 * PictureWatch::Window; ++i)
        EXPECT_EQ(watch.Record(i % 5 == 0 ? 80 : 8, i % 2 == 0), Giving::Nothing) << i;
}

// A window that is just over the budget decides, one that is just under does not; the median is the one told.
TEST(PictureWatchTest, TheMedianAgainstAQuarterMoreThanTheDisplaysPeriod) {
    for (double cost : {At60Hz * 1.25 - 0.1, At60Hz * 1.25 + 0.1}) {
        PictureWatch watch;
        watch.Configure(true, false, At60Hz);
        Giving given = Giving::Nothing;
        for (int i = 0; i < PictureWatch::Warmup + PictureWatch::Window; ++i)
            given = watch.Record(cost, true);
        EXPECT_EQ(given, cost > At60Hz * 1.25 ? Giving::BetweenPictures : Giving::Nothing) << cost;
        EXPECT_DOUBLE_EQ(watch.LastMedian(), cost);
    }
}

} // namespace
} // namespace shoals
