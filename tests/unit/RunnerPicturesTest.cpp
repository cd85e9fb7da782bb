// The runner's pictures on a fake platform: the still title kept on screen, the screenshots of steps, the display
// mode keys in a step, the pictures between steps, and what falls behind given up, each on a scripted clock.
#include <gtest/gtest.h>

#include <stdexcept>

#include "RunnerFixture.h"

namespace shoals::testing {
namespace {

size_t Occurrences(const std::string& text, const std::string& wanted) {
    size_t count = 0;
    for (size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + wanted.size()))
        ++count;
    return count;
}

// ---- the still title ----

// The band is invisible from counter 184 to 287: the first of those pictures is drawn, the 103 after it would be
// the same pixels and stay on screen; every step still counts as shown.
TEST_F(RunnerTest, TheStillTitleStaysOnScreenWhileItWouldBeTheSamePixels) {
    Fake.EndAt = Fake.Now + 400 * 33 + 20;
    const RunResult run = Run();
    EXPECT_EQ(run.StepPictures, 400);
    EXPECT_EQ(Fake.Presents.size(), 297u);
}

struct RedrawCase {
    const char* Name;
    std::function<void(FakePlatform&, RunConfig&)> Arrange; // at the 200th step, in the still stretch
};

class RunnerRedraws : public RunnerTest, public ::testing::WithParamInterface<RedrawCase> {};

// Where the screen may no longer show the step's picture, the still title's is drawn again: the window uncovered or
// resized, a display mode switched, a screenshot due.
TEST_P(RunnerRedraws, TheStillTitlesPictureWhenTheScreenNeedsIt) {
    Config.Screenshots = {{1000000, "never.png"}};
    Fake.AfterFrame = [this](int frame) {
        if (frame == 200) GetParam().Arrange(Fake, Config);
        if (frame == 201) Fake.Held = KeyboardSample{};
    };
    Fake.EndAt = Fake.Now + 230 * 33 + 20;
    const RunResult run = Run();
    ASSERT_EQ(run.StepPictures, 230);
    size_t drawnAfter = 0;
    for (const FakePlatform::Shown& shown : Fake.Presents)
        if (shown.Frames > 200) ++drawnAfter;
    EXPECT_EQ(drawnAfter, 1u) << "the one picture the screen needed, and no other";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerRedraws,
    ::testing::Values(
        RedrawCase{"WindowChanged", [](FakePlatform& fake, RunConfig&) {
                       fake.PushOfKind(PlatformEvent::Kind::WindowChanged);
                   }},
        RedrawCase{"F12", [](FakePlatform& fake, RunConfig&) { fake.Held.Down[VkF12] = true; }},
        RedrawCase{"ScreenshotDue", [](FakePlatform&, RunConfig& config) {
                       config.Screenshots.push_back({201, "title.png"});
                   }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A screenshot is of the step it names (pictures between steps are not counted), taken before the picture is
// presented.
TEST_F(RunnerTest, AScreenshotIsTakenOfTheStepItNames) {
    Config.Chosen.Smooth = true;
    Config.KeepPictures = true;
    Config.Screenshots = {{5, "five.png"}, {40, "forty.png"}};
    int stepsWhenTaken = -1;
    Fake.OnPresent = [&] {
        if (!Fake.Log.empty() && Fake.Log.back() == "screenshot forty.png" && stepsWhenTaken < 0)
            stepsWhenTaken = static_cast<int>(Fake.FrameTimes.size());
    };
    Fake.EndAt = Fake.Now + 50 * 33 + 20;
    const RunResult run = Run();
    EXPECT_EQ(Fake.Log, (std::vector<std::string>{"screenshot five.png", "screenshot forty.png"}));
    EXPECT_EQ(stepsWhenTaken, 40);
    EXPECT_GT(run.BetweenPictures, 0);
}

// F12 and F11 held in a step switch the display mode in it, and that step's picture is drawn at the new size.
TEST_F(RunnerTest, TheDisplayModeKeysInPlayDrawTheStepsPictureAtItsNewSize) {
    StartInPlay();
    RecordGl();
    Fake.AfterFrame = [this](int frame) {
        Fake.Held.Down[VkSpace] = false;
        Fake.Held.Down[VkF12] = frame >= 10 && frame < 12;
        Fake.Held.Down[VkF11] = frame >= 20 && frame < 22;
    };
    std::vector<std::vector<double>> viewports;
    Fake.OnPresent = [&] {
        for (const GlCall& call : Recording.Named("glViewport"))
            if (call.Args[2] != 640 || viewports.empty() || viewports.back() != call.Args) viewports.push_back(call.Args);
        Recording.Clear();
    };
    Fake.EndAt = Fake.Now + 30 * 33 + 20;
    Run();
    EXPECT_EQ(Fake.Log, (std::vector<std::string>{"mode 800x600x32", "mode 640x480x16"}));
    ASSERT_GE(viewports.size(), 2u);
    EXPECT_EQ(viewports[viewports.size() - 2], (std::vector<double>{0, 0, 800, 600}));
    EXPECT_EQ(viewports.back(), (std::vector<double>{0, 0, 640, 480}));
}

// ---- pictures between steps ----

// Each picture between steps comes after a step, at a fraction of the way to the next that grows between two
// steps, and is presented without counting as a step's.
TEST_F(RunnerTest, PicturesBetweenStepsComeAtGrowingFractionsAndAreNoSteps) {
    Config.Chosen.Smooth = true;
    Config.KeepPictures = true;
    StartInPlay();
    std::vector<std::vector<double>> fractionsAfterStep;
    Fake.OnPresent = [&] {
        const double fraction = Pictures->ShownFraction();
        if (fraction == 0) {
            fractionsAfterStep.emplace_back();
            return;
        }
        ASSERT_FALSE(fractionsAfterStep.empty()) << "a picture between steps before any step";
        fractionsAfterStep.back().push_back(fraction);
    };
    Fake.EndAt = Fake.Now + 45 * 33 + 20;
    const RunResult run = Run();
    size_t between = 0;
    for (const std::vector<double>& fractions : fractionsAfterStep) {
        between += fractions.size();
        for (size_t i = 0; i < fractions.size(); ++i) {
            EXPECT_GT(fractions[i], 0);
            EXPECT_LT(fractions[i], 1);
            if (i > 0) {
                EXPECT_GT(fractions[i], fractions[i - 1]);
            }
        }
    }
    // At 60 Hz, one picture between two steps 33 ms apart.
    EXPECT_GE(between, 40u);
    EXPECT_EQ(run.BetweenPictures, static_cast<long>(between));
    EXPECT_EQ(run.StepPictures, 45);
    EXPECT_TRUE(run.DrawsBetween);
}

struct GiveUpCase {
    const char* Name;
    bool Smooth, Sharp, Keep;
    double StepMs, PictureMs;
    bool BetweenGoes, SharpGoes;
};

class RunnerGivesUp : public RunnerTest, public ::testing::WithParamInterface<GiveUpCase> {};

// Where the pictures do not keep up, the runner gives up the pictures between steps first (a picture longer than a
// quarter over the display's period), then the sharp picture (a step longer than three quarters of 33 ms), each
// said once; never a step, and nothing with --no-fallback.
TEST_P(RunnerGivesUp, WhatFallsBehindForItsRun) {
    const GiveUpCase& c = GetParam();
    Config.Chosen.Smooth = c.Smooth;
    Config.KeepPictures = c.Keep;
    Fake.Sharp = c.Sharp;
    Fake.StepMs = c.StepMs;
    Fake.PictureMs = c.PictureMs;
    StartInPlay();
    Fake.EndAt = Fake.Now + 10000;
    ::testing::internal::CaptureStderr();
    const RunResult run = Run();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.DrawsBetween, c.Smooth && !c.BetweenGoes);
    EXPECT_EQ(Fake.Sharp, c.Sharp && !c.SharpGoes);
    EXPECT_EQ(Occurrences(said, "one picture per step from now on\n"), c.BetweenGoes ? 1u : 0u) << said;
    EXPECT_EQ(Occurrences(said, "picture is scaled to the screen from now on\n"), c.SharpGoes ? 1u : 0u) << said;
    if (c.BetweenGoes && c.SharpGoes) {
        EXPECT_LT(said.find("one picture per step"), said.find("scaled to the screen")) << said;
    }
    EXPECT_GT(run.Frames(), 150) << "the steps went on";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerGivesUp,
    ::testing::Values(GiveUpCase{"QuickPicturesKeepAll", true, true, false, 2, 2, false, false},
                      GiveUpCase{"SlowPicturesGiveUpThoseBetween", true, false, false, 2, 25, true, false},
                      GiveUpCase{"SlowStepsGiveUpTheSharpPicture", false, true, false, 28, 1, false, true},
                      GiveUpCase{"SlowBothBetweenFirst", true, true, false, 28, 25, true, true},
                      GiveUpCase{"NoFallbackKeepsBoth", true, true, true, 28, 25, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A picture between steps that fails is said once, and none is drawn again in that run; the steps go on.
bool BetweenFails = false;
void ClearOrFail(GLbitfield) {
    if (BetweenFails) throw std::runtime_error("the scene is gone");
}

TEST_F(RunnerTest, AFailingPictureBetweenStepsGivesThemUpForItsRun) {
    Config.Chosen.Smooth = true;
    Config.KeepPictures = true;
    gl.glClear = &ClearOrFail;
    // The steps' pictures draw; a picture after one (between the steps) fails.
    Fake.OnFrame = [] { BetweenFails = false; };
    Fake.OnPresent = [] { BetweenFails = true; };
    Fake.EndAt = Fake.Now + 40 * 33 + 20;
    ::testing::internal::CaptureStderr();
    const RunResult run = Run();
    const std::string said = ::testing::internal::GetCapturedStderr();
    BetweenFails = false;
    EXPECT_EQ(run.Frames(), 40);
    EXPECT_FALSE(run.DrawsBetween);
    EXPECT_EQ(run.BetweenPictures, 0);
    EXPECT_EQ(Occurrences(said, "shoals: a picture between steps failed (the scene is gone): one picture per step "
                                "from now on\n"),
              1u)
        << said;
}

} // namespace
} // namespace shoals::testing
