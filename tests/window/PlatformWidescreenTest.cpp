// Widescreen in the desktop full screen, in a real window under Xvfb on a screen wider than 4:3: the scaled
// picture takes the screen's shape at the design's height, the sharp one the whole screen, F11 and F12 choose
// the design's height (and never the display mode), and what falls behind is given up in the same order as
// without widescreen: first the pictures between steps, then the sharp picture, never a step.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PlatformInWindow.h"
#include "core/PictureShape.h"
#include "platform/OffscreenPicture.h"
#include "platform/SdlPlatform.h"

namespace shoals {
namespace {

using testing::Calls;
using testing::InWindowModes;

class InWideScreen : public InWindowModes {
  protected:
    // Opens the desktop full screen with widescreen; false (the test skipped) on a screen of 4:3 or narrower,
    // where widescreen draws the design's picture.
    bool OpenWide() {
        Config.Chosen.Display = DisplayChoice::Desktop;
        Config.Chosen.Widescreen = true;
        if (!Open()) return false;
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
        ScreenWidth = desktop.w;
        ScreenHeight = desktop.h;
        return 3 * ScreenWidth > 4 * ScreenHeight;
    }
    std::pair<int, int> Client() const { return {Platform->Picture().Width, Platform->Picture().Height}; }
    std::pair<int, int> Widened(int width, int height) const {
        const PixelRect widened = WidenPicture(width, height, ScreenWidth, ScreenHeight);
        return {widened.Width, widened.Height};
    }
    int ScreenWidth = 0, ScreenHeight = 0;
};

// 853 x 480 on a 1280 x 720 screen, 1067 x 600 after F12; scaled to the whole screen, pixel for pixel of its
// height. The display mode is never touched.
TEST_F(InWideScreen, TheScaledPictureTakesTheScreensShapeAtTheDesignsHeight) {
    if (!OpenWide()) GTEST_SKIP() << "the screen is not wider than 4:3";
    ASSERT_TRUE(Platform->DrawsOffscreen());
    RunFrames(2);
    EXPECT_EQ(Client(), Widened(640, 480));
    EXPECT_GT(Platform->Picture().Width, 640);
    EXPECT_DOUBLE_EQ(Platform->Picture().Scale, 1.0);
    EXPECT_TRUE(Platform->Picture().Widescreen);
    EXPECT_EQ(Platform->DisplayWidth(), 640);
    Platform->SetDisplayMode(800, 600, 32);
    EXPECT_EQ(Client(), Widened(800, 600));
    EXPECT_EQ(Platform->DisplayWidth(), 800);
    Platform->SetDisplayMode(640, 480, 16);
    EXPECT_EQ(Client(), Widened(640, 480));
    Platform->Close();
    EXPECT_EQ(Modes.Calls, Calls{});
}

// Sharp: the whole screen, its middle 4:3 the design's times the screen's height over the design's.
TEST_F(InWideScreen, TheSharpPictureIsTheWholeScreenAndF12ChangesItsScaleOnly) {
    Config.Chosen.Sharp = true;
    if (!OpenWide()) GTEST_SKIP() << "the screen is not wider than 4:3";
    ASSERT_TRUE(Platform->DrawsSharp());
    RunFrames(2);
    EXPECT_EQ(Client(), (std::pair{ScreenWidth, ScreenHeight}));
    const double middleWidth = MiddleFourThree(ScreenWidth, ScreenHeight, true).Width;
    EXPECT_DOUBLE_EQ(Platform->Picture().Scale, middleWidth / 640); // 1.5 on a 1280 x 720 screen
    Platform->SetDisplayMode(800, 600, 32);
    EXPECT_EQ(Client(), (std::pair{ScreenWidth, ScreenHeight}));
    EXPECT_DOUBLE_EQ(Platform->Picture().Scale, middleWidth / 800);
    Platform->Close();
    EXPECT_EQ(Modes.Calls, Calls{});
}

// Steps slower than the display allows give up the pictures between them first, then the sharp picture for
// the scaled one, which is then the widened one; the steps go on, one picture each.
TEST_F(InWideScreen, StepsThatFallBehindGiveUpThePicturesBetweenThemThenTheSharpPicture) {
    Config.Chosen.Smooth = true;
    Config.Chosen.Sharp = true;
    if (!OpenWide()) GTEST_SKIP() << "the screen is not wider than 4:3";
    ASSERT_TRUE(Platform->DrawsSharp());
    const auto [stepsWithBetween, stepsSharp, steps, stepMs, said] = RunSlowStepsUntilSharpGoes();

    ASSERT_NE(stepsSharp, 0) << "nothing given up in " << steps << " steps of " << stepMs << " ms";
    EXPECT_GT(stepsWithBetween, 0);
    EXPECT_LT(stepsWithBetween, stepsSharp) << "the sharp picture went before the pictures between steps";
    const auto [width, height] = Widened(640, 480);
    const std::string sharpLine = "the " + std::to_string(width) + " x " + std::to_string(height) +
                                  " picture is scaled to the screen from now on\n";
    EXPECT_NE(said.find(sharpLine), std::string::npos) << said;
    EXPECT_LT(said.find("one picture per step from now on\n"), said.find(sharpLine)) << said;
    EXPECT_EQ(Client(), Widened(640, 480));
    EXPECT_DOUBLE_EQ(Platform->Picture().Scale, 1.0);
    Platform->SetDisplayMode(800, 600, 32);
    EXPECT_EQ(Client(), Widened(800, 600));
    EXPECT_FALSE(Platform->DrawsSharp());
    Platform->Close();
    EXPECT_EQ(Modes.Calls, Calls{});
}

} // namespace
} // namespace shoals
