// Saving "highscore.dat" at exit: under a lock, onto what the file holds then, through a file of the save's own
// name (or in place where none can be made), and never saying more about a failure than is true.
#include "core/FileCalls.h"
#include "records/Highscore.h"

#include "core/GameError.h"
#include "records/FileSteps.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace shoals {
namespace {

constexpr size_t kRecordSize = sizeof(HighscoreTable);

// A save takes milliseconds; a game that holds the lock longer has hung half-way (stopped, or on a disk that
// does not answer). This one then gives up rather than never end.
constexpr int kLockPauseMs = 10;
constexpr int kLockWaitMs = 5000;

[[noreturn]] void RaiseWriteError(int error, const std::string &path) {
    if (error == kNothingWritten)
        throw GameError(IoErrorText(kShortWrite), path + ": nothing more could be written");
    RaiseIoError(error, kWriteFault, path);
}

// Where the save must land: through a symbolic link to the file it names, and only over a file we may write,
// so that a read-only table stays as it is (the save then fails, as it always did).
std::string FindSaveTarget(const FileCalls &calls, const std::string &path, bool &exists) {
    int fd = OpenQuietly(calls, path, O_WRONLY | O_NONBLOCK);
    exists = fd >= 0;
    if (fd < 0 && errno == ENOENT)
        return path;
    if (fd < 0)
        RaiseIoError(errno, kAccessDenied, path);
    struct stat info;
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    CloseOrRaise(calls, fd, path);
    if (!regular)
        throw GameError(IoErrorText(kAccessDenied), path + ": not a plain file");
    char real[PATH_MAX];
    return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

// One save at a time reads, merges and replaces the table: an exclusive advisory lock on "TABLE.lock", which is
// made if missing and never deleted (a deleted lock file lets two games lock two different files). Where it
// cannot be made (a read-only folder, where the table is written in place) the table itself is locked.
class SaveLock {
  public:
    SaveLock(const FileCalls &calls, const std::string &table) : calls_(calls) {
        std::string lockPath = table + ".lock";
        fd_ = OpenQuietly(calls_, lockPath, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd_ < 0) {
            int error = errno;
            fd_ = OpenQuietly(calls_, table, O_RDONLY | O_NONBLOCK);
            if (fd_ < 0)
                RaiseIoError(error, kAccessDenied, lockPath);
            lockPath = table;
        }
        WaitForIt(lockPath);
    }
    ~SaveLock() { calls_.Close(fd_); }
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;

  private:
    void WaitForIt(const std::string &path) {
        for (int waited = 0;; waited += kLockPauseMs) {
            if (calls_.Lock(fd_) == 0)
                return;
            if (errno == EINTR)
                continue;
            // A file system without locks: the save goes unguarded, as saves always did, rather than never.
            if (errno != EWOULDBLOCK)
                return;
            if (waited >= kLockWaitMs) {
                calls_.Close(fd_);
                throw GameError(IoErrorText(kSharingViolation),
                                path + ": locked by another game for " + std::to_string(kLockWaitMs / 1000) +
                                    " seconds");
            }
            calls_.Pause(kLockPauseMs);
        }
    }

    const FileCalls &calls_;
    int fd_ = -1;
};

// The file as it stands once the lock is held: a missing one (deleted meanwhile) is an empty table, a short one
// what it has, a longer one its first 112 bytes.
struct StoredFile {
    HighscoreTable Table{};
    size_t Size = 0;
    std::optional<mode_t> Mode; // set when there is a file
};

StoredFile ReadStoredFile(const FileCalls &calls, const std::string &path) {
    StoredFile stored;
    const FileHead head =
        ReadFileHead(calls, path, reinterpret_cast<unsigned char *>(stored.Table.data()), kRecordSize);
    switch (head.Outcome) {
    case FileHead::Status::Missing: return stored;
    case FileHead::Status::CannotOpen: RaiseIoError(head.Error, kAccessDenied, path);
    case FileHead::Status::NotAFile: throw GameError(IoErrorText(kAccessDenied), path + ": not a plain file");
    case FileHead::Status::CannotRead: RaiseIoError(head.Error, kReadFault, path);
    case FileHead::Status::CannotClose: RaiseIoError(head.Error, kAccessDenied, path);
    case FileHead::Status::Read: break;
    }
    stored.Size = head.Size;
    stored.Mode = head.Mode;
    return stored;
}

// The run's own table when nobody wrote the file since this run read it (the bytes as they always were);
// otherwise the run's entries put onto what the file holds now.
HighscoreTable TableToSave(const HighscoreRecords &records, const StoredFile &stored) {
    bool unchanged = stored.Size == records.ReadSize &&
                     std::memcmp(stored.Table.data(), records.AsRead.data(), stored.Size) == 0;
    return unchanged ? records.Highscores : WithRunEntries(stored.Table, records);
}

// The new table under a name of its own until it is whole on disk; dropped again if any step fails.
class TemporaryFile {
  public:
    // Made() tells whether the file could be made; CreateError() why not.
    TemporaryFile(const FileCalls &calls, const std::string &table) : calls_(calls) {
        fd_ = OpenTemporaryBeside(calls_, table, path_);
        made_ = fd_ >= 0;
        if (!made_)
            createError_ = errno == ENOENT ? ENOTDIR : errno;
    }
    bool Made() const { return made_; }
    int CreateError() const { return createError_; }
    const std::string &Path() const { return path_; }
    ~TemporaryFile() {
        if (fd_ >= 0)
            calls_.Close(fd_);
        if (made_ && !committed_)
            calls_.Unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // The stored table's mode is kept (a new table gets the usual one).
    void Write(const unsigned char *bytes, std::optional<mode_t> mode) {
        if (mode && ::fchmod(fd_, *mode) != 0)
            RaiseIoError(errno, kAccessDenied, path_);
        if (int error = WriteFully(calls_, fd_, bytes, kRecordSize))
            RaiseWriteError(error, path_);
        if (calls_.Sync(fd_) != 0)
            RaiseIoError(errno, kWriteFault, path_);
        int fd = fd_;
        fd_ = -1;
        CloseOrRaise(calls_, fd, path_);
    }
    void ReplaceWith(const std::string &target) {
        if (calls_.Rename(path_.c_str(), target.c_str()) != 0)
            RaiseIoError(errno, kAccessDenied, target);
        committed_ = true;
    }

  private:
    const FileCalls &calls_;
    std::string path_;
    int fd_ = -1;
    bool made_ = false;
    int createError_ = 0;
    bool committed_ = false;
};

// Best effort after a failed write in place: the old bytes go back where the new ones began, and a file that
// was shorter than the record is cut back to its old length. True when all of that is done and on disk.
bool PutBack(const FileCalls &calls, const std::string &path, const StoredFile &old) {
    int fd = OpenQuietly(calls, path, O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool done = WriteFully(calls, fd, reinterpret_cast<const unsigned char *>(old.Table.data()), old.Size) == 0;
    if (done && old.Size < kRecordSize)
        done = calls.Truncate(fd, static_cast<off_t>(old.Size)) == 0;
    done = done && calls.Sync(fd) == 0;
    return calls.Close(fd) == 0 && done;
}

// One save: what it writes, and what a failure at any point leaves of the stored table.
class Save {
  public:
    Save(HighscoreRecords &records, const FileCalls &calls, TableSaveCompanion *companion)
        : records_(records), calls_(calls), companion_(companion) {}

    StoredTableAfterFailure Stored() const { return stored_; }

    // The save failed: what was to go with the table goes nowhere, unless the table was written all the same.
    void Failed() {
        if (companion_ != nullptr && !committed_)
            companion_->Abandon();
    }

    void Run(const std::string &path) {
        bool exists = false;
        const std::string target = FindSaveTarget(calls_, path, exists);
        if (!exists) {
            if (int error = MakeFoldersFor(target, calls_))
                RaiseIoError(error == ENOENT ? ENOTDIR : error, kAccessDenied, target);
        }
        SaveLock lock(calls_, target);
        const StoredFile old = ReadStoredFile(calls_, target);
        table_ = TableToSave(records_, old);
        if (companion_ != nullptr)
            companion_->Prepare(old.Table, table_);
        const std::string folder = FolderOf(target);
        TemporaryFile temporary(calls_, target);
        if (!temporary.Made()) {
            // Nothing can be made beside the table (a read-only folder, a file system that is full): an
            // existing table we may write is written in place; without one there is nowhere to go.
            if (!old.Mode)
                RaiseIoError(temporary.CreateError(), kAccessDenied, temporary.Path());
            WriteInPlace(target, old);
            return;
        }
        temporary.Write(Bytes(), old.Mode);
        temporary.ReplaceWith(target);
        Replaced();
        if (calls_.SyncFolder(folder.c_str()) != 0) {
            int error = errno;
            throw GameError(IoErrorText(IoErrorCode(error, kWriteFault)),
                            IoErrorDetail(target, error) + " (making its folder safe on disk)");
        }
    }

  private:
    const unsigned char *Bytes() const { return reinterpret_cast<const unsigned char *>(table_.data()); }

    // The new table stands in the file: the run now holds it as read, with nothing of its own left to add.
    void Replaced() {
        stored_ = StoredTableAfterFailure::NotSafeOnDisk;
        records_.Highscores = table_;
        records_.AsRead = table_;
        records_.ReadSize = static_cast<uint8_t>(kRecordSize);
        records_.RunEntryCount = 0;
        if (companion_ != nullptr && !committed_) {
            committed_ = true;
            companion_->Commit();
        }
    }

    // When no file can be made beside the table (a folder we may not write in, while the table itself is
    // writable), the table is written over itself: opened without emptying it, the whole record written at its
    // start in one go, and only then cut to the record's length. Until the write the old table stands; after
    // it the new one (bytes past the record are never read).
    void WriteInPlace(const std::string &path, const StoredFile &old) {
        int fd = OpenQuietly(calls_, path, O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            RaiseIoError(errno, kAccessDenied, path);
        size_t written = 0;
        if (int error = WriteFully(calls_, fd, Bytes(), kRecordSize, &written)) {
            calls_.Close(fd);
            if (written > 0 && !PutBack(calls_, path, old))
                stored_ = StoredTableAfterFailure::MayBeDamaged;
            RaiseWriteError(error, path);
        }
        Replaced();
        if (calls_.Truncate(fd, static_cast<off_t>(kRecordSize)) != 0 || calls_.Sync(fd) != 0) {
            int error = errno;
            calls_.Close(fd);
            RaiseIoError(error, kWriteFault, path);
        }
        CloseOrRaise(calls_, fd, path);
    }

    HighscoreRecords &records_;
    const FileCalls &calls_;
    TableSaveCompanion *companion_;
    bool committed_ = false;
    HighscoreTable table_{};
    StoredTableAfterFailure stored_ = StoredTableAfterFailure::Unchanged;
};

} // namespace

HighscoreTable ReadTableAsStored(const std::string &path) {
    return ReadStoredFile(SystemFileCalls(), path).Table;
}

void SaveHighscores(HighscoreRecords &records, const std::string &path, const FileCalls &calls,
                    TableSaveCompanion *companion) {
    if (!records.Loaded) {
        if (companion != nullptr)
            companion->Abandon();
        return;
    }
    Save save(records, calls, companion);
    try {
        save.Run(path);
    } catch (const GameError &error) {
        save.Failed();
        throw HighscoreSaveError(error, save.Stored());
    } catch (...) {
        save.Failed();
        throw;
    }
}

void SaveHighscores(HighscoreRecords &records, const std::string &path, const FileCalls &calls) {
    SaveHighscores(records, path, calls, nullptr);
}

void SaveHighscores(HighscoreRecords &records, const std::string &path) {
    SaveHighscores(records, path, SystemFileCalls());
}

} // namespace shoals
