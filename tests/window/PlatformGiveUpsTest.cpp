// What the platform gives up at run time, in a real window under Xvfb: the pictures between steps and then the
// sharp picture when the steps fall behind, the pictures between steps when one fails. Each is given up for the
// run it happened in, and said once on standard error; the next run starts from the options as given again.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/SdlPlatform.h"
#include "PlatformInWindow.h"

namespace shoals {
namespace {

using testing::Calls;
using testing::InWindowModes;
using testing::ScriptedSink;

size_t Occurrences(const std::string& text, const std::string& wanted) {
    size_t count = 0;
    for (size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + wanted.size()))
        ++count;
    return count;
}

// Steps slower than the display allows give up the pictures between them first, then, still too slow, the
// picture at the screen's own resolution for the scaled one. The picture then has the mode's size, which F12
// changes as without --sharp.
TEST_F(InWindowModes, StepsThatFallBehindGiveUpThePicturesBetweenThemThenTheSharpPictureForTheirRunOnly) {
    Options.DesktopFullscreen = true;
    Options.Smooth = true;
    Options.Sharp = true;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Platform->DrawsBetween());
    ASSERT_TRUE(Platform->DrawsSharp());
    std::vector<std::pair<int, int>> resized;
    Platform->OnResize = [&](int width, int height) { resized.emplace_back(width, height); };
    const auto [stepsWithBetween, stepsSharp, steps, stepMs, said] = testing::RunSlowStepsUntilSharpGoes(*Platform);

    ASSERT_NE(stepsSharp, 0) << "nothing given up in " << steps << " steps of " << stepMs << " ms";
    EXPECT_GT(stepsWithBetween, 0);
    EXPECT_LT(stepsWithBetween, stepsSharp) << "the sharp picture went before the pictures between steps";
    const std::string betweenLine = "one picture per step from now on\n";
    const std::string sharpLine = "the 640 x 480 picture is scaled to the screen from now on\n";
    EXPECT_EQ(Occurrences(said, "shoals: pictures take "), 1u) << said;
    EXPECT_EQ(Occurrences(said, betweenLine), 1u) << said;
    EXPECT_EQ(Occurrences(said, "shoals: the sharp picture makes a step take "), 1u) << said;
    EXPECT_EQ(Occurrences(said, sharpLine), 1u) << said;
    EXPECT_LT(said.find(betweenLine), said.find(sharpLine)) << said;
    // Scaled from the mode's size, and the game was told of its new size.
    EXPECT_TRUE(Platform->DrawsOffscreen());
    EXPECT_EQ(Platform->ClientWidth(), 640);
    EXPECT_EQ(Platform->ClientHeight(), 480);
    EXPECT_DOUBLE_EQ(Platform->PictureScale(), 1.0);
    ASSERT_FALSE(resized.empty());
    EXPECT_EQ(resized.back(), (std::pair{640, 480}));
    Platform->SetDisplayMode(800, 600, 32);
    EXPECT_EQ(Platform->ClientWidth(), 800);
    EXPECT_EQ(Platform->ClientHeight(), 600);
    EXPECT_FALSE(Platform->DrawsSharp());
    EXPECT_FALSE(Platform->DrawsBetween());

    // The next run with the same options draws both again, sharp at the screen's size.
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Platform->DrawsBetween());
    EXPECT_TRUE(Platform->DrawsSharp());
    EXPECT_EQ(Platform->ClientWidth(), 1024);
    EXPECT_EQ(Platform->ClientHeight(), 768);
    Platform->Close();
    EXPECT_EQ(Modes.Calls, Calls{}) << "the desktop full screen changed the display mode";
}

// A picture between steps that fails is said once, and no picture between steps is asked for again in that run,
// however many times its loop runs; the steps go on.
TEST_F(InWindowModes, AFailingPictureBetweenStepsGivesThemUpForItsRun) {
    Options.Windowed = true;
    Options.Smooth = true;
    Options.KeepPictures = true;
    ASSERT_TRUE(Open());
    int asked = 0;
    Platform->DrawBetween = [&](double) -> bool {
        ++asked;
        throw std::runtime_error("the scene is gone");
    };
    ::testing::internal::CaptureStderr();
    ScriptedSink first(nullptr, 20, 5000), second(nullptr, 20, 5000);
    Platform->RunLoop(first);
    Platform->RunLoop(second);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(first.Frames + second.Frames, 40);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Platform->DrawsBetween());
    EXPECT_EQ(Platform->BetweenPictures(), 0);
    EXPECT_EQ(Occurrences(said, "shoals: a picture between steps failed (the scene is gone): one picture per step "
                                "from now on\n"),
              1u)
        << said;

    ASSERT_TRUE(Open());
    EXPECT_TRUE(Platform->DrawsBetween());
}

} // namespace
} // namespace shoals
