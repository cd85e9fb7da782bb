// The screens over the title on the fake platform: the table shown and hidden, a place chosen by the arrows and
// by its number, a kept game watched to its end and left at any moment, paused, at 2x and 4x; the demo after
// half a minute without a key and not before, the key that ends it starting no game; and what cannot be played.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "RunnerFixture.h"
#include "records/Highscore.h"
#include "run/LiveRecording.h"
#include "run/TitleFront.h"
#include "run/Watching.h"

namespace shoals::testing {
namespace {

using Screen = FrontView::Screen;

HighscoreEntry EntryOf(const char* name, int32_t score) {
    HighscoreEntry entry{};
    entry.NameLength = static_cast<uint8_t>(std::strlen(name));
    std::memcpy(entry.Name, name, entry.NameLength);
    entry.Score = score;
    return entry;
}

class FrontTest : public RunnerTest {
  protected:
    // A kept game for place 1 (Ann, 900) of these event lines on the title (seed 7), as the folder keeps it.
    void KeepGame(const std::string& text) {
        const std::string file = (Scratch.Path() / "ann.replay").string();
        std::ofstream(file) << text;
        Kept.Folder = Scratch.Path().string();
        Kept.Index.Entries.push_back({1, EntryOf("Ann", 900), {"ann.replay", 0, 0}});
        TheGame.Records.Highscores[0] = EntryOf("Ann", 900);
    }
    void KeepFrames(int frames) {
        std::string text = "shoals-replay 1\nseed 7\n";
        for (int frame = 0; frame < frames; ++frame) text += "frame\n";
        KeepGame(text);
    }
    // A key at a time on the clock (ms from the start).
    void KeyAt(uint64_t ms, Key key) {
        Fake.At(Start + ms, [this, key] { Fake.PushKey(key); });
    }
    // What the front shows at a time.
    void SeeAt(uint64_t ms, std::optional<Screen>& seen) {
        Fake.At(Start + ms, [this, &seen] { seen = Front->Shown().Shown; });
    }
    // The watched game's frames at a time.
    void FramesAt(uint64_t ms, int& frames) {
        Fake.At(Start + ms, [this, &frames] { frames = Player.Watched().FrameCounter; });
    }
    RunResult RunFront(uint64_t lengthMs) {
        Fake.EndAt = Start + lengthMs;
        RunResult result;
        const std::string path = (Scratch.Path() / "run.replay").string();
        {
            ReplayWriter writer;
            EXPECT_TRUE(writer.Open(path, 7));
            writer.CopyInto(Live.Copy());
            Session session(TheGame, Music, &writer, nullptr, &Live);
            Front.emplace(TheGame, TitleGames(&Live, Kept), Player, Attract, CanKeep);
            Runner runner(Fake, Display, session, TheGame, Pictures.get(), Config);
            runner.UseFront(*Front);
            runner.Run();
            result.StepPictures = runner.StepPictures();
            result.Paused = runner.Paused();
        }
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) result.Lines.push_back(line);
        return result;
    }

    const uint64_t Start = 1000;
    LiveRecording Live;
    KeptGamesListing Kept;
    Watching Player{Fake.Sound(), Fake.Music(), Folder->DataFolder(), nullptr};
    std::optional<TitleFront> Front;
    bool Attract = true;
    std::function<bool()> CanKeep;
};

// ---- the table on the title

struct TableCase {
    const char* Name;
    std::vector<Key> Keys; // pressed 100 ms apart from 0.5 s on
    Screen Then;           // shown a second later
    int Selected;
};

class FrontTable : public FrontTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(FrontTable, KeysShowHideAndChooseOnTheTable) {
    KeepFrames(3000);
    uint64_t at = 500;
    for (Key key : GetParam().Keys) KeyAt(at += 100, key);
    std::optional<Screen> seen;
    SeeAt(at + 1000, seen);
    const RunResult run = RunFront(at + 2000);
    ASSERT_TRUE(seen.has_value()) << "the run ended before";
    EXPECT_EQ(*seen, GetParam().Then);
    EXPECT_EQ(Front->Shown().Selected, GetParam().Selected);
    // The table and the keys it takes are no part of the game: its title went on (until a game was watched), and
    // quit only when the window was closed.
    EXPECT_EQ(TheGame.GameState, TitleState);
    EXPECT_GT(run.Frames(), GetParam().Then == Screen::Watching ? 15 : 30);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FrontTable,
    ::testing::Values(TableCase{"TabShows", {Key::Tab}, Screen::Table, 0},
                      TableCase{"TabAgainHides", {Key::Tab, Key::Tab}, Screen::Title, 0},
                      TableCase{"EscHidesAndDoesNotQuit", {Key::Tab, Key::Escape}, Screen::Title, 0},
                      TableCase{"DownMoves", {Key::Tab, Key::Down, Key::Down}, Screen::Table, 2},
                      TableCase{"UpWrapsToTheLastGame", {Key::Tab, Key::Up}, Screen::Table, 7},
                      TableCase{"EnterOnAnEmptyPlaceStays", {Key::Tab, Key::Down, Key::Enter}, Screen::Table, 1},
                      TableCase{"EnterWatches", {Key::Tab, Key::Enter}, Screen::Watching, 0},
                      TableCase{"ItsNumberWatches", {Key::Tab, Key::Down, Key::Digit1}, Screen::Watching, 0},
                      TableCase{"DigitsWithoutTheTableDoNothing", {Key::Digit1}, Screen::Title, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FrontTest, TheTablesRowsReadItsPlacesTheEmptyOnesAsEmptyAndMarkWhichHaveAGame) {
    KeepFrames(10);
    TheGame.Records.Highscores[1] = EntryOf("Bob", 300); // no game kept for it
    KeyAt(500, Key::Tab);
    RunFront(1500);
    const FrontView& view = Front->Shown();
    EXPECT_EQ(view.Rows[0].Text, "1.  900  Ann");
    EXPECT_TRUE(view.Rows[0].HasGame);
    EXPECT_EQ(view.Rows[1].Text, "2.  300  Bob");
    EXPECT_FALSE(view.Rows[1].HasGame);
    EXPECT_TRUE(view.Rows[2].Empty);
    EXPECT_EQ(view.Rows[2].Text, "3.  " + OriginalTexts()[TextId::TableEmpty]);
    EXPECT_TRUE(view.Rows[7].Empty) << "no last game yet";
}

// ---- watching

TEST_F(FrontTest, AGameWatchedPlaysToItsEndWhileTheLiveGameStandsStillThenTheTableIsBack) {
    KeepFrames(60);
    KeyAt(500, Key::Tab);
    KeyAt(600, Key::Enter);
    std::optional<Screen> during, after;
    int watched = 0;
    SeeAt(1500, during);
    FramesAt(1500, watched);
    SeeAt(3500, after);
    const RunResult run = RunFront(4000);
    EXPECT_EQ(during, Screen::Watching);
    EXPECT_GT(watched, 20);
    EXPECT_EQ(after, Screen::Table);
    // 4 s of the live title but the 2 s watched: no frame and no clock tick of it reached the live game.
    EXPECT_NEAR(run.Frames(), 120 - 60, 3);
    EXPECT_LE(run.Count("clock"), 2);
    EXPECT_EQ(TheGame.GameState, TitleState);
}

// The game watched sounds as it was played, on the player's devices; when it is over the live game's own track
// plays again.
TEST_F(FrontTest, TheGameWatchedPlaysItsSoundsAndTheLiveTrackComesBackAfter) {
    std::string text = "shoals-replay 1\nseed 7\nframe space\n";
    for (int frame = 0; frame < 60; ++frame) text += "frame up\n";
    KeepGame(text);
    auto& music = static_cast<NullMusicDevice&>(Fake.Music());
    size_t playsBefore = 0, opensBefore = 0;
    Fake.At(Start + 550, [&] {
        playsBefore = Fake.NullSound.Plays.size();
        opensBefore = music.Opened.size();
    });
    KeyAt(500, Key::Tab);
    KeyAt(600, Key::Digit1);
    RunFront(4000);
    ASSERT_FALSE(music.Opened.empty());
    EXPECT_GT(Fake.NullSound.Plays.size(), playsBefore) << "the engine of the game watched was not heard";
    ASSERT_GE(music.Opened.size(), opensBefore + 2) << "the game watched's track, then the live one's again";
    EXPECT_EQ(music.Opened.back(), music.Opened.front());
    EXPECT_EQ(TheGame.GameState, TitleState);
}

struct LeaveCase {
    const char* Name;
    Key Leave;
};

class FrontLeave : public FrontTest, public ::testing::WithParamInterface<LeaveCase> {};

// Esc and Space go back at any moment; the Space held on starts no game, and once let go it starts one as ever.
TEST_P(FrontLeave, TheKeyGoesBackAndStartsNoGame) {
    KeepFrames(3000);
    KeyAt(500, Key::Tab);
    KeyAt(600, Key::Enter);
    KeyAt(1200, GetParam().Leave);
    Fake.At(Start + 1200, [this] { Fake.Held.Down[VkSpace] = true; });
    std::optional<Screen> back;
    SeeAt(1300, back);
    std::optional<uint8_t> held, released;
    Fake.At(Start + 2000, [this, &held] {
        held = TheGame.GameState;
        Fake.Held.Down[VkSpace] = false;
    });
    Fake.At(Start + 2200, [this] { Fake.Held.Down[VkSpace] = true; });
    Fake.At(Start + 2500, [this, &released] { released = TheGame.GameState; });
    RunFront(3000);
    EXPECT_EQ(back, Screen::Table);
    EXPECT_EQ(held, TitleState) << "the key that left the game watched started one";
    EXPECT_EQ(released, PlayingState) << "Space pressed anew starts a game";
}

INSTANTIATE_TEST_SUITE_P(Keys, FrontLeave,
                         ::testing::Values(LeaveCase{"Esc", Key::Escape}, LeaveCase{"Space", Key::Space}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct SpeedCase {
    const char* Name;
    std::vector<Key> Keys;
    int StepsPerTick;
};

class FrontSpeed : public FrontTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FrontSpeed, EachTickPlaysThatManyStepsOfTheGameWatched) {
    KeepFrames(3000);
    KeyAt(500, Key::Tab);
    KeyAt(600, Key::Enter);
    uint64_t at = 700;
    for (Key key : GetParam().Keys) KeyAt(at += 10, key);
    int from = 0, to = 0;
    FramesAt(1000, from);
    FramesAt(1990, to); // 30 ticks later
    RunFront(2500);
    EXPECT_NEAR(to - from, 30 * GetParam().StepsPerTick, GetParam().StepsPerTick);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FrontSpeed,
                         ::testing::Values(SpeedCase{"AsPlayed", {}, 1}, SpeedCase{"Twice", {Key::Digit2}, 2},
                                           SpeedCase{"FourTimes", {Key::Digit4}, 4},
                                           SpeedCase{"FourAgainIsAsPlayed", {Key::Digit4, Key::Digit4}, 1},
                                           SpeedCase{"TwoThenFour", {Key::Digit2, Key::Digit4}, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FrontTest, PWhileWatchingPausesTheGameWatchedAndPAgainGoesOn) {
    KeepFrames(3000);
    KeyAt(500, Key::Tab);
    KeyAt(600, Key::Enter);
    KeyAt(1000, Key::P);
    KeyAt(2000, Key::P);
    int paused = 0, stillPaused = 0, going = 0;
    FramesAt(1100, paused);
    FramesAt(1900, stillPaused);
    FramesAt(2500, going);
    const RunResult run = RunFront(3000);
    EXPECT_GT(paused, 0);
    EXPECT_EQ(stillPaused, paused);
    EXPECT_GT(going, stillPaused + 10);
    EXPECT_FALSE(run.Paused);
}

TEST_F(FrontTest, EscWhilePausedWatchingGoesBackAndTheTitleRunsAgain) {
    KeepFrames(3000);
    KeyAt(500, Key::Tab);
    KeyAt(600, Key::Enter);
    KeyAt(1000, Key::P);
    KeyAt(1200, Key::Escape);
    std::optional<Screen> back;
    SeeAt(1300, back);
    const RunResult run = RunFront(2500);
    EXPECT_EQ(back, Screen::Table);
    EXPECT_FALSE(run.Paused);
    // The live title ran but for the 0.6 s watched: some 1.9 s of frames.
    EXPECT_NEAR(run.Frames(), 57, 3);
}

// ---- what cannot be played

struct DamagedCase {
    const char* Name;
    const char* Text;
};

class FrontDamaged : public FrontTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(FrontDamaged, SaysSoOnTheScreenAndTheTitleComesBack) {
    KeepGame(GetParam().Text);
    KeyAt(500, Key::Tab);
    KeyAt(600, Key::Digit1);
    std::optional<Screen> back;
    SeeAt(2500, back);
    RunFront(3000);
    EXPECT_EQ(back, Screen::Table);
    EXPECT_EQ(Front->Shown().Notice, OriginalTexts()[TextId::CannotPlay]);
    EXPECT_EQ(TheGame.GameState, TitleState);
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, FrontDamaged,
    ::testing::Values(DamagedCase{"NoReplay", "this is no replay\n"},
                      DamagedCase{"BadLineMidway", "shoals-replay 1\nseed 7\nframe\nframe\nframe bogus-key\nframe\n"},
                      DamagedCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FrontTest, AMissingRecordingSaysSoToo) {
    KeepFrames(10);
    std::filesystem::remove(Scratch.Path() / "ann.replay");
    KeyAt(500, Key::Tab);
    KeyAt(600, Key::Digit1);
    RunFront(1500);
    EXPECT_EQ(Front->Shown().Shown, Screen::Table);
    EXPECT_EQ(Front->Shown().Notice, OriginalTexts()[TextId::CannotPlay]);
}

// ---- the demo

struct AttractCase {
    const char* Name;
    bool Attract;
    bool KeptGame;
    uint64_t KeyAt; // a key on the title, or 0
    uint64_t LookAt;
    Screen Then;
};

class FrontAttract : public FrontTest, public ::testing::WithParamInterface<AttractCase> {};

TEST_P(FrontAttract, TheDemoBeginsAfterHalfAMinuteWithoutAKey) {
    const AttractCase& c = GetParam();
    Attract = c.Attract;
    if (c.KeptGame) KeepFrames(30000);
    if (c.KeyAt != 0) KeyAt(c.KeyAt, Key::Other);
    std::optional<Screen> seen;
    SeeAt(c.LookAt, seen);
    RunFront(c.LookAt + 500);
    EXPECT_EQ(seen, c.Then);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrontAttract,
    ::testing::Values(AttractCase{"NotBefore", true, true, 0, 29900, Screen::Title},
                      AttractCase{"After", true, true, 0, 30200, Screen::Demo},
                      AttractCase{"AKeyPutsItOff", true, true, 10000, 39900, Screen::Title},
                      AttractCase{"AKeyPutsItOffThenIt", true, true, 10000, 40200, Screen::Demo},
                      AttractCase{"TurnedOff", false, true, 0, 45000, Screen::Title},
                      AttractCase{"NoKeptGame", true, false, 0, 45000, Screen::Title}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FrontTest, AKeyEndsTheDemoAndSpaceThatEndedItStartsNoGame) {
    KeepFrames(30000);
    KeyAt(31000, Key::Space);
    Fake.At(Start + 31000, [this] { Fake.Held.Down[VkSpace] = true; });
    std::optional<Screen> demo, back;
    SeeAt(30900, demo);
    SeeAt(31100, back);
    std::optional<uint8_t> state;
    Fake.At(Start + 32000, [this, &state] { state = TheGame.GameState; });
    RunFront(32500);
    EXPECT_EQ(demo, Screen::Demo);
    EXPECT_EQ(back, Screen::Title);
    EXPECT_EQ(state, TitleState);
}

// ---- after a name is stored

// The game ends (its life gone), the name's Enter stores it, and the title shows the table with it marked; where
// the data folder cannot take the kept games the notice says so at once.
class FrontStored : public FrontTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FrontStored, AfterANameIsStoredTheTitleShowsTheTableWithItMarked) {
    const bool canKeep = GetParam();
    CanKeep = [canKeep] { return canKeep; };
    TheGame.Records.Highscores[0] = EntryOf("Ann", 900);
    StartInPlay();
    Fake.At(Start + 1000, [this] {
        TheGame.Score = 500;
        TheGame.Life = 0;
    });
    KeyAt(1500, Key::Enter);
    std::optional<Screen> seen;
    SeeAt(2000, seen);
    RunFront(2500);
    EXPECT_EQ(seen, Screen::Table);
    const FrontView& view = Front->Shown();
    EXPECT_EQ(view.Marked, 2);
    EXPECT_EQ(view.Selected, 1);
    EXPECT_TRUE(view.Rows[1].HasGame) << "a game stored in this run is watched from its recording";
    EXPECT_FALSE(view.Rows[7].Empty) << "the last game";
    EXPECT_EQ(view.Notice, canKeep ? "" : OriginalTexts()[TextId::CannotKeep]);
}

INSTANTIATE_TEST_SUITE_P(Folders, FrontStored, ::testing::Bool());

} // namespace
} // namespace shoals::testing
