// Keeping the games with the table's save: the recordings written and tied as the table changes, dropped with
// their entries, two games open at once, and every way the folder or a write can fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "HighscoreBytes.h"
#include "ScratchFolder.h"
#include "core/FileCalls.h"
#include "core/GameError.h"
#include "records/Highscore.h"
#include "records/KeptGamesSave.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

constexpr char Table[] = "highscore.dat";
constexpr char Index[] = "kept-games/index";

HighscoreEntry Entry(std::string_view name, int32_t score) {
    HighscoreTable table{};
    AddHighscore(table, name, score);
    return table[0];
}

// One game open on the table: its records as start-up loaded them, and its recording in memory, of which
// every game it stores keeps what was recorded up to then.
struct OpenGame {
    explicit OpenGame(std::string tag) : Recording("shoals-replay 1\nseed 1\n# " + std::move(tag) + "\n") {
        LoadHighscores(Records, Table);
    }
    // A game played and its name stored at time endedAt.
    void Store(const char* name, int32_t score, int64_t endedAt = 1000, bool last = false) {
        Recording += "frame space\nframe up\nclock\ntext " + std::string(name) + "\nenter\n";
        StoreHighscore(Records, name, score);
        Stored.push_back({Entry(name, score), Recording.size(), endedAt});
        if (last) LastEnded = {Recording.size(), endedAt, score};
    }
    // A game played to its end that stored no name.
    void PlayWithoutName(int32_t score, int64_t endedAt) {
        Recording += "frame space\nframe\nenter\n";
        LastEnded = {Recording.size(), endedAt, score};
    }
    GamesOfRun Games() const {
        GamesOfRun games;
        for (const auto& [entry, length, endedAt] : Stored)
            games.Entries.push_back({entry, std::string_view(Recording).substr(0, length), endedAt});
        if (LastEnded.Length > 0)
            games.Last = {std::string_view(Recording).substr(0, LastEnded.Length), LastEnded.EndedAt,
                          LastEnded.Score};
        return games;
    }
    // The exit's save; returns what could not be kept.
    std::vector<std::string> Save(const FileCalls& calls = SystemFileCalls()) {
        KeptGamesSave keeping(Table, Games(), calls);
        try {
            SaveHighscores(Records, Table, calls, &keeping);
        } catch (const GameError& error) {
            SaveError = error.what();
        }
        return keeping.Notes();
    }

    HighscoreRecords Records;
    std::string Recording;
    struct Kept {
        HighscoreEntry Entry;
        size_t Length;
        int64_t EndedAt;
    };
    std::vector<Kept> Stored;
    struct Ended {
        size_t Length = 0;
        int64_t EndedAt = 0;
        int32_t Score = 0;
    } LastEnded;
    std::string SaveError;
};

class KeptGamesSaving : public ::testing::Test {
  protected:
    // An empty table, as a player's is after the first start (two games may start on it at once).
    void SetUp() override { WriteBytes(Table, std::string(112, '\0')); }

    // The recordings in the folder, by name.
    static std::set<std::string> Recordings() {
        std::set<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("kept-games", error))
            if (entry.path().extension() == ".replay") names.insert(entry.path().filename().string());
        return names;
    }
    // Each place of the table as "NAME SCORE" with the recording tied to it, "" for an untied one.
    static std::vector<std::string> TiedGames() {
        const HighscoreTable table = ReadTableAsStored(Table);
        const KeptIndex index = ReadKeptIndex(Index);
        EXPECT_TRUE(index.Problems.empty()) << index.Problems.front();
        const auto ties = TiesOfTable(table, index, false);
        std::vector<std::string> games;
        for (int place = 0; place < kHighscoreCount; ++place) {
            if (IsEmptyEntry(table[place])) break;
            std::string line = EntryNameUtf8(table[place]) + " " + std::to_string(table[place].Score) + ": ";
            if (ties[place]) line += ReadBytes("kept-games/" + ties[place]->File.Name).substr(23);
            games.push_back(line);
        }
        return games;
    }
    // What a recording of OpenGame(tag) that stored these names holds after its first lines.
    static std::string Played(const std::string& tag, std::initializer_list<const char*> names) {
        std::string text = "# " + tag + "\n";
        for (const char* name : names)
            text += "frame space\nframe up\nclock\ntext " + std::string(name) + "\nenter\n";
        return text;
    }
    static void ExpectEveryTieWhole() {
        const KeptIndex index = ReadKeptIndex(Index);
        for (const EntryTie& tie : index.Entries) {
            const std::string bytes = ReadBytes("kept-games/" + tie.File.Name);
            EXPECT_EQ(bytes.size(), tie.File.Size) << tie.File.Name;
            EXPECT_EQ(RecordingHash(bytes), tie.File.Hash) << tie.File.Name;
        }
        EXPECT_TRUE(testing::TemporaryFilesIn("kept-games").empty());
    }

    ScratchFolder Scratch;
};

TEST_F(KeptGamesSaving, TheFirstGameMakesTheFolderItsRecordingAndTheIndex) {
    OpenGame run("ann");
    run.Store("Ann", 500, 1714588212, true);
    EXPECT_TRUE(run.Save().empty());
    EXPECT_EQ(TiedGames(), std::vector<std::string>{"Ann 500: " + Played("ann", {"Ann"})});
    // The recording is the run's up to the name's storing, byte for byte; the last game is the same one.
    const KeptIndex index = ReadKeptIndex(Index);
    ASSERT_EQ(index.Entries.size(), 1u);
    ASSERT_TRUE(index.Last);
    EXPECT_EQ(index.Last->File, index.Entries[0].File);
    EXPECT_EQ(index.Last->Score, 500);
    EXPECT_EQ(ReadBytes("kept-games/" + index.Entries[0].File.Name), run.Recording);
    EXPECT_EQ(Recordings().size(), 1u);
    EXPECT_EQ(fs::status("kept-games").permissions() & fs::perms::all, fs::perms::owner_all);
    ExpectEveryTieWhole();
}

TEST_F(KeptGamesSaving, EachEntryOfOneRunKeepsItsOwnPartOfTheRecording) {
    OpenGame run("two");
    run.Store("Ann", 300);
    run.Store("Bob", 500);
    EXPECT_TRUE(run.Save().empty());
    EXPECT_EQ(TiedGames(), (std::vector<std::string>{"Bob 500: " + Played("two", {"Ann", "Bob"}),
                                                     "Ann 300: " + Played("two", {"Ann"})}));
}

// Seven runs fill the table, each keeping its game; the eighth's better score pushes the weakest off.
TEST_F(KeptGamesSaving, AGameThatDropsOffTheTableLosesItsRecording) {
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G"};
    for (int k = 0; k < 7; ++k) {
        OpenGame run(names[k]);
        run.Store(names[k], 700 - 100 * k);
        EXPECT_TRUE(run.Save().empty());
    }
    EXPECT_EQ(Recordings().size(), 7u);
    const std::string weakest = ReadKeptIndex(Index).Entries[6].File.Name;
    OpenGame better("Z");
    better.Store("Z", 650);
    EXPECT_TRUE(better.Save().empty());
    const std::vector<std::string> games = TiedGames();
    ASSERT_EQ(games.size(), 7u);
    EXPECT_EQ(games[0], "A 700: " + Played("A", {"A"}));
    EXPECT_EQ(games[1], "Z 650: " + Played("Z", {"Z"}));
    EXPECT_EQ(games[6], "F 200: " + Played("F", {"F"}));
    EXPECT_EQ(Recordings().size(), 7u);
    EXPECT_FALSE(Recordings().contains(weakest));
    ExpectEveryTieWhole();
}

// Two games open at once on one table: each read it at start-up, each stores a name, one saves after the
// other. The second puts its entries onto what the first saved, and both games stay tied to their entries.
TEST_F(KeptGamesSaving, TwoGamesOpenAtOnceKeepBothGames) {
    OpenGame first("first"), second("second");
    first.Store("Ann", 800, 2000, true);
    second.Store("Bob", 600, 1000, true);
    EXPECT_TRUE(first.Save().empty());
    EXPECT_TRUE(second.Save().empty());
    EXPECT_EQ(TiedGames(), (std::vector<std::string>{"Ann 800: " + Played("first", {"Ann"}),
                                                     "Bob 600: " + Played("second", {"Bob"})}));
    // The last game is the one that ended last, not the one saved last.
    const KeptIndex index = ReadKeptIndex(Index);
    ASSERT_TRUE(index.Last);
    EXPECT_EQ(index.Last->Score, 800);
    EXPECT_EQ(Recordings().size(), 2u);
}

TEST_F(KeptGamesSaving, TwoSavesAtTheSameMomentKeepBothGames) {
    for (int round = 0; round < 10; ++round) {
        fs::remove_all("kept-games");
        WriteBytes(Table, std::string(112, '\0'));
        OpenGame first("first"), second("second");
        first.Store("Ann", 800);
        second.Store("Bob", 600);
        std::vector<std::string> notesFirst, notesSecond;
        std::thread one([&] { notesFirst = first.Save(); });
        std::thread two([&] { notesSecond = second.Save(); });
        one.join();
        two.join();
        EXPECT_TRUE(notesFirst.empty() && notesSecond.empty()) << "round " << round;
        EXPECT_EQ(TiedGames(), (std::vector<std::string>{"Ann 800: " + Played("first", {"Ann"}),
                                                         "Bob 600: " + Played("second", {"Bob"})}))
            << "round " << round;
        ExpectEveryTieWhole();
    }
}

// Another game filled the table with better scores while this one ran: its entry falls off as the table is
// saved, and its recording is not written at all.
TEST_F(KeptGamesSaving, AnEntryThatFallsOffInTheMergeIsNeverWritten) {
    OpenGame late("late");
    late.Store("Low", 50);
    for (int k = 0; k < 7; ++k) {
        OpenGame better("better" + std::to_string(k));
        better.Store("Top", 1000 - k);
        better.Save();
    }
    const std::set<std::string> before = Recordings();
    EXPECT_TRUE(late.Save().empty());
    EXPECT_EQ(Recordings(), before);
    EXPECT_EQ(TiedGames().size(), 7u);
}

// An equal score passes nobody: the stored entry stays above with its game, this run's goes below with its
// own.
TEST_F(KeptGamesSaving, EqualEntriesKeepTheirOwnGames) {
    OpenGame earlier("earlier");
    earlier.Store("Ann", 500);
    earlier.Save();
    OpenGame later("later");
    later.Store("Ann", 500);
    EXPECT_TRUE(later.Save().empty());
    EXPECT_EQ(TiedGames(), (std::vector<std::string>{"Ann 500: " + Played("earlier", {"Ann"}),
                                                     "Ann 500: " + Played("later", {"Ann"})}));
}

struct LastCase {
    const char* Name;
    int64_t StoredEnded; // the last game the index holds: when it ended (0: none)
    bool StoredHasEntry; // it is tied to an entry too
    int64_t RunEnded;    // this run's last game (0: none)
    bool RunLastWins;
    bool StoredFileStays;
};

class LastGames : public KeptGamesSaving, public ::testing::WithParamInterface<LastCase> {};

TEST_P(LastGames, TheLaterEndedStaysAndTheOtherGoesUnlessAnEntryHoldsIt) {
    const LastCase& c = GetParam();
    std::string storedFile;
    if (c.StoredEnded != 0) {
        OpenGame before("before");
        if (c.StoredHasEntry)
            before.Store("Old", 400, c.StoredEnded, true);
        else
            before.PlayWithoutName(3, c.StoredEnded);
        before.Save();
        storedFile = ReadKeptIndex(Index).Last->File.Name;
    }
    OpenGame run("run");
    run.Store("New", 100, 10);
    if (c.RunEnded != 0) run.PlayWithoutName(7, c.RunEnded);
    EXPECT_TRUE(run.Save().empty());
    const KeptIndex index = ReadKeptIndex(Index);
    ASSERT_EQ(index.Last.has_value(), c.StoredEnded != 0 || c.RunEnded != 0);
    if (index.Last) {
        EXPECT_EQ(index.Last->Score, c.RunLastWins ? 7 : (c.StoredHasEntry ? 400 : 3));
    }
    if (!storedFile.empty()) {
        EXPECT_EQ(Recordings().contains(storedFile), c.StoredFileStays);
    }
    ExpectEveryTieWhole();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastGames,
    ::testing::Values(LastCase{"NoneBefore", 0, false, 500, true, false},
                      LastCase{"ALaterOneReplacesIt", 100, false, 500, true, false},
                      LastCase{"AnEarlierOneLeavesIt", 900, false, 500, false, true},
                      LastCase{"ReplacedButTiedToItsEntry", 100, true, 500, true, true},
                      LastCase{"ThisRunEndedNoGameBesideItsEntry", 100, false, 0, false, true}),
    [](const ::testing::TestParamInfo<LastCase>& info) { return std::string(info.param.Name); });

// An index that is no index ties nothing: the save writes one anew, and what it may have tied stays on disk.
TEST_F(KeptGamesSaving, ADamagedIndexIsWrittenAnewAndNothingIsRemoved) {
    fs::create_directory("kept-games");
    WriteBytes(Index, "garbage\n");
    WriteBytes("kept-games/old.replay", "shoals-replay 1\nseed 1\n");
    OpenGame run("run");
    run.Store("Ann", 500);
    EXPECT_TRUE(run.Save().empty());
    EXPECT_EQ(TiedGames(), std::vector<std::string>{"Ann 500: " + Played("run", {"Ann"})});
    EXPECT_TRUE(Recordings().contains("old.replay"));
}

// Bad lines are written away at the next save, even one that ties nothing new; the good lines stand.
TEST_F(KeptGamesSaving, AnIndexWithBadLinesIsWrittenAnewWithItsGoodOnes) {
    OpenGame before("before");
    before.Store("Ann", 500, 2000, true);
    before.Save();
    WriteBytes(Index, ReadBytes(Index) + "place 9 1 00 0123456789abcdef 1 ../../x.replay\n");
    OpenGame run("run");
    run.PlayWithoutName(3, 1000); // ended before the last game kept: nothing of it is kept
    EXPECT_TRUE(run.Save().empty());
    EXPECT_TRUE(ReadKeptIndex(Index).Problems.empty());
    EXPECT_EQ(TiedGames(), std::vector<std::string>{"Ann 500: " + Played("before", {"Ann"})});
    EXPECT_EQ(ReadKeptIndex(Index).Last->Score, 500);
}

// The failing calls: a folder where nothing can be made, the table's own replacing, the index's.
int OpenRefusedInKeptGames(const char* path, int flags, mode_t mode) {
    if (std::strstr(path, "kept-games/") != nullptr && (flags & O_CREAT) != 0) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags, mode);
}
int RenameFailingFor(const char* from, const char* to, const char* target) {
    if (std::string_view(to).ends_with(target)) {
        errno = EIO;
        return -1;
    }
    return ::rename(from, to);
}
int RenameFailingForTheTable(const char* from, const char* to) {
    return RenameFailingFor(from, to, Table);
}
int RenameFailingForTheIndex(const char* from, const char* to) {
    return RenameFailingFor(from, to, "/index");
}

struct FaultCase {
    const char* Name;
    void (*Arrange)(FileCalls& calls);
    const char* Said; // in the one note
    bool TableSaved;  // with the new entry
};

class KeptGamesFaults : public KeptGamesSaving, public ::testing::WithParamInterface<FaultCase> {};

// Whatever fails, the table is saved as it would be without kept games (unless its own save failed), one line
// says the game could not be kept, nothing is left half-written, and the games kept before stay tied.
TEST_P(KeptGamesFaults, KeepTheTableAndSayTheGameCouldNotBeKept) {
    const FaultCase& c = GetParam();
    OpenGame before("before");
    before.Store("Old", 900);
    before.Save();
    const std::string oldIndex = ReadBytes(Index);
    FileCalls calls = SystemFileCalls();
    c.Arrange(calls);
    OpenGame run("run");
    run.Store("New", 500, 1000, true);
    const std::vector<std::string> notes = run.Save(calls);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("the games of this run could not be kept"), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find(c.Said), std::string::npos) << notes[0];
    const HighscoreTable table = ReadTableAsStored(Table);
    EXPECT_EQ(SameEntry(table[1], Entry("New", 500)), c.TableSaved);
    EXPECT_EQ(run.SaveError.empty(), c.TableSaved);
    EXPECT_EQ(Recordings().size(), fs::is_directory("kept-games") ? 1u : 0u);
    if (fs::is_directory("kept-games")) {
        EXPECT_EQ(ReadBytes(Index), oldIndex);
        EXPECT_EQ(TiedGames()[0], "Old 900: " + Played("before", {"Old"}));
        ExpectEveryTieWhole();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptGamesFaults,
    ::testing::Values(
        FaultCase{"NothingCanBeMadeInTheFolder",
                  [](FileCalls& calls) { calls.Open = OpenRefusedInKeptGames; }, "Permission denied", true},
        FaultCase{"TheTableIsNotSaved", [](FileCalls& calls) { calls.Rename = RenameFailingForTheTable; },
                  "the high-score table was not saved", false},
        FaultCase{"TheIndexIsNotReplaced", [](FileCalls& calls) { calls.Rename = RenameFailingForTheIndex; },
                  "kept-games/index: Input/output error", true},
        FaultCase{"AFileStandsWhereTheFolderGoes",
                  [](FileCalls&) {
                      fs::remove_all("kept-games");
                      WriteBytes("kept-games", "in the way");
                  },
                  "Not a directory", true}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

// A read-only data folder with a writable table: the table is written in place as ever, the game cannot be
// kept.
TEST_F(KeptGamesSaving, AReadOnlyDataFolderKeepsTheTableButNotTheGameForAnOrdinaryUser) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in read-only folders";
    fs::create_directory("locked");
    WriteBytes("locked/highscore.dat", std::string(112, '\0'));
    ::chmod("locked", 0555);
    HighscoreRecords records;
    LoadHighscores(records, "locked/highscore.dat");
    StoreHighscore(records, "Ann", 500);
    const std::string recording = "shoals-replay 1\nseed 1\nenter\n";
    KeptGamesSave keeping("locked/highscore.dat", GamesOfRun{{{Entry("Ann", 500), recording, 1}}, {}});
    SaveHighscores(records, "locked/highscore.dat", SystemFileCalls(), &keeping);
    EXPECT_TRUE(SameEntry(ReadTableAsStored("locked/highscore.dat")[0], Entry("Ann", 500)));
    ASSERT_EQ(keeping.Notes().size(), 1u);
    EXPECT_NE(keeping.Notes()[0].find("locked/kept-games: Permission denied"), std::string::npos)
        << keeping.Notes()[0];
    EXPECT_FALSE(fs::exists("locked/kept-games"));
    ::chmod("locked", 0755);
}

} // namespace
} // namespace shoals
