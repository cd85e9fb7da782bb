// The HUD texts, the game-over screen's lines and place, and the name box's editing.
#include <gmock/gmock.h>

#include "core/Cp1251.h"
#include "game/Hud.h"
#include "game/Rules.h"
#include "records/Highscore.h"
#include "TestGame.h"

namespace shoals::testing {
namespace {

// Drives a game through the fixture's helpers and events, then compares the captions, gauge, table
// lines and name box that TheGame.Ui holds afterwards. GameOver plays the part of a whole game by
// setting its result directly, and Event sends the keys and text that follow. The high-score table
// and the box's text carry over from one GameOver to the next within a test, so the order of those
// calls matters.
class HudTest : public GameTest {
  protected:
    std::string NameText() const { return EncodeUtf8(TheGame.Ui.NameBox.Text); }
    // The score and life are set after StartNewGame so that they stand when CheckGameOver reads
    // them; a life of 0 is what ends the game.
    void GameOver(int score) {
        StartNewGame(TheGame);
        TheGame.Score = score;
        TheGame.Life = 0;
        CheckGameOver(TheGame);
    }
    // Fills scores from the first place down and leaves names alone. Nothing checks the count or
    // sorts, so pass at most seven scores, highest first.
    void SetTable(std::initializer_list<int> scores) {
        int k = 0;
        for (int score : scores) TheGame.Records.Highscores[k++].Score = score;
    }
};

struct HudCase {
    int TimeLeft, Level, Score, Life;
    const char *TimeLabel, *LevelLabel, *ScoreLabel;
    int Progress;
};
class HudTexts : public HudTest, public ::testing::WithParamInterface<HudCase> {};

// Only the gauge is clamped, to 0..100: life -1 shows 0 and 150 shows 100, while a score of -7 is
// printed as it is.
TEST_P(HudTexts, ShowTimeLevelScoreAndClampedLife) {
    const HudCase& c = GetParam();
    TheGame.TimeLeft = c.TimeLeft;
    TheGame.Level = c.Level;
    TheGame.Score = c.Score;
    TheGame.Life = c.Life;
    RefreshHud(TheGame);
    EXPECT_EQ(TheGame.Ui.TimeLabel.Caption, c.TimeLabel);
    EXPECT_EQ(TheGame.Ui.LevelLabel.Caption, c.LevelLabel);
    EXPECT_EQ(TheGame.Ui.ScoreLabel.Caption, c.ScoreLabel);
    EXPECT_EQ(TheGame.Ui.LifeGauge.Progress, c.Progress);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, HudTexts,
    ::testing::Values(HudCase{9, 1, 0, 100, "Время:9", "<Уровень 1>", "0", 100},
                      HudCase{50, 2, 1234, -1, "Время:50", "<Уровень 2>", "1234", 0},
                      HudCase{0, 12, -7, 150, "Время:0", "<Уровень 12>", "-7", 100}));

TEST_F(HudTest, TextsAreWrittenOnlyWhenTheyDiffer) {
    TheGame.TimeLeft = 50;
    TheGame.Level = 1;
    TheGame.Score = 0;
    TheGame.Life = 50;
    RefreshHud(TheGame);
    EXPECT_EQ(TheGame.Ui.LevelLabel.Revision, 0u); // level 1 is the design text: nothing written
    EXPECT_EQ(TheGame.Ui.ScoreLabel.Revision, 0u);
    EXPECT_EQ(TheGame.Ui.LifeGauge.Revision, 0u);
    EXPECT_EQ(TheGame.Ui.TimeLabel.Revision, 1u);
    RefreshHud(TheGame);
    EXPECT_EQ(TheGame.Ui.TimeLabel.Revision, 1u);
    // The gauge must be compared with the clamped life. Comparing the raw -1 with the shown 0
    // would find a difference at each refresh, and Revision would reach 2 here.
    TheGame.Life = -1;
    RefreshHud(TheGame);
    RefreshHud(TheGame);
    EXPECT_EQ(TheGame.Ui.LifeGauge.Revision, 1u);
}

TEST_F(HudTest, FreshTableShowsSevenEmptyLinesAndAnyPositiveScoreHasAPlace) {
    GameOver(0);
    EXPECT_EQ(TheGame.Ui.ScorePanel.Caption, "Счет:0");
    EXPECT_EQ(TheGame.Ui.PlaceLabel.Caption, "Места нету");
    for (const Widget& label : TheGame.Ui.TableLines) EXPECT_EQ(label.Caption, " - 0");
    // Empty entries score 0, so 0 only equals them and gets no place, while 1 beats them all and
    // comes first.
    GameOver(1);
    EXPECT_EQ(TheGame.Ui.PlaceLabel.Caption, "Место:1");
}

TEST_F(HudTest, ScoreEqualToTheSeventhEntryHasNoPlace) {
    SetTable({500, 400, 300, 200, 100, 50, 10});
    GameOver(10);
    EXPECT_EQ(TheGame.Ui.PlaceLabel.Caption, "Места нету");
    // An equal score goes below the stored one: 300 ties with the third entry and so takes place
    // 4.
    GameOver(300);
    EXPECT_EQ(TheGame.Ui.PlaceLabel.Caption, "Место:4");
    EXPECT_EQ(TheGame.Ui.TableLines[6].Caption, " - 10");
}

TEST_F(HudTest, NameBoxTakesTheFocusWithItsTextSelectedSoTypingReplacesIt) {
    GameOver(20);
    EXPECT_TRUE(TheGame.Ui.NameBox.Visible);
    EXPECT_EQ(TheGame.Ui.Focus, FocusOwner::NameBox);
    EXPECT_EQ(NameText(), "Имя");
    // The selection counts characters, not UTF-8 bytes, of which this word has six.
    EXPECT_EQ(TheGame.Ui.NameBox.SelLength, 3);
    Event(EventKind::Text, "П");
    EXPECT_EQ(NameText(), "П");
    // The first letter used up the selection, so this text is added at the caret instead of
    // replacing it.
    Event(EventKind::Text, "етя");
    EXPECT_EQ(NameText(), "Петя");
}

TEST_F(HudTest, BackspaceOnTheSelectionClearsTheName) {
    GameOver(20);
    // With a selection, Backspace removes all of it rather than one character.
    Event(EventKind::Backspace);
    EXPECT_EQ(NameText(), "");
}

TEST_F(HudTest, EditingKeysMoveTheCaretAndEndTheSelection) {
    GameOver(20);
    Event(EventKind::Text, "abcd");
    Event(EventKind::CaretHome);
    Event(EventKind::Delete);        // bcd
    Event(EventKind::CaretRight);    // b|cd
    Event(EventKind::Text, "Ж");     // bЖ|cd
    Event(EventKind::CaretEnd);
    Event(EventKind::Backspace);     // bЖc
    Event(EventKind::CaretLeft);
    Event(EventKind::Text, "€");     // bЖ€c
    EXPECT_EQ(NameText(), "bЖ€c");
    FocusNameBox(TheGame);          // all selected
    Event(EventKind::CaretLeft);     // the selection ends at its left edge
    EXPECT_EQ(TheGame.Ui.NameBox.Caret, 0);
    EXPECT_EQ(TheGame.Ui.NameBox.SelLength, 0);
}

TEST_F(HudTest, CharactersWindows1251CannotHoldAreNotAccepted) {
    GameOver(20);
    // Characters are refused one by one, so the letters around them still arrive. The check mark
    // has no Windows-1251 code, and \x01 is dropped as a control character.
    Event(EventKind::Text, "A✓Б\x01");
    EXPECT_EQ(NameText(), "AБ");
}

TEST_F(HudTest, TheNameOfTheFirstGameOverShowsAtTheSecond) {
    GameOver(20);
    Event(EventKind::Text, "Вася");
    Event(EventKind::Enter);
    // A score of 5 ranks below the stored 20, so the first line still shows the earlier entry.
    GameOver(5);
    EXPECT_EQ(NameText(), "Вася");
    EXPECT_EQ(TheGame.Ui.TableLines[0].Caption, "Вася - 20");
}

TEST_F(HudTest, AStoredNameNeverShowsMoreThanTenCharacters) {
    GameOver(20);
    Event(EventKind::Backspace);
    // Fourteen letters go in; the stored entry keeps the first ten.
    Event(EventKind::Text, "Абвгдежзийклмн");
    Event(EventKind::Enter);
    EXPECT_EQ(EntryNameUtf8(TheGame.Records.Highscores[0]), "Абвгдежзий");
}

TEST_F(HudTest, TheNameBoxKeepsAtMostItsLimitAndTypingOverASelectionStillReplaces) {
    GameOver(20);
    const size_t limit = static_cast<size_t>(NameBoxMaxLength);
    // Text that is too long is cut to the room left, not refused as a whole.
    Event(EventKind::Text, std::string(limit + 45, 'a'));
    ASSERT_EQ(TheGame.Ui.NameBox.Text.size(), limit);
    EXPECT_EQ(TheGame.Ui.NameBox.Caret, NameBoxMaxLength);
    Event(EventKind::CaretHome);
    Event(EventKind::Text, "Ж"); // a full box takes nothing, wherever the caret is
    EXPECT_EQ(NameText(), std::string(limit, 'a'));
    EXPECT_EQ(TheGame.Ui.NameBox.Caret, 0);
    // Delete frees one place, so the first of the two letters fits and the second is dropped.
    Event(EventKind::Delete);
    Event(EventKind::Text, "ЖЖ");
    EXPECT_EQ(NameText(), "Ж" + std::string(limit - 1, 'a'));
    // Selected text counts as room, so a full box accepts typing again once all of it is selected.
    FocusNameBox(TheGame);
    Event(EventKind::Text, "Вася");
    EXPECT_EQ(NameText(), "Вася");
}

} // namespace
} // namespace shoals::testing
