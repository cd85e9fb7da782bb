// What a run gives up in a real window under Xvfb: the pictures between steps and then the sharp picture when the
// steps fall behind. Each is given up for the run it happened in, and said once on standard error; the next run
// starts from the configuration as given again. (Every fallback on a scripted clock: RunnerPicturesTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/SdlPlatform.h"
#include "PlatformInWindow.h"

namespace shoals {
namespace {

using testing::Calls;
using testing::InWindowModes;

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
    Config.Chosen.Display = DisplayChoice::Desktop;
    Config.Chosen.Smooth = true;
    Config.Chosen.Sharp = true;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Platform->DrawsSharp());
    const auto [stepsWithBetween, stepsSharp, steps, stepMs, said] = RunSlowStepsUntilSharpGoes();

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
    // Scaled from the mode's size.
    EXPECT_TRUE(Platform->DrawsOffscreen());
    EXPECT_EQ(Platform->Picture(), (PictureFrame{640, 480}));
    Platform->SetDisplayMode(800, 600, 32);
    EXPECT_EQ(Platform->Picture(), (PictureFrame{800, 600}));
    EXPECT_FALSE(Platform->DrawsSharp());

    // The next run with the same configuration draws it sharp again, at the screen's size.
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Platform->DrawsSharp());
    EXPECT_EQ(Platform->Picture().Width, 1024);
    EXPECT_EQ(Platform->Picture().Height, 768);
    Platform->Close();
    EXPECT_EQ(Modes.Calls, Calls{}) << "the desktop full screen changed the display mode";
}

} // namespace
} // namespace shoals
