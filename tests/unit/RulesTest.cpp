// The rules: the clock's drain, level end, game end, Enter by focus, the quality keys, keys that do nothing.
#include "game/Hud.h"
#include "game/Rules.h"
#include "records/Highscore.h"
#include "TestGame.h"

namespace shoals::testing {
namespace {

// Tests change the shared game state directly, then drive it in one of two ways: by calling a
// single rule such as ClockTick, CheckLevelEnd or CheckGameOver, or by sending keys and events
// through Frame and Event. The second way also covers which rule runs first and which widget has
// the focus.
class RulesTest : public GameTest {
  protected:
    // StartNewGame comes first because it resets level and life; set before it, the two values
    // would be lost.
    void Playing(int level, int life) {
        StartNewGame(TheGame);
        TheGame.Level = level;
        TheGame.Life = life;
    }
};

// Drain is the life lost in one clock tick at that level.
struct DrainCase {
    int Level;
    int Drain;
};
class ClockDrain : public RulesTest, public ::testing::WithParamInterface<DrainCase> {};

// Halves go to the even neighbour: level 3 gives 1.5 and drains 2, level 5 gives 2.5 and also
// drains 2, level 7 gives 3.5 and drains 4. Plain truncation or rounding up would fail some of
// these cases.
TEST_P(ClockDrain, TakesHalfTheLevelRoundedToEven) {
    Playing(GetParam().Level, 50);
    ClockTick(TheGame);
    EXPECT_EQ(TheGame.Life, 50 - GetParam().Drain);
    EXPECT_EQ(TheGame.TimeLeft, 49);
}
INSTANTIATE_TEST_SUITE_P(Levels, ClockDrain,
                         ::testing::Values(DrainCase{1, 0}, DrainCase{2, 1}, DrainCase{3, 2}, DrainCase{4, 2},
                                           DrainCase{5, 2}, DrainCase{6, 3}, DrainCase{7, 4}, DrainCase{10, 5}));

// Level 3 drains 2, so life 1 becomes -1 with no clamp at zero. The second tick finds life already
// used up and leaves it.
TEST_F(RulesTest, ClockCanTakeLifeBelowZeroOnceAndThenStops) {
    Playing(3, 1);
    ClockTick(TheGame);
    EXPECT_EQ(TheGame.Life, -1);
    ClockTick(TheGame);
    EXPECT_EQ(TheGame.Life, -1);
}

TEST_F(RulesTest, ClockDoesNothingOutsidePlayAndKeepsDrainingDuringTheLevelChange) {
    TheGame.TimeLeft = 50;
    TheGame.Life = 40;
    TheGame.Level = 4;
    ClockTick(TheGame); // title
    EXPECT_EQ(TheGame.TimeLeft, 50);
    Playing(4, 40);
    // With no time left the tick still takes level 4's drain of 2, but the time must not go
    // negative.
    TheGame.TimeLeft = 0;
    ClockTick(TheGame);
    EXPECT_EQ(TheGame.TimeLeft, 0);
    EXPECT_EQ(TheGame.Life, 38);
}

TEST_F(RulesTest, LevelEndRaisesTheCameraUntilSixThenAdvances) {
    Playing(1, 100);
    TheGame.TimeLeft = 0;
    TheGame.CameraLift = 0.0f;
    TheGame.LevelTextureIndex = 4;
    int raises = 0;
    // 25 raises to reach 6 mean a step of at least 0.24 and below 0.25. The level advances only on
    // the call after the lift has reached 6.
    while (TheGame.CameraLift < 6.0f) {
        CheckLevelEnd(TheGame);
        ++raises;
        // Ends the test if the lift ever stops growing, instead of looping forever.
        ASSERT_LT(raises, 100);
    }
    EXPECT_EQ(raises, 25);
    EXPECT_EQ(TheGame.Level, 1);
    CheckLevelEnd(TheGame);
    EXPECT_EQ(TheGame.Level, 2);
    EXPECT_EQ(TheGame.TimeLeft, 50);
    EXPECT_EQ(TheGame.LevelTextureIndex, 0); // five levels later the first picture comes back
    for (const auto& row : TheGame.Terrain)
        for (float height : row) ASSERT_EQ(height, SeaLevel);
}

TEST_F(RulesTest, GameCanEndDuringALevelChangeAndTheLevelDoesNotAdvance) {
    Playing(3, 1);
    TheGame.TimeLeft = 1;
    TheGame.CameraLift = 3.0f; // the camera is still rising
    ClockTick(TheGame); // TimeLeft 0, Life -1
    // Both endings are due in this frame: time is 0 and life is below zero. The game end has to
    // win.
    Frame();
    EXPECT_EQ(TheGame.GameState, GameOverState);
    EXPECT_EQ(TheGame.Level, 3);
    EXPECT_TRUE(TheGame.Ui.ScorePanel.Visible);
    EXPECT_EQ(TheGame.Ui.Focus, FocusOwner::NameBox);
}

TEST_F(RulesTest, QualityKeysActOnlyInPlayAndF2Wins) {
    TheGame.HighQuality = 1;
    Frame({VkF1}); // title
    EXPECT_EQ(TheGame.HighQuality, 1);
    Playing(1, 100);
    Frame({VkF1});
    EXPECT_EQ(TheGame.HighQuality, 0);
    // Quality is 0 before this frame, so ending at 1 shows that F2 has the last word when both
    // keys are down.
    Frame({VkF1, VkF2});
    EXPECT_EQ(TheGame.HighQuality, 1);
}

TEST_F(RulesTest, SpaceStartsAGameOnlyOnTheTitle) {
    Frame({VkSpace});
    ASSERT_EQ(TheGame.GameState, PlayingState);
    EXPECT_EQ(TheGame.Life, 100);
    EXPECT_EQ(TheGame.Score, 0);
    EXPECT_FLOAT_EQ(TheGame.BoatX, 2.225f);
    // Level 4 is a marker: a restart would put it back to 1.
    TheGame.Level = 4;
    Frame({VkSpace});
    EXPECT_EQ(TheGame.Level, 4); // no new game in play
    TheGame.GameState = GameOverState;
    Frame({VkSpace});
    EXPECT_EQ(TheGame.GameState, GameOverState);
}

TEST_F(RulesTest, EnterDoesNothingOnTheTitleOrInPlay) {
    Event(EventKind::Enter);
    EXPECT_EQ(TheGame.GameState, TitleState);
    Playing(1, 100);
    Event(EventKind::Enter);
    EXPECT_EQ(TheGame.GameState, PlayingState);
}

TEST_F(RulesTest, EnterInTheNameBoxStoresTheNameAndReturnsToTheTitle) {
    Playing(1, 0);
    TheGame.Score = 30;
    // Life 0 ends the game and gives the name box the focus, so the text and Enter that follow go
    // there.
    CheckGameOver(TheGame);
    Event(EventKind::Text, "Вася");
    Event(EventKind::Enter);
    EXPECT_EQ(TheGame.GameState, TitleState);
    EXPECT_EQ(EntryNameUtf8(TheGame.Records.Highscores[0]), "Вася");
    EXPECT_EQ(TheGame.Records.Highscores[0].Score, 30);
    EXPECT_FALSE(TheGame.Ui.NameBox.Visible);
    EXPECT_EQ(TheGame.Ui.Focus, FocusOwner::Window);
}

TEST_F(RulesTest, EnterOnTheWindowReturnsToTheTitleOnlyWithoutAPlace) {
    // With the whole table at 50, a score of 10 earns no place and 60 does.
    for (auto& entry : TheGame.Records.Highscores) entry.Score = 50;
    Playing(1, 0);
    TheGame.Score = 10;
    CheckGameOver(TheGame);
    TheGame.Ui.Focus = FocusOwner::Window; // the window has the focus, not the name box
    Event(EventKind::Enter);
    EXPECT_EQ(TheGame.GameState, TitleState);

    Playing(1, 0);
    TheGame.Score = 60;
    CheckGameOver(TheGame);
    TheGame.Ui.Focus = FocusOwner::Window;
    Event(EventKind::Enter);
    EXPECT_EQ(TheGame.GameState, GameOverState); // a score with a place leaves only through the name box
}

TEST_F(RulesTest, EscClosesTheWindowOnlyWhileTheWindowHasTheFocus) {
    Playing(1, 0);
    CheckGameOver(TheGame);
    // The name box has the focus here, so Esc is ignored; the Enter below hands the focus back to
    // the window.
    Event(EventKind::Escape);
    EXPECT_FALSE(Screen.Closed);
    Event(EventKind::Enter);
    Event(EventKind::Escape);
    EXPECT_TRUE(Screen.Closed);
}

// A new game resets level and pickups but carries over how the boat and camera were moving.
TEST_F(RulesTest, SecondGameKeepsHeadingSpeedAndCamera) {
    Playing(3, 0);
    TheGame.Heading = 33.0f;
    TheGame.Speed = 0.05f;
    TheGame.CameraLift = 2.0f;
    TheGame.Pickups[5].Active = 1;
    StartNewGame(TheGame);
    EXPECT_EQ(TheGame.Heading, 33.0f);
    EXPECT_EQ(TheGame.Speed, 0.05f);
    EXPECT_EQ(TheGame.CameraLift, 2.0f);
    EXPECT_EQ(TheGame.Level, 1);
    EXPECT_EQ(TheGame.Pickups[5].Active, 0);
}

// What each widget shows, to compare two ways of reaching play.
std::vector<bool> Visibility(const Widgets& ui) {
    // The order is fixed, since the two results are compared position by position.
    std::vector<bool> shown{ui.Strip.Visible,      ui.StripLine.Visible,   ui.LevelLabel.Visible, ui.TimeLabel.Visible,
                            ui.ScoreLabel.Visible,   ui.LifeGauge.Visible,  ui.ScorePanel.Visible,
                            ui.PlaceLabel.Visible, ui.NameBox.Visible, ui.TablePanel.Visible};
    for (const Widget& label : ui.TableLines) shown.push_back(label.Visible);
    return shown;
}

// The benchmark, the soak and the allocation test start play at a level without a title frame: their frames
// must show the widgets of a game started with Space, not the game-over panel the window is designed with.
TEST_F(RulesTest, PlayStartedAtALevelShowsTheWidgetsOfPlayStartedFromTheTitle) {
    Frame({VkSpace});
    // A second frame without keys lets the widgets show the state that Space has just started.
    Frame();
    ASSERT_EQ(TheGame.GameState, PlayingState);
    std::vector<bool> fromTheTitle = Visibility(TheGame.Ui);
    EXPECT_FALSE(TheGame.Ui.TablePanel.Visible);
    EXPECT_FALSE(TheGame.Ui.ScorePanel.Visible);

    // A copy, so that PrepareGame is not handed a reference into the very game it is preparing.
    const Services services = TheGame.Platform;
    PrepareGame(TheGame, services);
    StartGameAtLevel(TheGame, 10);
    Frame();
    EXPECT_EQ(TheGame.Level, 10);
    EXPECT_EQ(Visibility(TheGame.Ui), fromTheTitle);
}

} // namespace
} // namespace shoals::testing
