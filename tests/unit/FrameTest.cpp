// The frame driver: the frame start, the order of each state's steps, the frame end, start-up and errors.
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "core/GameError.h"
#include "TestGame.h"

#include "ScratchFolder.h"

namespace shoals::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

GlRecording* Log = nullptr;

#define STUB(name)                                                                                           \
    [](Game&) { Log->Calls.push_back(GlCall{"step:" #name, {}, nullptr}); }

FrameSteps StubSteps() {
    FrameSteps steps{};
    steps.DrawTitlePicture = STUB(DrawTitlePicture);
    steps.StartNewGame = [](Game& game) {
        Log->Calls.push_back(GlCall{"step:StartNewGame", {}, nullptr});
        game.GameState = 1;
    };
    steps.RefreshTitleSineTable = STUB(RefreshSineTable1000);
    steps.DrawLogoFade = STUB(DrawLogoFade);
    steps.PlaceCamera = STUB(PlaceCamera);
    steps.DrawTerrain = STUB(DrawTerrain);
    steps.DrawWater = STUB(DrawWater);
    steps.DrawParticles = STUB(DrawParticles);
    steps.DrawPickups = STUB(DrawPickups);
    steps.DrawBoat = STUB(DrawBoat);
    steps.AnimateWaves = STUB(AnimateWaves);
    steps.ReadQualityKeys = STUB(ReadQualityKeys);
    steps.SteerBoat = STUB(SteerBoat);
    steps.MoveBoat = STUB(MoveBoat);
    steps.AgeParticles = STUB(AgeParticles);
    steps.MorphTerrain = STUB(MorphTerrain);
    steps.MusicStep = STUB(MusicStep);
    steps.CheckLevelEnd = STUB(CheckLevelEnd);
    steps.UpdatePickups = STUB(UpdatePickups);
    steps.CollectPickups = STUB(CollectPickups);
    steps.AgePopups = STUB(AgePopups);
    steps.CheckGameOver = STUB(CheckGameOver);
    steps.RefreshHud = STUB(RefreshHud);
    steps.DrawGameOverPicture = STUB(DrawGameOverPicture);
    return steps;
}

class FrameTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Log = &Recording;
        TheGame.HighQuality = 1;
    }
    std::vector<std::string> Run(uint8_t state, std::initializer_list<int> keys = {}) {
        TheGame.GameState = state;
        TheGame.Keys = KeyboardSample{};
        for (int key : keys) TheGame.Keys.Down[key] = true;
        Recording.Clear();
        RenderFrame(TheGame, StubSteps());
        return Recording.Names();
    }
};

const std::vector<std::string> FrameStart = {"glClear",     "glHint",   "glHint",      "glEnable",
                                             "glLineWidth", "glEnable", "glDepthFunc", "glEnable",
                                             "glBlendFunc", "glEnable", "glPointSize", "glPushMatrix",
                                             "glPolygonMode"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(FrameTest, TitleFrameRunsItsStepsBetweenFrameStartAndEnd) {
    TheGame.HighQuality = 1;
    EXPECT_THAT(Run(0), ElementsAreArray(Joined(FrameStart, {"step:DrawTitlePicture", "step:RefreshSineTable1000",
                                                             "glEnable", "glPopMatrix"})));
    EXPECT_EQ(Screen.Swaps, 1);
    EXPECT_FALSE(TheGame.Ui.Panel.Visible);
    EXPECT_FALSE(TheGame.Ui.ScoreTable.Visible);
    EXPECT_FALSE(TheGame.Ui.Memo.Visible);
}

TEST_F(FrameTest, SpaceOnTheTitleStartsTheGameAfterThePictureAndTheRestOfTheTitleFrameStillRuns) {
    std::vector<std::string> names = Run(0, {VkSpace});
    EXPECT_THAT(std::vector<std::string>(names.begin() + 13, names.end()),
                ElementsAre("step:DrawTitlePicture", "step:StartNewGame", "step:RefreshSineTable1000", "glEnable",
                            "glPopMatrix"));
    EXPECT_EQ(TheGame.GameState, 1);
    EXPECT_FALSE(TheGame.Ui.Panel.Visible); // the title frame hides it again; the first playing frame shows it
}

TEST_F(FrameTest, PlayingFrameDrawsThenSimulatesThenRefreshesTheHud) {
    TheGame.HighQuality = 1;
    EXPECT_THAT(Run(1), ElementsAreArray(Joined(
                            FrameStart,
                            {"step:DrawLogoFade", "step:PlaceCamera", "step:DrawTerrain", "step:DrawWater",
                             "step:DrawParticles", "step:DrawPickups", "step:DrawBoat", "step:AnimateWaves",
                             "step:ReadQualityKeys", "step:SteerBoat", "step:MoveBoat", "step:AgeParticles",
                             "step:MorphTerrain", "step:MusicStep", "step:CheckLevelEnd", "step:UpdatePickups",
                             "step:CollectPickups", "step:AgePopups", "step:CheckGameOver", "step:RefreshHud",
                             "glPopMatrix"})));
    EXPECT_TRUE(TheGame.Ui.Panel.Visible);
}

TEST_F(FrameTest, GameOverFrameDrawsItsPictureAndHidesTheStrip) {
    TheGame.Ui.Panel.Visible = true;
    EXPECT_THAT(Run(3), ElementsAreArray(Joined(FrameStart, {"step:DrawGameOverPicture", "glPopMatrix"})));
    EXPECT_FALSE(TheGame.Ui.Panel.Visible);
}

// Only the title tests no depth: its frames clear the colours alone, every other frame the depth as well.
TEST_F(FrameTest, TheTitleClearsTheColoursOnlyAndEveryOtherFrameTheDepthToo) {
    for (uint8_t state : {0, 1, 3, 2}) {
        Run(state);
        const std::vector<GlCall> clears = Recording.Named("glClear");
        ASSERT_EQ(clears.size(), 1u);
        const double expected = state == 0 ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        EXPECT_EQ(clears[0].Args, (std::vector<double>{expected})) << "state " << int(state);
    }
}

TEST_F(FrameTest, AnyOtherStateRunsOnlyTheFrameStartAndEnd) {
    EXPECT_THAT(Run(2), ElementsAreArray(Joined(FrameStart, {"glPopMatrix"})));
}

TEST_F(FrameTest, LowQualitySwitchesSmoothingOff) {
    TheGame.HighQuality = 0;
    std::vector<std::string> names = Run(7);
    EXPECT_THAT(std::vector<std::string>(names.begin(), names.begin() + 4),
                ElementsAre("glClear", "glDisable", "glDisable", "glLineWidth"));
    EXPECT_EQ(Recording.Named("glDisable")[0].Args[0], GL_LINE_SMOOTH);
    EXPECT_EQ(Recording.Named("glDisable")[1].Args[0], GL_POLYGON_SMOOTH);
}

TEST_F(FrameTest, DisplayKeysSwitchOnceAndF12GoesBeforeF11) {
    Run(0, {VkF12});
    Run(0, {VkF12});
    EXPECT_THAT(Screen.ModesSet, ElementsAre("800x600x32"));
    Run(0, {VkF11, VkF12});
    EXPECT_THAT(Screen.ModesSet, ElementsAre("800x600x32", "640x480x16"));
    Run(0, {VkF11, VkF12}); // at 640 F12 switches to 800, then F11 back to 640
    EXPECT_THAT(Screen.ModesSet, ElementsAre("800x600x32", "640x480x16", "800x600x32", "640x480x16"));
}

TEST_F(FrameTest, AnErrorEndsTheFrameWithoutItsEndButPopsTheMatrixAndTheNextFrameRuns) {
    FrameSteps steps = StubSteps();
    steps.MusicStep = [](Game&) { throw GameError("Cannot open file music/track2.wav"); };
    TheGame.GameState = 1;
    EXPECT_THROW(RenderFrame(TheGame, steps), GameError);
    EXPECT_EQ(Screen.Swaps, 0);
    EXPECT_EQ(Recording.Named("glPushMatrix").size(), Recording.Named("glPopMatrix").size());
    EXPECT_EQ(Recording.Names().back(), "glPopMatrix");
    RenderFrame(TheGame, StubSteps());
    EXPECT_EQ(Screen.Swaps, 1);
}

TEST_F(FrameTest, ResizeSetsViewportAndSquareFrustum) {
    FormResize(TheGame, 800, 450);
    EXPECT_THAT(Recording.Names(), ElementsAre("glViewport", "glMatrixMode", "glLoadIdentity", "glFrustum",
                                               "glMatrixMode", "glLoadIdentity"));
    EXPECT_THAT(Recording.Named("glViewport")[0].Args, ElementsAre(0, 0, 800, 450));
    EXPECT_THAT(Recording.Named("glFrustum")[0].Args, ElementsAre(-0.005, 0.005, -0.005, 0.005, 0.005, 10000.0));
}

TEST_F(FrameTest, FirstTitleFrameHidesTheWidgetsThatStartVisible) {
    EXPECT_TRUE(TheGame.Ui.ScoreTable.Visible);
    EXPECT_TRUE(TheGame.Ui.Memo.Visible);
    EXPECT_FALSE(TheGame.Ui.NameEdit.Visible);
    Frame();
    EXPECT_FALSE(TheGame.Ui.ScoreTable.Visible);
    EXPECT_FALSE(TheGame.Ui.Memo.Visible);
    EXPECT_FALSE(TheGame.Ui.Panel.Visible);
}

} // namespace
// A display that lets the picture on screen stay whenever the game asks, and counts the steps it stood for.
class KeepingDisplay : public NullDisplay {
  public:
    bool Allow = true;
    int Kept = 0;
    bool MayKeepPicture() const override { return Allow; }
    void KeepPicture() override { ++Kept; }
};

class TitleOnScreen : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        TheGame.Platform.Screen = &Keeping;
    }
    // Runs title steps up to this counter; returns the names of the GL calls of the last one.
    std::vector<std::string> RunTo(int32_t counter, std::initializer_list<int> keys = {}) {
        while (TheGame.FrameCounter < counter) {
            Recording.Clear();
            Frame(keys);
        }
        return Recording.Names();
    }
    KeepingDisplay Keeping;
};

// The band is invisible from counter 184 to 287: the first of those pictures is drawn, the 103 after it would be
// the same pixels and stay on screen, and every step still runs as it does with a display that never keeps one.
TEST_F(TitleOnScreen, WhileTheBandIsInvisibleThePictureStaysAndEveryStepRunsAsEver) {
    auto drawnOwned = std::make_unique<Game>();
    Game& drawn = *drawnOwned;
    NullDisplay neverKeeps;
    PrepareGame(drawn, Services{&neverKeeps, &Sound, &Music, [](const std::string&) {}});
    for (int step = 0; step < 400; ++step) {
        Recording.Clear();
        Frame();
        const bool kept = Recording.Calls.empty();
        EXPECT_EQ(kept, TheGame.FrameCounter >= 185 && TheGame.FrameCounter <= 287) << "counter " << TheGame.FrameCounter;
        InputEvent event;
        event.Kind = EventKind::Frame;
        ApplyEvent(drawn, event);
    }
    EXPECT_EQ(Keeping.Kept, 103);
    EXPECT_EQ(Keeping.Swaps + Keeping.Kept, 400);
    EXPECT_EQ(TheGame.FrameCounter, drawn.FrameCounter);
    EXPECT_EQ(TheGame.LogoAlpha, drawn.LogoAlpha);
    EXPECT_EQ(TheGame.SineTable, drawn.SineTable);
    EXPECT_EQ(TheGame.GameState, drawn.GameState);
}

struct RedrawCase {
    const char* Name;
    std::function<void(Game&, KeepingDisplay&)> Arrange;
    std::vector<int> Keys;
};

class TitleRedrawn : public TitleOnScreen, public ::testing::WithParamInterface<RedrawCase> {};

// Where the picture on screen may not stand for the step's, the step draws it: the platform says no (a
// screenshot is due, the window was uncovered), a display mode is asked for, or a widget shows.
TEST_P(TitleRedrawn, InTheStillStretchTheStepDrawsItsPicture) {
    RunTo(200);
    const int kept = Keeping.Kept;
    GetParam().Arrange(TheGame, Keeping);
    Recording.Clear();
    InputEvent event;
    event.Kind = EventKind::Frame;
    for (int key : GetParam().Keys) event.Keys.Down[key] = true;
    ApplyEvent(TheGame, event);
    EXPECT_EQ(Keeping.Kept, kept);
    EXPECT_FALSE(Recording.Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleRedrawn,
    ::testing::Values(RedrawCase{"PlatformSaysNo", [](Game&, KeepingDisplay& d) { d.Allow = false; }, {}},
                      RedrawCase{"F11Held", [](Game&, KeepingDisplay&) {}, {VkF11}},
                      RedrawCase{"F12Held", [](Game&, KeepingDisplay&) {}, {VkF12}},
                      RedrawCase{"MemoShown", [](Game& g, KeepingDisplay&) { g.Ui.Memo.Visible = true; }, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace shoals::testing
