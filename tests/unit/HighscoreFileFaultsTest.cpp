// "highscore.dat" on disk when single system calls fail (even as root): the failures that must leave the stored
// table whole.
#include "core/Cp1251.h"
#include "core/FileCalls.h"
#include "core/GameError.h"
#include "records/Highscore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

// The game names its files relative to the current folder, so each test runs in a fresh one.
// The game names its files relative to the current folder, so each test runs in a fresh one.
class HighscoreFile : public ::testing::Test {
  protected:
    testing::ScratchFolder scratch_{"shoals-highscore"};
    const fs::path& folder_ = scratch_.Path();
};

// File calls whose single steps can be made to fail, so that the failures show even when running as root.
struct Faults {
    bool DenyWriting = false; // opening for writing fails with "access denied"
    bool DenyCreating = false; // no new file can be made (a read-only folder)
    std::optional<int> ReadError;
    std::optional<int> WriteError;
    bool WriteNothing = false; // write reports 0 bytes
    std::optional<int> SyncError;
    std::optional<int> CloseError;
    std::optional<int> RenameError;
    std::optional<int> TruncateError;
    bool LockHeld = false; // another game holds the lock and never lets it go
    std::optional<int> FolderSyncError;
    size_t Chunk = 0; // if set, reads and writes move at most this many bytes at a time
    int Paused = 0;   // milliseconds the save waited, without waiting
};
Faults faults;

int FaultyOpen(const char *path, int flags, mode_t mode) {
    if ((faults.DenyWriting && (flags & O_ACCMODE) != O_RDONLY) ||
        (faults.DenyCreating && (flags & O_CREAT))) {
        errno = EACCES;
        return -1;
    }
    return SystemFileCalls().Open(path, flags, mode);
}
ssize_t FaultyRead(int fd, void *buffer, size_t size) {
    if (faults.ReadError)
        return errno = *faults.ReadError, -1;
    return ::read(fd, buffer, faults.Chunk ? std::min(size, faults.Chunk) : size);
}
ssize_t FaultyWrite(int fd, const void *buffer, size_t size) {
    if (faults.WriteError)
        return errno = *faults.WriteError, -1;
    if (faults.WriteNothing)
        return 0;
    return ::write(fd, buffer, faults.Chunk ? std::min(size, faults.Chunk) : size);
}
int FaultySync(int fd) {
    return faults.SyncError ? (errno = *faults.SyncError, -1) : ::fsync(fd);
}
int FaultyClose(int fd) {
    int result = ::close(fd);
    return faults.CloseError ? (errno = *faults.CloseError, -1) : result;
}
int FaultyRename(const char *from, const char *to) {
    return faults.RenameError ? (errno = *faults.RenameError, -1) : ::rename(from, to);
}
int FaultyTruncate(int fd, off_t length) {
    return faults.TruncateError ? (errno = *faults.TruncateError, -1) : ::ftruncate(fd, length);
}
int FaultyLock(int fd) {
    return faults.LockHeld ? (errno = EWOULDBLOCK, -1) : TryLockExclusive(fd);
}
void CountedPause(int milliseconds) {
    faults.Paused += milliseconds;
}
int FaultyFolderSync(const char *folder) {
    return faults.FolderSyncError ? (errno = *faults.FolderSyncError, -1) : SyncFolderToDisk(folder);
}

const FileCalls kFaulty{FaultyOpen,     FaultyRead, FaultyWrite,  FaultySync,       FaultyClose,
                        FaultyRename,   ::unlink,   FaultyTruncate, FaultyLock,     CountedPause,
                        ::mkdir,        FaultyFolderSync};

class HighscoreFileFaults : public HighscoreFile {
  protected:
    void SetUp() override {
        HighscoreFile::SetUp();
        faults = Faults{};
    }
    // The file as a game reads it at start-up (a short one raises, and counts as read all the same), then one
    // name stored into it at game over.
    static HighscoreRecords ReadAndStoreOne(const std::string &name) {
        HighscoreRecords records;
        try {
            LoadHighscores(records, name);
        } catch (const GameError &) {
        }
        EXPECT_TRUE(records.Loaded);
        StoreHighscore(records, "Zed", 31337);
        return records;
    }
};

TEST_F(HighscoreFileFaults, FileThatCannotBeWrittenIsReadButNeverReplaced) {
    WriteBytes("highscore.dat", SampleRecord());
    faults.DenyWriting = true;
    EXPECT_TRUE(FileCanOpen("highscore.dat", kFaulty)); // the music check reads only
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat", kFaulty);
    EXPECT_TRUE(records.Loaded);
    EXPECT_EQ(TableBytes(records.Highscores), SampleRecord());
    EXPECT_EQ(ReadBytes("highscore.dat"), SampleRecord());

    records.Highscores[0].Score = 1;
    try {
        SaveHighscores(records, "highscore.dat", kFaulty);
        ADD_FAILURE() << "no error";
    } catch (const GameError &error) {
        EXPECT_STREQ(error.what(), "I/O error 5");
    }
    EXPECT_EQ(ReadBytes("highscore.dat"), SampleRecord());
    EXPECT_EQ(TemporaryFilesIn(), std::vector<std::string>{});
}

TEST_F(HighscoreFileFaults, ReadFailureLeavesTheTableUnloaded) {
    WriteBytes("highscore.dat", SampleRecord());
    faults.ReadError = EIO;
    HighscoreRecords records;
    EXPECT_THROW(LoadHighscores(records, "highscore.dat", kFaulty), GameError);
    EXPECT_FALSE(records.Loaded);
    EXPECT_EQ(TableBytes(records.Highscores), std::string(112, '\0'));
}

TEST_F(HighscoreFileFaults, PiecemealReadsAndWritesStillMoveTheWholeRecord) {
    WriteBytes("highscore.dat", SampleRecord());
    faults.Chunk = 5;
    HighscoreRecords records;
    LoadHighscores(records, "highscore.dat", kFaulty);
    EXPECT_EQ(TableBytes(records.Highscores), SampleRecord());
    records.Highscores[2].Score = -3;
    SaveHighscores(records, "highscore.dat", kFaulty);
    EXPECT_EQ(ReadBytes("highscore.dat"), TableBytes(records.Highscores));
}

struct SaveFault {
    const char *Title;
    void (*Arrange)(Faults &);
    const char *Text;
    const char *Detail; // what standard error adds: the file and the system's reason (a regular expression)
    StoredTableAfterFailure Stored;
};

void PrintTo(const SaveFault &fault, std::ostream *out) { *out << fault.Title; }

class FailedSaveCases : public HighscoreFileFaults, public ::testing::WithParamInterface<SaveFault> {};

// Whatever step fails, the player sees the error, no file is left beside the table, and the save says truly
// what it left: the old table whole, or the new one in its place when only making it safe on disk failed.
TEST_P(FailedSaveCases, SayWhatBecameOfTheStoredTable) {
    WriteBytes("highscore.dat", SampleRecord());
    HighscoreRecords records = ReadAndStoreOne("highscore.dat");
    const std::string newTable = TableBytes(records.Highscores);
    GetParam().Arrange(faults);
    try {
        SaveHighscores(records, "highscore.dat", kFaulty);
        ADD_FAILURE() << "no error";
    } catch (const HighscoreSaveError &error) {
        EXPECT_STREQ(error.what(), GetParam().Text);
        // The file as the save names it: as the game wrote it, or the place it found behind it.
        EXPECT_THAT(error.Detail(), ::testing::MatchesRegex(std::string("(.*/)?") + GetParam().Detail));
        EXPECT_EQ(error.StoredTable(), GetParam().Stored);
    }
    const bool unchanged = GetParam().Stored == StoredTableAfterFailure::Unchanged;
    EXPECT_EQ(ReadBytes("highscore.dat"), unchanged ? SampleRecord() : newTable);
    EXPECT_EQ(TemporaryFilesIn(), std::vector<std::string>{});
}

constexpr auto kUnchanged = StoredTableAfterFailure::Unchanged;

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedSaveCases,
    ::testing::Values(
        SaveFault{"LockedByAnotherGame", [](Faults &f) { f.LockHeld = true; }, "I/O error 32",
                  "highscore\\.dat\\.lock: locked by another game for 5 seconds", kUnchanged},
        SaveFault{"ReadingItAgainFails", [](Faults &f) { f.ReadError = EIO; }, "I/O error 30",
                  "highscore\\.dat: Input/output error", kUnchanged},
        SaveFault{"DiskFull", [](Faults &f) { f.WriteError = ENOSPC; }, "I/O error 112",
                  "highscore\\.dat\\.tmp-[0-9]+-[0-9]+: No space left on device", kUnchanged},
        SaveFault{"NothingWritten", [](Faults &f) { f.WriteNothing = true; }, "I/O error 101",
                  "highscore\\.dat\\.tmp-[0-9]+-[0-9]+: nothing more could be written", kUnchanged},
        SaveFault{"WriteFault", [](Faults &f) { f.WriteError = EIO; }, "I/O error 29",
                  "highscore\\.dat\\.tmp-[0-9]+-[0-9]+: Input/output error", kUnchanged},
        SaveFault{"SyncFails", [](Faults &f) { f.SyncError = EIO; }, "I/O error 29",
                  "highscore\\.dat\\.tmp-[0-9]+-[0-9]+: Input/output error", kUnchanged},
        SaveFault{"CloseFails", [](Faults &f) { f.CloseError = EIO; }, "I/O error 5",
                  "highscore\\.dat: Input/output error", kUnchanged},
        SaveFault{"RenameFails", [](Faults &f) { f.RenameError = EXDEV; }, "I/O error 5",
                  "highscore\\.dat: Invalid cross-device link", kUnchanged},
        SaveFault{"FolderSyncFails", [](Faults &f) { f.FolderSyncError = EIO; }, "I/O error 29",
                  "highscore\\.dat: Input/output error \\(making its folder safe on disk\\)",
                  StoredTableAfterFailure::NotSafeOnDisk},
        SaveFault{"NoFileBesideItAndDiskFull",
                  [](Faults &f) {
                      f.DenyCreating = true;
                      f.WriteError = ENOSPC;
                  },
                  "I/O error 112", "highscore\\.dat: No space left on device", kUnchanged},
        SaveFault{"NoFileBesideItAndSyncFails",
                  [](Faults &f) {
                      f.DenyCreating = true;
                      f.SyncError = EIO;
                  },
                  "I/O error 29", "highscore\\.dat: Input/output error", StoredTableAfterFailure::NotSafeOnDisk},
        SaveFault{"NoFileBesideItAndCuttingFails",
                  [](Faults &f) {
                      f.DenyCreating = true;
                      f.TruncateError = EIO;
                  },
                  "I/O error 29", "highscore\\.dat: Input/output error",
                  StoredTableAfterFailure::NotSafeOnDisk}),
    [](const ::testing::TestParamInfo<SaveFault> &info) { return info.param.Title; });

// The wait for a lock another game holds is bounded: five seconds, tried again every 10 ms.
TEST_F(HighscoreFileFaults, ALockHeldByAnotherGameIsWaitedForFiveSeconds) {
    WriteBytes("highscore.dat", SampleRecord());
    HighscoreRecords records = ReadAndStoreOne("highscore.dat");
    faults.LockHeld = true;
    EXPECT_THROW(SaveHighscores(records, "highscore.dat", kFaulty), HighscoreSaveError);
    EXPECT_EQ(faults.Paused, 5000);
    faults.LockHeld = false;
    const std::string expected = TableBytes(records.Highscores);
    SaveHighscores(records, "highscore.dat", kFaulty);
    EXPECT_EQ(ReadBytes("highscore.dat"), expected);
}

// A read-only folder: no temporary file can be made beside the table, so a table we may write is written in
// place. It is never emptied first: whatever it held before (shorter, longer), it ends as the 112 new bytes.
TEST_F(HighscoreFileFaults, WithoutRoomBesideItTheTableIsWrittenInPlace) {
    for (std::string old : {SampleRecord(), SampleRecord().substr(0, 50), SampleRecord() + "a longer tail"}) {
        SCOPED_TRACE(old.size());
        WriteBytes("highscore.dat", old);
        HighscoreRecords records = ReadAndStoreOne("highscore.dat");
        faults.DenyCreating = true;
        SaveHighscores(records, "highscore.dat", kFaulty);
        EXPECT_EQ(ReadBytes("highscore.dat"), TableBytes(records.Highscores));
        EXPECT_EQ(TemporaryFilesIn(), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists("highscore.dat.lock"));
    }
}

// A write in place that fails half-way puts the old bytes back, at their old length, and says the table is
// unchanged; when even that fails, it says the table may be damaged.
TEST_F(HighscoreFileFaults, AFailedWriteInPlaceLeavesTheOldTableOrSaysItMayBeDamaged) {
    for (bool putBackFails : {false, true}) {
        for (std::string old : {SampleRecord(), SampleRecord().substr(0, 50)}) {
            SCOPED_TRACE(std::to_string(old.size()) + (putBackFails ? " bytes, put back fails" : " bytes"));
            WriteBytes("highscore.dat", old);
            HighscoreRecords records = ReadAndStoreOne("highscore.dat");
            faults = Faults{};
            faults.DenyCreating = true;
            faults.Chunk = 40;
            static int writes;
            static bool failAgain;
            writes = 0;
            failAgain = putBackFails;
            // The first piece goes in, the second finds the disk full; putting back works again, or not.
            static const FileCalls halfWay = [] {
                FileCalls calls = kFaulty;
                calls.Write = [](int fd, const void *buffer, size_t size) -> ssize_t {
                    if (++writes == 2 || (failAgain && writes > 2))
                        return errno = ENOSPC, -1;
                    return FaultyWrite(fd, buffer, size);
                };
                return calls;
            }();
            try {
                SaveHighscores(records, "highscore.dat", halfWay);
                ADD_FAILURE() << "no error";
            } catch (const HighscoreSaveError &error) {
                EXPECT_STREQ(error.what(), "I/O error 112");
                EXPECT_EQ(error.StoredTable(), putBackFails ? StoredTableAfterFailure::MayBeDamaged
                                                            : StoredTableAfterFailure::Unchanged);
            }
            if (!putBackFails) {
                EXPECT_EQ(ReadBytes("highscore.dat"), old);
            }
        }
    }
}

// The process killed after any one file call of a save: the file on disk holds the old table or the new one
// in full, never a mix and never nothing. After the kill no call has any effect, as after a real one.
int callsBeforeKill = 0;
bool killed = false;
bool Alive() {
    if (killed || callsBeforeKill-- == 0)
        killed = true;
    if (killed)
        errno = EIO;
    return !killed;
}
const FileCalls kKillable{
    [](const char *path, int flags, mode_t mode) { return Alive() ? FaultyOpen(path, flags, mode) : -1; },
    [](int fd, void *buffer, size_t size) -> ssize_t { return Alive() ? FaultyRead(fd, buffer, size) : -1; },
    [](int fd, const void *buffer, size_t size) -> ssize_t {
        return Alive() ? FaultyWrite(fd, buffer, size) : -1;
    },
    [](int fd) { return Alive() ? ::fsync(fd) : -1; },
    // The files are closed all the same, as the system closes a killed process's files (and lets go of its
    // locks).
    [](int fd) {
        bool alive = Alive();
        int result = ::close(fd);
        return alive ? result : -1;
    },
    [](const char *from, const char *to) { return Alive() ? ::rename(from, to) : -1; },
    [](const char *path) { return Alive() ? ::unlink(path) : -1; },
    [](int fd, off_t length) { return Alive() ? ::ftruncate(fd, length) : -1; },
    [](int fd) { return Alive() ? TryLockExclusive(fd) : -1; },
    [](int) { Alive(); },
    [](const char *path, mode_t mode) { return Alive() ? ::mkdir(path, mode) : -1; },
    [](const char *folder) { return Alive() ? SyncFolderToDisk(folder) : -1; },
};

class KilledSave : public HighscoreFileFaults, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledSave, LeavesTheOldTableOrTheNewOneWhole) {
    const bool inPlace = GetParam();
    for (std::string old : {SampleRecord(), SampleRecord() + "a longer tail"}) {
        bool finished = false;
        for (int calls = 0; !finished; ++calls) {
            SCOPED_TRACE("old " + std::to_string(old.size()) + " bytes, killed after " +
                         std::to_string(calls) + " calls");
            WriteBytes("highscore.dat", old);
            HighscoreRecords records = ReadAndStoreOne("highscore.dat");
            const std::string newTable = TableBytes(records.Highscores);
            faults.DenyCreating = inPlace;
            callsBeforeKill = calls;
            killed = false;
            try {
                SaveHighscores(records, "highscore.dat", kKillable);
            } catch (const GameError &) {
            }
            finished = !killed;
            std::string disk = ReadBytes("highscore.dat");
            ASSERT_GE(disk.size(), 112u);
            std::string table = disk.substr(0, 112);
            EXPECT_TRUE(table == old.substr(0, 112) || table == newTable);
            if (finished) {
                EXPECT_EQ(disk, newTable);
            }
            ASSERT_LT(calls, 50);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, KilledSave, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? "InPlace" : "ThroughATemporaryFile";
});

TEST_F(HighscoreFileFaults, CloseFailureInFileCanOpenIsAnError) {
    WriteBytes("highscore.dat", "");
    faults.CloseError = EIO;
    EXPECT_THROW(FileCanOpen("highscore.dat", kFaulty), GameError);
}

} // namespace
} // namespace shoals
