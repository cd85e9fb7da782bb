// The texts of a run: what a translation must keep of its original, language codes, and the HUD, the widgets and
// the name box in another language than the original's.
#include <gtest/gtest.h>

#include "core/Cp1251.h"
#include "game/Hud.h"
#include "game/Rules.h"
#include "records/Highscore.h"
#include "TestGame.h"

namespace shoals::testing {
namespace {

struct TranslationCase {
    TextId Id;
    std::string Translation;
    bool Usable;
};
class Translations : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(Translations, StandForTheOriginalOnlyWithItsConversionsAndWithinTheLimit) {
    const TranslationCase& c = GetParam();
    EXPECT_EQ(!TranslationProblem(c.Id, c.Translation).has_value(), c.Usable) << c.Translation;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Translations,
    ::testing::Values(TranslationCase{TextId::Score, "Score:%d", true},
                      TranslationCase{TextId::Score, "%d points", true},
                      TranslationCase{TextId::Score, "100%% sure: %d", true},
                      TranslationCase{TextId::Score, "Score:%s", false},
                      TranslationCase{TextId::Score, "Score:%d%d", false},
                      TranslationCase{TextId::Score, "Score", false},
                      TranslationCase{TextId::Score, "Score:%5d", false},
                      TranslationCase{TextId::Score, "Score:%*d", false},
                      TranslationCase{TextId::Score, "Score:%1$d", false},
                      TranslationCase{TextId::Score, "Score:%ld", false},
                      TranslationCase{TextId::Score, "Score:%d%n", false},
                      TranslationCase{TextId::Score, "Score:%d %", false},
                      TranslationCase{TextId::Level, "<Level %d>", true},
                      TranslationCase{TextId::Level, "<Level %x>", false},
                      // A text that is no format is never given to printf: a '%' in it is a character.
                      TranslationCase{TextId::NoPlace, "100% no place", true},
                      TranslationCase{TextId::FirstName, std::string(CaptionLimit, 'N'), true},
                      TranslationCase{TextId::FirstName, std::string(CaptionLimit + 1, 'N'), false},
                      TranslationCase{TextId::Time, "Time:%d" + std::string(CaptionLimit - 7, ' '), true},
                      TranslationCase{TextId::Time, "Time:%d" + std::string(CaptionLimit - 6, ' '), false},
                      TranslationCase{TextId::Keys, std::string(LineLimit, 'k'), true},
                      TranslationCase{TextId::Keys, std::string(LineLimit + 1, 'k'), false},
                      // The line of chosen keys is given three key names: three %s, nothing else.
                      TranslationCase{TextId::ChosenKeys, "%s and %s steer, %s is the throttle", true},
                      TranslationCase{TextId::ChosenKeys, "%s and %s steer", false},
                      TranslationCase{TextId::ChosenKeys, "%s and %s steer, %d is the throttle", false},
                      TranslationCase{TextId::ChosenKeys, "%s, %s, %s and %s", false}));

TEST(GameTextsTest, EveryOriginalStandsForItselfAndTheDefaultTableIsTheOriginal) {
    const GameTexts texts;
    EXPECT_EQ(texts.Language, "ru");
    for (size_t k = 0; k < TextCount; ++k) {
        EXPECT_EQ(texts.Texts[k], TextSpecs[k].Original);
        EXPECT_FALSE(TranslationProblem(static_cast<TextId>(k), TextSpecs[k].Original)) << TextSpecs[k].Original;
    }
    EXPECT_EQ(texts[TextId::Score], "Счет:%d");
    EXPECT_EQ(texts[TextId::FirstName], "Имя");
}

TEST(GameTextsTest, LanguageCodes) {
    for (const char* good : {"en", "ru", "fil", "pt_BR", "es_419"}) EXPECT_TRUE(IsLanguageCode(good)) << good;
    for (const char* bad : {"", "e", "EN", "english", "en-GB", "en_gb", "en_GB.UTF-8", "sr@latin", "en_G", "en_",
                            "es_41", "../en", "en\n", "auto"})
        EXPECT_FALSE(IsLanguageCode(bad)) << bad;
}

// The English texts as po/en.po has them, made here so that the game's own tests need no catalog.
GameTexts English() {
    GameTexts texts;
    texts.Language = "en";
    texts[TextId::Score] = "Score:%d";
    texts[TextId::Place] = "Place:%d";
    texts[TextId::NoPlace] = "No place";
    texts[TextId::Time] = "Time:%d";
    texts[TextId::Level] = "<Level %d>";
    texts[TextId::FirstLevel] = "<Level 1>";
    texts[TextId::FullTime] = "Time:000";
    texts[TextId::PlaceHeading] = "Your place";
    texts[TextId::FirstName] = "Name";
    return texts;
}

class EnglishGame : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UseTexts(TheGame, English());
    }
    void GameOver(int score) {
        StartNewGame(TheGame);
        TheGame.Score = score;
        TheGame.Life = 0;
        CheckGameOver(TheGame);
    }
    std::string NameText() const { return EncodeUtf8(TheGame.Ui.NameBox.Text); }
};

TEST_F(EnglishGame, TheWidgetsStartWithTheTextsOfTheRunAsDesigned) {
    const Widgets& ui = TheGame.Ui;
    EXPECT_EQ(ui.LevelLabel.Caption, "<Level 1>");
    EXPECT_EQ(ui.TimeLabel.Caption, "Time:000");
    EXPECT_EQ(ui.PlaceLabel.Caption, "Your place");
    EXPECT_EQ(NameText(), "Name");
    EXPECT_EQ(ui.NameBox.Caret, 4);
    EXPECT_FALSE(ui.NameBox.Visible);
    EXPECT_EQ(ui.LevelLabel.Revision, 0u);
    EXPECT_EQ(TheGame.Texts.Language, "en");
}

TEST_F(EnglishGame, TheHudAndTheGameOverPanelSpeakTheRunsLanguage) {
    StartNewGame(TheGame);
    TheGame.TimeLeft = 9;
    TheGame.Level = 12;
    TheGame.Score = 1234;
    RefreshHud(TheGame);
    EXPECT_EQ(TheGame.Ui.TimeLabel.Caption, "Time:9");
    EXPECT_EQ(TheGame.Ui.LevelLabel.Caption, "<Level 12>");
    EXPECT_EQ(TheGame.Ui.ScoreLabel.Caption, "1234");
    GameOver(76);
    EXPECT_EQ(TheGame.Ui.ScorePanel.Caption, "Score:76");
    EXPECT_EQ(TheGame.Ui.PlaceLabel.Caption, "Place:1");
    GameOver(0);
    EXPECT_EQ(TheGame.Ui.PlaceLabel.Caption, "No place");
}

// The name box's first text is the run's; what the player types is a name, in whatever letters, never a text to
// translate: typed "Имя" stays "Имя" in an English game, in the box, in the table and at the next game over.
TEST_F(EnglishGame, TheFirstNameIsTranslatedAndTypedNamesNeverAre) {
    GameOver(50);
    EXPECT_EQ(NameText(), "Name");
    EXPECT_EQ(TheGame.Ui.NameBox.SelLength, 4); // selected: typing replaces it
    Event(EventKind::Text, "Имя");
    EXPECT_EQ(NameText(), "Имя");
    Event(EventKind::Enter);
    EXPECT_EQ(EntryNameUtf8(TheGame.Records.Highscores[0]), "Имя");
    GameOver(40);
    EXPECT_EQ(NameText(), "Имя");
    Event(EventKind::Enter);
    EXPECT_EQ(EntryNameUtf8(TheGame.Records.Highscores[1]), "Имя");
}

// Enter at once stores the first text: the language decides what the table holds, which is why a replay
// carries its language.
TEST_F(EnglishGame, EnterAtOnceStoresTheFirstTextOfTheRunsLanguage) {
    GameOver(50);
    Event(EventKind::Enter);
    EXPECT_EQ(EntryNameUtf8(TheGame.Records.Highscores[0]), "Name");
}

TEST_F(GameTest, WithoutALanguageTheGameShowsTheOriginalTexts) {
    EXPECT_EQ(TheGame.Texts.Language, "ru");
    EXPECT_EQ(TheGame.Ui.LevelLabel.Caption, "<Уровень 1>");
    EXPECT_EQ(TheGame.Ui.TimeLabel.Caption, "Время:000");
    EXPECT_EQ(TheGame.Ui.PlaceLabel.Caption, "Вы заняли");
    EXPECT_EQ(EncodeUtf8(TheGame.Ui.NameBox.Text), "Имя");
}

} // namespace
} // namespace shoals::testing
