// Two games open on one "highscore.dat": each save puts its run's entries onto what the file holds then,
// under a lock, so that no game's scores are lost; start-up never empties a table another game saved; every
// new name is made safe on disk.
#include "core/FileCalls.h"
#include "core/GameError.h"
#include "records/Highscore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "HighscoreBytes.h"
#include "ScratchFolder.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::SampleRecord;
using testing::TableBytes;
using testing::TemporaryFilesIn;
using testing::WriteBytes;

struct Store {
    const char* Name;
    int32_t Score;
};

HighscoreTable TableOf(const std::string& bytes) {
    HighscoreTable table{};
    std::memcpy(table.data(), bytes.data(), std::min(bytes.size(), sizeof table));
    return table;
}

// Four players, and three empty places with score 0.
const std::string kLadder = [] {
    HighscoreTable table{};
    for (Store store : {Store{"Ada", 900}, Store{"Bea", 700}, Store{"Cy", 500}, Store{"Dee", 300}})
        AddHighscore(table, store.Name, store.Score);
    return TableBytes(table);
}();

// The seven places as "NAME SCORE".
std::vector<std::string> Places(const std::string& bytes) {
    std::vector<std::string> places;
    for (const HighscoreEntry& entry : TableOf(bytes))
        places.push_back(EntryNameUtf8(entry) + " " + std::to_string(entry.Score));
    return places;
}

// A game at start-up: the file read (a short one raises, and counts as read all the same).
HighscoreRecords StartGame() {
    HighscoreRecords records;
    try {
        LoadHighscores(records, "highscore.dat");
    } catch (const GameError&) {
    }
    EXPECT_TRUE(records.Loaded);
    return records;
}

class SharedTable : public ::testing::Test {
  protected:
    testing::ScratchFolder scratch_{"shoals-shared"};
};

// What happens to the file between this game's start and its save.
enum class Meanwhile { Nothing, OtherGameSaves, Deleted, CutShort };

struct MergeCase {
    const char* Title;
    std::string Before; // the file both games read at start-up
    std::vector<Store> Mine;
    Meanwhile What;
    std::vector<Store> Others; // stored and saved by the other game before this one saves
    std::vector<std::string>
        Expected; // the places after this game's save; empty: the run's own table, byte for byte
};

void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.Title; }

class TwoGamesOneTable : public SharedTable, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(TwoGamesOneTable, KeepEveryGamesEntries) {
    const MergeCase& c = GetParam();
    WriteBytes("highscore.dat", c.Before);
    HighscoreRecords mine = StartGame();
    HighscoreRecords other = StartGame();
    for (Store store : c.Mine)
        StoreHighscore(mine, store.Name, store.Score);
    const std::string ownTable = TableBytes(mine.Highscores);
    switch (c.What) {
    case Meanwhile::Nothing:
        break;
    case Meanwhile::OtherGameSaves:
        for (Store store : c.Others)
            StoreHighscore(other, store.Name, store.Score);
        SaveHighscores(other, "highscore.dat");
        break;
    case Meanwhile::Deleted:
        fs::remove("highscore.dat");
        break;
    case Meanwhile::CutShort:
        WriteBytes("highscore.dat", ReadBytes("highscore.dat").substr(0, 40));
        break;
    }
    SaveHighscores(mine, "highscore.dat");

    const std::string disk = ReadBytes("highscore.dat");
    ASSERT_EQ(disk.size(), 112u);
    if (c.Expected.empty())
        EXPECT_EQ(disk, ownTable);
    else
        EXPECT_EQ(Places(disk), c.Expected);
    EXPECT_EQ(TableBytes(mine.Highscores), disk) << "the run holds the table it saved";
    EXPECT_TRUE(fs::exists("highscore.dat.lock"));
    EXPECT_EQ(TemporaryFilesIn(), std::vector<std::string>{});
}

const std::vector<Store> kNineOfMine{{"M1", 10}, {"M2", 20}, {"M3", 30}, {"M4", 40}, {"M5", 50},
                                     {"M6", 60}, {"M7", 70}, {"M8", 80}, {"M9", 90}};

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoGamesOneTable,
    ::testing::Values(
        // Alone, a game writes exactly the bytes it always did, the tails of longer names behind shorter ones
        // included.
        MergeCase{"OneGame",
                  SampleRecord(),
                  {{"Ann", 950}, {"Bo", 450}, {"Владимир", 650}},
                  Meanwhile::Nothing,
                  {},
                  {}},
        MergeCase{"OneGameStoringMoreThanSeven", SampleRecord(), kNineOfMine, Meanwhile::Nothing, {}, {}},
        MergeCase{
            "OneGameOnAShortFile", SampleRecord().substr(0, 50), {{"Ann", 950}}, Meanwhile::Nothing, {}, {}},
        MergeCase{"AnotherGameSavedMeanwhile",
                  kLadder,
                  {{"Ann", 600}},
                  Meanwhile::OtherGameSaves,
                  {{"Oz", 800}},
                  {"Ada 900", "Oz 800", "Bea 700", "Ann 600", "Cy 500", "Dee 300", " 0"}},
        // An equal score passes nobody: the one saved first keeps the higher place.
        MergeCase{"EqualScoresRankInTheOrderSaved",
                  kLadder,
                  {{"Ann", 500}},
                  Meanwhile::OtherGameSaves,
                  {{"Oz", 500}},
                  {"Ada 900", "Bea 700", "Cy 500", "Oz 500", "Ann 500", "Dee 300", " 0"}},
        MergeCase{"BothStoredSeveral",
                  kLadder,
                  {{"Ann", 750}, {"Bo", 750}, {"Cid", 100}},
                  Meanwhile::OtherGameSaves,
                  {{"Oz", 800}, {"Pat", 200}},
                  {"Ada 900", "Oz 800", "Ann 750", "Bo 750", "Bea 700", "Cy 500", "Dee 300"}},
        MergeCase{"MoreThanSevenOfMineAndAnotherGame",
                  kLadder,
                  kNineOfMine,
                  Meanwhile::OtherGameSaves,
                  {{"Oz", 50}, {"Pat", 85}},
                  {"Ada 900", "Bea 700", "Cy 500", "Dee 300", "M9 90", "Pat 85", "M8 80"}},
        MergeCase{"OtherGameStoredNothing",
                  kLadder,
                  {{"Ann", 600}},
                  Meanwhile::OtherGameSaves,
                  {},
                  {"Ada 900", "Bea 700", "Ann 600", "Cy 500", "Dee 300", " 0", " 0"}},
        // Deleted while the game ran: the player (or another program) emptied the table; this run's entries
        // go into an empty one.
        MergeCase{"FileDeletedMeanwhile",
                  kLadder,
                  {{"Ann", 600}},
                  Meanwhile::Deleted,
                  {},
                  {"Ann 600", " 0", " 0", " 0", " 0", " 0", " 0"}},
        MergeCase{"FileCutShortMeanwhile",
                  kLadder,
                  {{"Ann", 600}},
                  Meanwhile::CutShort,
                  {},
                  {"Ada 900", "Bea 700", "Ann 600", "Cy 0", " 0", " 0", " 0"}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.Title; });

// The run's entries put back onto the very table it read give its own table, byte for byte: what is kept of a
// run is enough to replay it exactly.
TEST(RunEntries, PutOntoTheTableReadGiveTheRunsOwnTable) {
    const std::vector<std::vector<Store>> runs{
        {{"Ann", 950}},
        {{"Владимир", 650}, {"Bo", 650}, {"", 2000}, {"Zed", -69600}},
        {{"A", 10}, {"Bb", 20}, {"Ccc", 30}, {"Dddd", 40}, {"Eeeee", 50}, {"Ffffff", 60}, {"Ggggggg", 70}}};
    for (const std::vector<Store>& run : runs) {
        HighscoreRecords records;
        records.Highscores = TableOf(SampleRecord());
        for (Store store : run)
            StoreHighscore(records, store.Name, store.Score);
        EXPECT_EQ(TableBytes(WithRunEntries(TableOf(SampleRecord()), records)),
                  TableBytes(records.Highscores))
            << run.size() << " entries";
    }
}

// Only the best seven of a run are kept, in the order they were stored; a score with no place is not one.
TEST(RunEntries, KeepTheBestSevenInTheOrderStored) {
    HighscoreRecords records;
    for (Store store : {Store{"A", 50}, Store{"B", 5}, Store{"C", 60}, Store{"D", 40}, Store{"E", 70},
                        Store{"F", 40}, Store{"G", 80}, Store{"H", 40}, Store{"I", 90}, Store{"J", 1}})
        StoreHighscore(records, store.Name, store.Score);
    std::vector<std::string> kept;
    for (int i = 0; i < records.RunEntryCount; ++i)
        kept.push_back(EntryNameUtf8(records.RunEntries[i]) + " " +
                       std::to_string(records.RunEntries[i].Score));
    // B (5) went first; of the three 40s the last stored (H) went next; J (1) found no place in the table.
    EXPECT_EQ(kept, (std::vector<std::string>{"A 50", "C 60", "D 40", "E 70", "F 40", "G 80", "I 90"}));
}

// Two saves overlapping on purpose: save A is held after it wrote part of its temporary file, while save B,
// in another thread, starts. B must wait for A's lock, then read A's table and put its own entry onto it.
std::mutex overlapMutex;
std::condition_variable overlapChanged;
bool aHeld = false, bRefused = false, bDone = false;
thread_local bool isSaveA = false;

ssize_t WriteHoldingA(int fd, const void* buffer, size_t size) {
    static bool heldOnce = false;
    if (!isSaveA || heldOnce) return ::write(fd, buffer, size);
    heldOnce = true;
    ssize_t put = ::write(fd, buffer, size / 2);
    std::unique_lock<std::mutex> lock(overlapMutex);
    aHeld = true;
    overlapChanged.notify_all();
    // Without a lock B would run to its end here; the wait ends then too, so that the test fails rather than
    // hangs.
    overlapChanged.wait_for(lock, std::chrono::seconds(20), [] { return bRefused || bDone; });
    return put;
}

int LockSeeingB(int fd) {
    int result = TryLockExclusive(fd);
    if (result != 0 && errno == EWOULDBLOCK && !isSaveA) {
        {
            std::lock_guard<std::mutex> lock(overlapMutex);
            bRefused = true;
        }
        overlapChanged.notify_all();
        errno = EWOULDBLOCK;
    }
    return result;
}

TEST_F(SharedTable, TwoSavesAtOnceKeepBothEntriesAndTheTableWhole) {
    WriteBytes("highscore.dat", kLadder);
    HighscoreRecords a = StartGame();
    HighscoreRecords b = StartGame();
    StoreHighscore(a, "Ann", 800);
    StoreHighscore(b, "Bob", 600);
    FileCalls calls = SystemFileCalls();
    calls.Write = WriteHoldingA;
    calls.Lock = LockSeeingB;

    std::string errorA, errorB;
    std::thread saveA([&] {
        isSaveA = true;
        try {
            SaveHighscores(a, "highscore.dat", calls);
        } catch (const GameError& error) {
            errorA = std::string(error.what()) + " " + error.Detail();
        }
    });
    {
        std::unique_lock<std::mutex> lock(overlapMutex);
        ASSERT_TRUE(overlapChanged.wait_for(lock, std::chrono::seconds(20), [] { return aHeld; }));
    }
    std::thread saveB([&] {
        try {
            SaveHighscores(b, "highscore.dat", calls);
        } catch (const GameError& error) {
            errorB = std::string(error.what()) + " " + error.Detail();
        }
        std::lock_guard<std::mutex> lock(overlapMutex);
        bDone = true;
        overlapChanged.notify_all();
    });
    saveA.join();
    saveB.join();

    EXPECT_EQ(errorA, "");
    EXPECT_EQ(errorB, "");
    EXPECT_TRUE(bRefused) << "save B did not wait for save A";
    const std::string disk = ReadBytes("highscore.dat");
    ASSERT_EQ(disk.size(), 112u);
    EXPECT_EQ(Places(disk), (std::vector<std::string>{"Ada 900", "Ann 800", "Bea 700", "Bob 600", "Cy 500",
                                                      "Dee 300", " 0"}));
    EXPECT_EQ(TemporaryFilesIn(), std::vector<std::string>{});
}

// Start-up looks for the file, finds none, and makes an empty one; another game that saved in between must
// not lose its table to that.
TEST_F(SharedTable, StartUpNeverEmptiesATableSavedJustThen) {
    static bool saved;
    saved = false;
    FileCalls calls = SystemFileCalls();
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if ((flags & O_CREAT) && !saved) {
            saved = true;
            WriteBytes(path, SampleRecord());
        }
        return ::open(path, flags, mode);
    };
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat", calls);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadBytes("highscore.dat"), SampleRecord());

    StoreHighscore(records, "Ann", 750);
    SaveHighscores(records, "highscore.dat");
    HighscoreTable expected = TableOf(SampleRecord());
    AddHighscore(expected, "Ann", 750);
    EXPECT_EQ(ReadBytes("highscore.dat"), TableBytes(expected));
}

// Every name a save makes is made safe on disk: each folder it made (by syncing the folder it was made in),
// then the table's new name after the rename (by syncing the table's folder).
std::vector<std::string> steps;

TEST_F(SharedTable, FoldersMadeAndTheNewTableAreMadeSafeOnDisk) {
    steps.clear();
    FileCalls calls = SystemFileCalls();
    calls.SyncFolder = [](const char* folder) {
        steps.push_back(std::string("sync ") + folder);
        return SyncFolderToDisk(folder);
    };
    calls.Rename = [](const char* from, const char* to) {
        steps.push_back("rename");
        return ::rename(from, to);
    };
    HighscoreRecords inHome;
    LoadHighscores(inHome, "home/shoals/highscore.dat", calls);
    StoreHighscore(inHome, "Ann", 10);
    SaveHighscores(inHome, "home/shoals/highscore.dat", calls);
    EXPECT_EQ(steps, (std::vector<std::string>{"sync .", "sync home", "rename", "sync home/shoals"}));
}

// In a read-only folder no lock file can be made; the table itself is locked, as it is written in place.
TEST_F(SharedTable, InAReadOnlyFolderTheTableItselfIsLocked) {
    WriteBytes("highscore.dat", kLadder);
    HighscoreRecords records = StartGame();
    StoreHighscore(records, "Ann", 600);
    static int paused;
    paused = 0;
    FileCalls calls = SystemFileCalls();
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if (flags & O_CREAT) return errno = EACCES, -1;
        return ::open(path, flags, mode);
    };
    calls.Pause = [](int milliseconds) { paused += milliseconds; };
    int held = ::open("highscore.dat", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    try {
        SaveHighscores(records, "highscore.dat", calls);
        ADD_FAILURE() << "no error";
    } catch (const HighscoreSaveError& error) {
        EXPECT_STREQ(error.what(), "I/O error 32");
        EXPECT_TRUE(error.Detail().ends_with("highscore.dat: locked by another game for 5 seconds"))
            << error.Detail();
        EXPECT_EQ(error.StoredTable(), StoredTableAfterFailure::Unchanged);
    }
    EXPECT_EQ(paused, 5000);
    EXPECT_EQ(ReadBytes("highscore.dat"), kLadder);
    ::close(held);

    SaveHighscores(records, "highscore.dat", calls);
    EXPECT_EQ(Places(ReadBytes("highscore.dat")),
              (std::vector<std::string>{"Ada 900", "Bea 700", "Ann 600", "Cy 500", "Dee 300", " 0", " 0"}));
    EXPECT_FALSE(fs::exists("highscore.dat.lock"));
}

} // namespace
} // namespace shoals
