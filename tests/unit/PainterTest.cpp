// The drawing side: what every picture starts with, the viewport and projection after a resize, and the still
// title kept on screen instead of drawn again.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>

#include "FakeTextSetter.h"
#include "TestGame.h"
#include "picture/WindowPictures.h"

namespace shoals::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const std::vector<std::string> PictureStart = {"glClear",     "glHint",   "glHint",      "glEnable",
                                               "glLineWidth", "glEnable", "glDepthFunc", "glEnable",
                                               "glBlendFunc", "glEnable", "glPointSize", "glPushMatrix",
                                               "glPolygonMode"};

class PainterTest : public GameTest {
  protected:
    // The picture of a view in this state, its calls' names.
    std::vector<std::string> Draw(uint8_t state, uint8_t highQuality = 1, double scale = 1.0) {
        View->GameState = state;
        View->HighQuality = highQuality;
        Recording.Clear();
        Pictures.DrawStep(*View, PictureFrame{Size.Width, Size.Height, scale, Size.Widescreen});
        return Recording.Names();
    }
    PictureFrame Size; // the pictures' size
};

TEST_F(PainterTest, EveryPictureStartsFromTheSameStateAndPopsItsMatrix) {
    for (uint8_t state : {TitleState, PlayingState, GameOverState, uint8_t(2)}) {
        const std::vector<std::string> names = Draw(state);
        ASSERT_GE(names.size(), PictureStart.size());
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + PictureStart.size()), PictureStart)
            << "state " << int(state);
        EXPECT_EQ(names.back(), "glPopMatrix");
        EXPECT_EQ(Recording.Named("glPushMatrix").size(), 1u);
    }
    // A state no frame draws anything for: the picture is the start and the pop alone.
    std::vector<std::string> nothing = PictureStart;
    nothing.push_back("glPopMatrix");
    EXPECT_THAT(Draw(2), ElementsAreArray(nothing));
}

// Only the title tests no depth: its pictures clear the colours alone, every other picture the depth as well.
TEST_F(PainterTest, TheTitleClearsTheColoursOnlyAndEveryOtherPictureTheDepthToo) {
    for (uint8_t state : {TitleState, PlayingState, GameOverState, uint8_t(2)}) {
        Draw(state);
        const std::vector<GlCall> clears = Recording.Named("glClear");
        ASSERT_EQ(clears.size(), 1u);
        const double expected =
            state == TitleState ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        EXPECT_EQ(clears[0].Args, (std::vector<double>{expected})) << "state " << int(state);
    }
}

TEST_F(PainterTest, LowQualitySwitchesSmoothingOff) {
    std::vector<std::string> names = Draw(2, 0);
    EXPECT_THAT(std::vector<std::string>(names.begin(), names.begin() + 4),
                ElementsAre("glClear", "glDisable", "glDisable", "glLineWidth"));
    EXPECT_EQ(Recording.Named("glDisable")[0].Args[0], GL_LINE_SMOOTH);
    EXPECT_EQ(Recording.Named("glDisable")[1].Args[0], GL_POLYGON_SMOOTH);
}

// Lines and points are sized in the design's pixels: a sharp picture draws them larger by its scale.
TEST_F(PainterTest, ASharpPictureSizesItsLinesAndPointsByItsScale) {
    Draw(2, 1, 1.6);
    EXPECT_EQ(Recording.Named("glLineWidth")[0].Args, (std::vector<double>{0.8f}));
    EXPECT_EQ(Recording.Named("glPointSize")[0].Args, (std::vector<double>{24.0f}));
}

// A picture of a new size starts with the viewport and the square frustum, and the next one of the same size does
// not set them again; a click sets nothing at once, and has the next picture set them again.
TEST_F(PainterTest, ANewSizeSetsTheViewportAndSquareFrustumOfItsPictureOnce) {
    Size = {800, 450};
    std::vector<std::string> names = Draw(2);
    EXPECT_THAT(std::vector<std::string>(names.begin(), names.begin() + 6),
                ElementsAre("glViewport", "glMatrixMode", "glLoadIdentity", "glFrustum", "glMatrixMode",
                            "glLoadIdentity"));
    EXPECT_THAT(Recording.Named("glViewport")[0].Args, ElementsAre(0, 0, 800, 450));
    EXPECT_THAT(Recording.Named("glFrustum")[0].Args, ElementsAre(-0.005, 0.005, -0.005, 0.005, 0.005, 10000.0));
    EXPECT_EQ(Recording.Named("glMatrixMode")[0].Args[0], GL_PROJECTION);
    EXPECT_EQ(Recording.Named("glMatrixMode")[1].Args[0], GL_MODELVIEW);
    EXPECT_TRUE((Draw(2), Recording.Named("glViewport").empty()));
    Recording.Clear();
    Pictures.FormResize();
    EXPECT_TRUE(Recording.Calls.empty());
    EXPECT_THAT((Draw(2), Recording.Named("glViewport")), ::testing::SizeIs(1));
    EXPECT_TRUE((Draw(2), Recording.Named("glViewport").empty()));
}

// Widescreen: the frustum reaches further on the sides the picture has beyond its middle 4:3 (across a wide
// picture, up and down a narrow one), by the columns or rows there; the picture's middle then shows the design's
// view (WidescreenTest). A picture of the design's shape keeps the square frustum exactly, and so does every
// picture without widescreen.
TEST_F(PainterTest, AWidescreenPictureWidensItsFrustumBeyondItsMiddle43) {
    struct FrustumCase {
        int Width, Height;
        bool Widescreen;
        double Left, Right, Bottom, Top; // at the near plane, 0.005 away
    };
    const double n = 0.005;
    const FrustumCase cases[] = {
        {853, 480, true, -n * 852 / 640, n * 854 / 640, -n, n}, // 106 columns left of the middle, 107 right
        {1280, 720, true, -n * 1280 / 960, n * 1280 / 960, -n, n},
        {480, 640, true, -n, n, -n * 640 / 360, n * 640 / 360}, // a portrait window: 140 rows above and below
        {480, 641, true, -n, n, -n * 642 / 360, n * 640 / 360}, // 140 rows above, 141 below
        {800, 600, true, -n, n, -n, n},
        {853, 480, false, -n, n, -n, n},
    };
    for (const FrustumCase& c : cases) {
        Size = {c.Width, c.Height, 1.0, c.Widescreen};
        Draw(2);
        const std::vector<GlCall> frustums = Recording.Named("glFrustum");
        ASSERT_EQ(frustums.size(), 1u);
        const std::vector<double>& args = frustums[0].Args;
        const std::string shape = std::to_string(c.Width) + "x" + std::to_string(c.Height);
        EXPECT_THAT(Recording.Named("glViewport")[0].Args, ElementsAre(0, 0, c.Width, c.Height)) << shape;
        EXPECT_NEAR(args[0], c.Left, 1e-15) << shape;
        EXPECT_NEAR(args[1], c.Right, 1e-15) << shape;
        EXPECT_NEAR(args[2], c.Bottom, 1e-15) << shape;
        EXPECT_NEAR(args[3], c.Top, 1e-15) << shape;
        EXPECT_EQ(args[4], n);
        EXPECT_EQ(args[5], 10000.0);
        if (c.Left == -n && c.Right == n && c.Bottom == -n && c.Top == n) {
            EXPECT_THAT(args, ElementsAre(-0.005, 0.005, -0.005, 0.005, 0.005, 10000.0)) << shape;
        }
    }
}

// ---- the still title ----

// What the screen did with the title's pictures: the picture on screen kept wherever the drawing side says it
// stands for the step's and the screen allows, else the step's picture drawn and shown.
struct KeepingScreen {
    bool Allow = true;
    int Kept = 0, Shown = 0;
};

class TitleOnScreen : public GameTest {
  protected:
    // One title step, its picture drawn or kept; returns whether GL was called.
    bool TitleStep(std::initializer_list<int> keys = {}) {
        Recording.Clear();
        InputEvent event;
        event.Kind = EventKind::Frame;
        for (int key : keys) event.Keys.Down[key] = true;
        if (ApplyEvent(TheGame, event, &Window->ViewForNextStep())) {
            Window->StepTaken(TheGame, false);
            if (Window->TitleStays() && Keeping.Allow) {
                ++Keeping.Kept;
            } else {
                Window->DrawStep(PictureFrame{640, 480});
                ++Keeping.Shown;
            }
        }
        return !Recording.Calls.empty();
    }
    void RunTo(int32_t counter) {
        while (TheGame.FrameCounter < counter) TitleStep();
    }
    KeepingScreen Keeping;
    FakeTextSetter Texts;
    std::unique_ptr<WindowPictures> Window = std::make_unique<WindowPictures>(Texts);
};

// The band is invisible from counter 184 to 287: the first of those pictures is drawn, the 103 after it would be
// the same pixels and stay on screen, and every step still runs as it does where no picture is drawn at all.
TEST_F(TitleOnScreen, WhileTheBandIsInvisibleThePictureStaysAndEveryStepRunsAsEver) {
    auto headlessOwned = std::make_unique<Game>();
    Game& headless = *headlessOwned;
    NullDisplay display;
    PrepareGame(headless, Services{&display, &Sound, &Music, [](const std::string&) {}});
    for (int step = 0; step < 400; ++step) {
        const bool drawn = TitleStep();
        EXPECT_EQ(!drawn, TheGame.FrameCounter >= 185 && TheGame.FrameCounter <= 287)
            << "counter " << TheGame.FrameCounter;
        InputEvent event;
        event.Kind = EventKind::Frame;
        ApplyEvent(headless, event);
    }
    EXPECT_EQ(Keeping.Kept, 103);
    EXPECT_EQ(Keeping.Shown + Keeping.Kept, 400);
    EXPECT_EQ(TheGame.FrameCounter, headless.FrameCounter);
    EXPECT_EQ(TheGame.LogoAlpha, headless.LogoAlpha);
    EXPECT_EQ(TheGame.SineTable, headless.SineTable);
    EXPECT_EQ(TheGame.GameState, headless.GameState);
}

struct RedrawCase {
    const char* Name;
    std::function<void(Game&, KeepingScreen&)> Arrange;
};

class TitleRedrawn : public TitleOnScreen, public ::testing::WithParamInterface<RedrawCase> {};

// Where the picture on screen may not stand for the step's, the step's picture is drawn: the screen says no
// (a screenshot is due, the window was uncovered or resized, a display mode was switched), or a widget shows.
TEST_P(TitleRedrawn, InTheStillStretchTheStepsPictureIsDrawn) {
    RunTo(200);
    const int kept = Keeping.Kept;
    GetParam().Arrange(TheGame, Keeping);
    EXPECT_TRUE(TitleStep());
    EXPECT_EQ(Keeping.Kept, kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleRedrawn,
    ::testing::Values(RedrawCase{"ScreenSaysNo", [](Game&, KeepingScreen& s) { s.Allow = false; }},
                      RedrawCase{"NameBoxShown", [](Game& g, KeepingScreen&) { g.Ui.NameBox.Visible = true; }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace shoals::testing
