// A live game kept and checked, without a window: the session records it in memory as --record writes it, the
// exit keeps its game beside the table, and the check plays it back; then every way a kept game can be
// spoiled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "DataMirror.h"
#include "HighscoreBytes.h"
#include "core/NullPlatform.h"
#include "game/Hud.h"
#include "game/Replay.h"
#include "game/Startup.h"
#include "records/KeptGamesSave.h"
#include "run/KeptGameCheck.h"
#include "run/LiveRecording.h"
#include "run/RecordedFaults.h"
#include "run/Session.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;
using testing::DataMirror;
using testing::ReadBytes;
using testing::WriteBytes;

// The recorded game: seed 14, game over at 76 points, "Вася" typed and edited into "ЁВася", Enter, two
// frames, Esc.
const std::string GameOverAndName = SHOALS_SOURCE_DIR "/tests/replays/game_over_and_name.replay";

int64_t FixedClock() {
    return 1714588212;
}

// A live run on the does-nothing platform in the mirror, fed the events of a replay as if a player made them.
class LiveRun {
  public:
    LiveRun(const DataMirror& mirror, const std::string& recordTo) : Kept(FixedClock) {
        Sound.DataFolder = mirror.DataFolder();
        PrepareGame(*TheGame, Services{&Screen, &Sound, &Music, nullptr});
        UseTexts(*TheGame, GameTexts());
        TheGame->HighscoreFile = mirror.TableFile();
        Writer.CopyInto(Kept.Copy());
        EXPECT_TRUE(Writer.Open(recordTo, 14));
    }
    // Plays the events of the file until stop says so (or the window closes).
    void Play(const std::string& replay, const std::function<bool(const InputEvent&)>& stop = {}) {
        ReplayReader events;
        ASSERT_FALSE(events.Open(replay).has_value());
        StartUp(*TheGame, 14, {Sound.DataFolder}, nullptr, &Writer);
        Session live(*TheGame, Music, &Writer, nullptr, &Kept);
        InputEvent event;
        while (!live.Finished() && events.Next(event) && !(stop && stop(event)))
            live.Deliver(event);
    }
    // The exit: the table saved with the games kept; returns what could not be kept.
    std::vector<std::string> Exit() {
        Writer = ReplayWriter{};
        KeptGamesSave keeping(TheGame->HighscoreFile, Kept.Games(*TheGame));
        ShutDownGame(*TheGame, &keeping);
        return keeping.Notes();
    }

    NullDisplay Screen;
    NullSoundDevice Sound;
    NullMusicDevice Player;
    RecordedMusic Music{Player};
    std::unique_ptr<Game> TheGame = std::make_unique<Game>();
    LiveRecording Kept;
    ReplayWriter Writer;
};

GameTexts OriginalTextsFor(const std::string&) {
    return GameTexts();
}

class LiveKeeping : public ::testing::Test {
  protected:
    // Plays the recorded game live to its end and keeps it.
    void PlayAndKeep() {
        LiveRun run(Mirror, Recorded);
        run.Play(GameOverAndName);
        EXPECT_TRUE(run.Exit().empty());
        MemoryCopy = std::string(run.Kept.Recorded());
    }
    std::array<PlaceVerdict, kHighscoreCount> Verify() {
        RecordingPlayer player(Mirror.DataFolder(), OriginalTextsFor);
        return VerifyKeptGames(ListKeptGames(Mirror.TableFile()), player);
    }
    std::string KeptFile(int place = 1) {
        const KeptGamesListing listing = ListKeptGames(Mirror.TableFile());
        return (Mirror.Path() / "kept-games" / listing.Ties[place - 1]->File.Name).string();
    }

    DataMirror Mirror;
    std::string Recorded = (Mirror.Path() / "recorded.replay").string();
    std::string MemoryCopy;
};

TEST_F(LiveKeeping, TheKeptGameIsTheRecordingAsRecordWritesItAndVerifies) {
    PlayAndKeep();
    const std::string kept = ReadBytes(KeptFile());
    // What --record wrote is what the memory held; the kept game is all of it up to the name's storing.
    EXPECT_EQ(ReadBytes(Recorded), MemoryCopy);
    EXPECT_EQ(kept, MemoryCopy.substr(0, kept.size()));
    EXPECT_TRUE(kept.ends_with("\nenter\n")) << kept.substr(kept.size() - 40);
    EXPECT_TRUE(kept.starts_with("shoals-replay 1\nseed 14\nhighscores 0000"));
    const auto verdicts = Verify();
    EXPECT_EQ(verdicts[0].Result, Verdict::Verified) << verdicts[0].Problem;
    EXPECT_EQ(EntryNameUtf8(verdicts[0].Entry), "ЁВася");
    EXPECT_EQ(verdicts[0].Entry.Score, 76);
    for (int place = 1; place < kHighscoreCount; ++place)
        EXPECT_EQ(verdicts[place].Result, Verdict::Empty);
    // The last game is the same game, in the same file.
    const KeptGamesListing listing = ListKeptGames(Mirror.TableFile());
    ASSERT_TRUE(listing.Index.Last);
    EXPECT_EQ(listing.Index.Last->File, listing.Ties[0]->File);
    EXPECT_EQ(listing.Index.Last->Score, 76);
}

// The window closed on the game-over screen, before a name: no entry, and the last game is the whole run.
TEST_F(LiveKeeping, AGameLeftAtGameOverIsKeptAsTheLastGameOnly) {
    LiveRun run(Mirror, Recorded);
    run.Play(GameOverAndName, [](const InputEvent& event) { return event.Kind == EventKind::Text; });
    ASSERT_EQ(run.TheGame->GameState, GameOverState);
    const GamesOfRun games = run.Kept.Games(*run.TheGame);
    EXPECT_TRUE(games.Entries.empty());
    ASSERT_TRUE(games.Last);
    EXPECT_EQ(games.Last->Score, 76);
    EXPECT_EQ(games.Last->Recording.size(), run.Kept.Recorded().size());
    EXPECT_TRUE(run.Exit().empty());
    const KeptGamesListing listing = ListKeptGames(Mirror.TableFile());
    ASSERT_TRUE(listing.Index.Last);
    RecordingPlayer player(Mirror.DataFolder(), OriginalTextsFor);
    const GameReached reached =
        player.PlayFile((Mirror.Path() / "kept-games" / listing.Index.Last->File.Name).string());
    EXPECT_TRUE(reached.GameOver);
    EXPECT_EQ(reached.Score, 76);
    EXPECT_EQ(reached.Place, 0);
}

struct Spoiling {
    const char* Name;
    std::function<void(const std::string& kept, const DataMirror& mirror)> Spoil;
    Verdict Result;
    const char* Said; // in the problem, or the name the game stores
};

class SpoiledKeptGames : public LiveKeeping, public ::testing::WithParamInterface<Spoiling> {};

TEST_P(SpoiledKeptGames, AreNeverVerified) {
    PlayAndKeep();
    GetParam().Spoil(KeptFile(), Mirror);
    const PlaceVerdict verdict = Verify()[0];
    EXPECT_EQ(verdict.Result, GetParam().Result);
    const std::string said =
        verdict.Result == Verdict::Differs
            ? EntryNameUtf8(verdict.Reached.Stored) + " " + std::to_string(verdict.Reached.Score)
            : verdict.Problem;
    EXPECT_NE(said.find(GetParam().Said), std::string::npos) << said;
}

void Replace(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadBytes(path);
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
    WriteBytes(path, text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpoiledKeptGames,
    ::testing::Values(
        // Edited by hand where the game goes the same way: the bytes are not those kept.
        Spoiling{
            "ACommentAdded",
            [](const std::string& kept, const DataMirror&) { Replace(kept, "frame\n", "# mine\nframe\n"); },
            Verdict::Differs, "ЁВася 76"},
        Spoiling{"AnotherNameTyped",
                 [](const std::string& kept, const DataMirror&) { Replace(kept, "text Вася", "text Петя"); },
                 Verdict::Differs, "ЁПетя 76"},
        Spoiling{"CutBeforeTheName",
                 [](const std::string& kept, const DataMirror&) {
                     const std::string text = ReadBytes(kept);
                     WriteBytes(kept, text.substr(0, text.find("text ")));
                 },
                 Verdict::Differs, " 76"},
        Spoiling{"NoReplayAtAll",
                 [](const std::string& kept, const DataMirror&) { WriteBytes(kept, "garbage\n"); },
                 Verdict::Damaged, "is not a shoals replay"},
        Spoiling{"ABadLineInside",
                 [](const std::string& kept, const DataMirror&) { Replace(kept, "clock\n", "wobble\n"); },
                 Verdict::Damaged, "not an event: 'wobble'"},
        Spoiling{"AFolderInItsPlace",
                 [](const std::string& kept, const DataMirror&) {
                     fs::remove(kept);
                     fs::create_directory(kept);
                 },
                 Verdict::Damaged, "not a regular file"},
        Spoiling{"Removed", [](const std::string& kept, const DataMirror&) { fs::remove(kept); },
                 Verdict::NoGame, "No such file or directory"},
        Spoiling{"TheIndexRemoved",
                 [](const std::string&, const DataMirror& mirror) {
                     fs::remove(mirror.Path() / "kept-games/index");
                 },
                 Verdict::NoGame, ""},
        // The table's score raised by hand: the game tied to the place tells what it really reached.
        Spoiling{"TheScoreRaisedInTheTable",
                 [](const std::string&, const DataMirror& mirror) {
                     std::string table = ReadBytes(mirror.TableFile());
                     table[13] = 1; // 76 + 256
                     WriteBytes(mirror.TableFile(), table);
                 },
                 Verdict::Differs, "ЁВася 76"}),
    [](const ::testing::TestParamInfo<Spoiling>& info) { return std::string(info.param.Name); });

// One damaged kept game stops nothing: the next place is checked all the same.
TEST_F(LiveKeeping, TheRestAreCheckedPastADamagedOne) {
    PlayAndKeep();
    // The same score twice, the second tied to a copy of the game.
    std::string table = ReadBytes(Mirror.TableFile());
    table.replace(16, 16, table.substr(0, 16));
    WriteBytes(Mirror.TableFile(), table);
    const KeptIndex index = ReadKeptIndex((Mirror.Path() / "kept-games/index").string());
    KeptIndex both = index;
    both.Entries.push_back(index.Entries[0]);
    both.Entries[1].Place = 2;
    both.Entries[1].File.Name = "copy.replay";
    fs::copy_file(KeptFile(), Mirror.Path() / "kept-games/copy.replay");
    WriteBytes((Mirror.Path() / "kept-games/index").string(), FormatKeptIndex(both));
    WriteBytes(KeptFile(1), "garbage\n");
    const auto verdicts = Verify();
    EXPECT_EQ(verdicts[0].Result, Verdict::Damaged);
    EXPECT_EQ(verdicts[1].Result, Verdict::Verified) << verdicts[1].Problem;
}

} // namespace
} // namespace shoals
