// The frame driver: the order of each state's steps, the view taken where the picture is drawn from, the display
// keys at the frame's end, errors, and that a frame draws nothing.
#include <gmock/gmock.h>

#include <memory>

#include "core/GameError.h"
#include "TestGame.h"

namespace shoals::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<std::string>* Log = nullptr;

#define STUB(name) [](Game&) { Log->push_back(#name); }

FrameSteps StubSteps() {
    FrameSteps steps{};
    steps.AdvanceTitle = STUB(AdvanceTitle);
    steps.StartNewGame = [](Game& game) {
        Log->push_back("StartNewGame");
        game.GameState = PlayingState;
    };
    steps.RefreshTitleSineTable = STUB(RefreshSineTable1000);
    steps.FadeLogo = STUB(FadeLogo);
    steps.LowerCamera = STUB(LowerCamera);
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
    steps.ShimmerPickups = [](Game&, Shimmer* shimmer) {
        Log->push_back(shimmer != nullptr ? "ShimmerPickups" : "ShimmerPickups(no picture)");
    };
    steps.TakeStepView = [](const Game&, StepView&) { Log->push_back("TakeStepView"); };
    return steps;
}

class FrameTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Log = &Steps;
        TheGame.HighQuality = 1;
    }
    // One frame in this state with these keys, its steps stubbed; with a view unless told otherwise.
    std::vector<std::string> Run(uint8_t state, std::initializer_list<int> keys = {}, bool withView = true) {
        TheGame.GameState = state;
        TheGame.Keys = KeyboardSample{};
        for (int key : keys) TheGame.Keys.Down[key] = true;
        Steps.clear();
        RunStep(TheGame, withView ? View.get() : nullptr, StubSteps());
        return Steps;
    }
    std::vector<std::string> Steps;
};

TEST_F(FrameTest, TitleFrameTakesItsViewAfterTheCounterAndHidesTheWidgets) {
    EXPECT_THAT(Run(TitleState), ElementsAre("AdvanceTitle", "TakeStepView", "RefreshSineTable1000"));
    EXPECT_FALSE(TheGame.Ui.Strip.Visible);
    EXPECT_FALSE(TheGame.Ui.ScorePanel.Visible);
    EXPECT_FALSE(TheGame.Ui.TablePanel.Visible);
}

TEST_F(FrameTest, SpaceOnTheTitleStartsTheGameAfterTheViewAndTheRestOfTheTitleFrameStillRuns) {
    EXPECT_THAT(Run(TitleState, {VkSpace}),
                ElementsAre("AdvanceTitle", "TakeStepView", "StartNewGame", "RefreshSineTable1000"));
    EXPECT_EQ(TheGame.GameState, PlayingState);
    EXPECT_FALSE(TheGame.Ui.Strip.Visible); // the title frame hides it again; the first playing frame shows it
}

// The picture shows the world as the last frame left it: the view is taken after the logo's fade and the
// camera's descent, the shimmer is drawn where the pillars were drawn, and the simulation runs after.
TEST_F(FrameTest, PlayingFrameTakesItsViewThenSimulatesThenRefreshesTheHud) {
    EXPECT_THAT(Run(PlayingState),
                ElementsAreArray({"FadeLogo", "LowerCamera", "TakeStepView", "ShimmerPickups", "AnimateWaves",
                                  "ReadQualityKeys", "SteerBoat", "MoveBoat", "AgeParticles", "MorphTerrain",
                                  "MusicStep", "CheckLevelEnd", "UpdatePickups", "CollectPickups", "AgePopups",
                                  "CheckGameOver", "RefreshHud"}));
    EXPECT_TRUE(TheGame.Ui.Strip.Visible);
}

TEST_F(FrameTest, WithoutAPictureNoViewIsTakenAndTheShimmerIsDrawnAllTheSame) {
    EXPECT_THAT(Run(PlayingState, {}, false),
                ElementsAreArray({"FadeLogo", "LowerCamera", "ShimmerPickups(no picture)", "AnimateWaves",
                                  "ReadQualityKeys", "SteerBoat", "MoveBoat", "AgeParticles", "MorphTerrain",
                                  "MusicStep", "CheckLevelEnd", "UpdatePickups", "CollectPickups", "AgePopups",
                                  "CheckGameOver", "RefreshHud"}));
    EXPECT_THAT(Run(TitleState, {}, false), ElementsAre("AdvanceTitle", "RefreshSineTable1000"));
}

TEST_F(FrameTest, GameOverFrameTakesItsViewAndHidesTheStrip) {
    TheGame.Ui.Strip.Visible = true;
    EXPECT_THAT(Run(GameOverState), ElementsAre("TakeStepView"));
    EXPECT_FALSE(TheGame.Ui.Strip.Visible);
}

TEST_F(FrameTest, AnyOtherStateRunsNoStepButTakesItsView) {
    EXPECT_THAT(Run(2), ElementsAre("TakeStepView"));
}

// A frame changes the game and draws nothing, in every state, with or without a view.
TEST_F(FrameTest, AFrameMakesNoGlCall) {
    StartUpOnTheData(7);
    for (uint8_t state : {TitleState, PlayingState, GameOverState}) {
        TheGame.GameState = state;
        for (StepView* view : {View.get(), static_cast<StepView*>(nullptr)}) {
            Recording.Clear();
            TheGame.Keys.Down[VkUp] = true;
            RunStep(TheGame, view);
            EXPECT_TRUE(Recording.Calls.empty()) << "state " << int(state) << (view ? " with" : " without") << " a view";
        }
    }
}

TEST_F(FrameTest, DisplayKeysSwitchOnceAndF12GoesBeforeF11) {
    Run(TitleState, {VkF12});
    Run(TitleState, {VkF12});
    EXPECT_THAT(Screen.ModesSet, ElementsAre("800x600x32"));
    Run(TitleState, {VkF11, VkF12});
    EXPECT_THAT(Screen.ModesSet, ElementsAre("800x600x32", "640x480x16"));
    Run(TitleState, {VkF11, VkF12}); // at 640 F12 switches to 800, then F11 back to 640
    EXPECT_THAT(Screen.ModesSet, ElementsAre("800x600x32", "640x480x16", "800x600x32", "640x480x16"));
}

TEST_F(FrameTest, AnErrorEndsTheFrameBeforeItsDisplayKeysThenTheNextFrameRuns) {
    FrameSteps failing = StubSteps();
    failing.MusicStep = [](Game&) { throw GameError("Cannot open file music/track2.wav"); };
    TheGame.GameState = PlayingState;
    TheGame.Keys.Down[VkF12] = true;
    EXPECT_THROW(RunStep(TheGame, View.get(), failing), GameError);
    EXPECT_TRUE(Screen.ModesSet.empty());
    RunStep(TheGame, View.get(), StubSteps());
    EXPECT_THAT(Screen.ModesSet, ElementsAre("800x600x32"));
}

// A music player whose next track will not open.
class BrokenPlayer : public MusicDevice {
  public:
    void Open(const std::string& fileName) override { throw GameError("Cannot open file " + fileName); }
    void Play() override {}
};

TEST_F(FrameTest, AFrameThatFailsIsNoStepToDraw) {
    StartUpOnTheData(7);
    BrokenPlayer player;
    TheGame.Platform.Music = &player;
    TheGame.GameState = PlayingState;
    TheGame.TrackIndex = 0;
    TheGame.Sound.MusicEnabled = true;
    TheGame.Sound.TrackEnded = true;
    InputEvent frame;
    frame.Kind = EventKind::Frame;
    EXPECT_FALSE(ApplyEvent(TheGame, frame, View.get()));
    EXPECT_EQ(TheGame.ErrorsShown.back(), "Cannot open file music/track2.wav");
    EXPECT_TRUE(ApplyEvent(TheGame, frame, View.get()));
}

TEST_F(FrameTest, FirstTitleFrameHidesTheWidgetsThatStartVisible) {
    EXPECT_TRUE(TheGame.Ui.ScorePanel.Visible);
    EXPECT_TRUE(TheGame.Ui.TablePanel.Visible);
    EXPECT_FALSE(TheGame.Ui.NameBox.Visible);
    Frame();
    EXPECT_FALSE(TheGame.Ui.ScorePanel.Visible);
    EXPECT_FALSE(TheGame.Ui.TablePanel.Visible);
    EXPECT_FALSE(TheGame.Ui.Strip.Visible);
}

} // namespace
} // namespace shoals::testing
