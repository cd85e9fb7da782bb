// Reading, creating and writing "highscore.dat": one 112-byte record, the table's bytes as they stand.
#include "core/FileCalls.h"
#include "records/Highscore.h"

#include "core/FilePaths.h"
#include "core/GameError.h"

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

// Error numbers for failures that carry no errno of their own, as the old run time numbered them.
constexpr int kReadPastEnd = 100;
constexpr int kShortWrite = 101;
constexpr int kReadFault = 30;
constexpr int kWriteFault = 29;
constexpr int kAccessDenied = 5;

int OpenQuietly(const FileCalls &calls, const std::string &path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = calls.Open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Reads until size bytes are in or the file ends; returns the count, or nothing (errno set) on a failure.
std::optional<size_t> ReadUpTo(const FileCalls &calls, int fd, unsigned char *buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t got = calls.Read(fd, buffer + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

void WriteAll(const FileCalls &calls, int fd, const unsigned char *bytes, size_t size,
              const std::string &path) {
    size_t done = 0;
    while (done < size) {
        ssize_t put = calls.Write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            RaiseIoError(errno, kWriteFault, path);
        if (put == 0)
            throw GameError(IoErrorText(kShortWrite), path + ": nothing more could be written");
        done += static_cast<size_t>(put);
    }
}

void CloseOrRaise(const FileCalls &calls, int fd, const std::string &path) {
    if (calls.Close(fd) != 0)
        RaiseIoError(errno, kAccessDenied, path);
}

// There was no file: leave an empty one, as the game always has, so that the folder shows where scores go.
// A folder that does not exist yet (a player's own, before the first game) is left alone: it is made with the
// table at the first save. Returns false in that case.
bool CreateEmpty(const FileCalls &calls, const std::string &path) {
    int fd = OpenQuietly(calls, path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        return false;
    if (fd < 0)
        RaiseIoError(errno, kAccessDenied, path);
    CloseOrRaise(calls, fd, path);
    return true;
}

// A file we may read but not write (read-only, or on a read-only disk) is read all the same, and never
// replaced by an empty one. Returns -1 only when there is no file at all (nor, perhaps, its folder). Not
// waiting keeps a pipe of that name from hanging the start.
int OpenForLoading(const FileCalls &calls, const std::string &path) {
    int fd = OpenQuietly(calls, path, O_RDWR | O_NONBLOCK);
    if (fd < 0)
        fd = OpenQuietly(calls, path, O_RDONLY | O_NONBLOCK);
    if (fd < 0 && errno != ENOENT && errno != ENOTDIR)
        RaiseIoError(errno, kAccessDenied, path);
    return fd;
}

void RequireRegularFile(const FileCalls &calls, int fd, const std::string &path) {
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        return;
    calls.Close(fd);
    throw GameError(IoErrorText(kAccessDenied), path + ": not a plain file");
}

// A short file still counts as loaded: what it had is in the table, and the exit writes the table in full.
void ReadRecord(HighscoreRecords &records, const FileCalls &calls, int fd, const std::string &path) {
    unsigned char buffer[kRecordSize];
    std::optional<size_t> got = ReadUpTo(calls, fd, buffer, kRecordSize);
    if (!got) {
        int error = errno;
        calls.Close(fd);
        RaiseIoError(error, kReadFault, path);
    }
    std::memcpy(records.Highscores.data(), buffer, *got);
    records.Loaded = true;
    if (*got < kRecordSize) {
        calls.Close(fd);
        throw GameError(IoErrorText(kReadPastEnd),
                        path + ": " + std::to_string(*got) + " bytes, not " + std::to_string(kRecordSize));
    }
    CloseOrRaise(calls, fd, path);
}

// Where the save must land: through a symbolic link to the file it names, and only over a file we may write,
// so that a read-only table stays as it is (the save then fails, as it always did). Gives the old mode too.
struct SaveTarget {
    std::string Path;
    std::optional<mode_t> Mode;
};

SaveTarget FindSaveTarget(const FileCalls &calls, const std::string &path) {
    int fd = OpenQuietly(calls, path, O_WRONLY | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT)
        return {path, std::nullopt};
    if (fd < 0)
        RaiseIoError(errno, kAccessDenied, path);
    struct stat info;
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    CloseOrRaise(calls, fd, path);
    if (!regular)
        throw GameError(IoErrorText(kAccessDenied), path + ": not a plain file");
    char real[PATH_MAX];
    std::string target = ::realpath(path.c_str(), real) ? std::string(real) : path;
    return {target, static_cast<mode_t>(info.st_mode & 07777)};
}

// The new table under a name of its own until it is whole on disk; dropped again if any step fails.
class TemporaryFile {
  public:
    // Made() tells whether the file could be made; CreateError() why not.
    TemporaryFile(const FileCalls &calls, std::string path) : calls_(calls), path_(std::move(path)) {
        calls_.Unlink(path_.c_str());
        fd_ = OpenQuietly(calls_, path_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd_ < 0)
            createError_ = errno == ENOENT ? ENOTDIR : errno;
    }
    bool Made() const { return fd_ >= 0; }
    int CreateError() const { return createError_; }
    const std::string &Path() const { return path_; }
    ~TemporaryFile() {
        if (fd_ >= 0)
            calls_.Close(fd_);
        if (!committed_)
            calls_.Unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    void Write(const unsigned char *bytes, size_t size, std::optional<mode_t> mode) {
        if (mode && ::fchmod(fd_, *mode) != 0)
            RaiseIoError(errno, kAccessDenied, path_);
        WriteAll(calls_, fd_, bytes, size, path_);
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
    int createError_ = 0;
    bool committed_ = false;
};

// The first bytes of the file as they stand, to be put back if the new ones cannot all be written.
struct OldRecord {
    unsigned char Bytes[kRecordSize];
    size_t Size = 0;
};

OldRecord ReadOldRecord(const FileCalls &calls, const std::string &path) {
    OldRecord old;
    int fd = OpenQuietly(calls, path, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        RaiseIoError(errno, kAccessDenied, path);
    std::optional<size_t> got = ReadUpTo(calls, fd, old.Bytes, kRecordSize);
    if (!got) {
        int error = errno;
        calls.Close(fd);
        RaiseIoError(error, kReadFault, path);
    }
    old.Size = *got;
    CloseOrRaise(calls, fd, path);
    return old;
}

// Best effort after a failed write in place: the old bytes go back where the new ones began, and a file that
// was shorter than the record is cut back to its old length.
void PutBack(const FileCalls &calls, const std::string &path, const OldRecord &old) {
    int fd = OpenQuietly(calls, path, O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return;
    size_t done = 0;
    while (done < old.Size) {
        ssize_t put = calls.Write(fd, old.Bytes + done, old.Size - done);
        if (put <= 0 && !(put < 0 && errno == EINTR))
            break;
        done += put > 0 ? static_cast<size_t>(put) : 0;
    }
    if (done == old.Size && old.Size < kRecordSize)
        calls.Truncate(fd, static_cast<off_t>(old.Size));
    calls.Sync(fd);
    calls.Close(fd);
}

// When no file can be made beside the table (a folder we may not write in, while the table itself is
// writable), the table is written over itself: opened without emptying it, the whole record written at its
// start in one go, and only then cut to the record's length. Until the write the old table stands; after it
// the new one (bytes past the record are never read).
void WriteInPlace(const FileCalls &calls, const std::string &path, const unsigned char *bytes) {
    OldRecord old = ReadOldRecord(calls, path);
    int fd = OpenQuietly(calls, path, O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        RaiseIoError(errno, kAccessDenied, path);
    try {
        WriteAll(calls, fd, bytes, kRecordSize, path);
    } catch (const GameError &) {
        calls.Close(fd);
        PutBack(calls, path, old);
        throw;
    }
    if (calls.Truncate(fd, static_cast<off_t>(kRecordSize)) != 0 || calls.Sync(fd) != 0) {
        int error = errno;
        calls.Close(fd);
        RaiseIoError(error, kWriteFault, path);
    }
    CloseOrRaise(calls, fd, path);
}

} // namespace

int MakeFoldersFor(const std::string &path) {
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    return 0;
}

// Read access is all the music needs: an installed game's files are read-only, and asking to write them would
// turn the music off. Only a regular file counts; not waiting keeps a pipe of that name from hanging the start.
bool FileCanOpen(const std::string &fileName, const FileCalls &calls) {
    std::string path = ResolvePath(fileName);
    int fd = OpenQuietly(calls, path, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info;
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    CloseOrRaise(calls, fd, path);
    return regular;
}

void LoadHighscores(HighscoreRecords &records, const std::string &fileName, const FileCalls &calls) {
    std::string path = ResolvePath(fileName);
    int fd = OpenForLoading(calls, path);
    if (fd < 0) {
        CreateEmpty(calls, path);
        records.Loaded = true; // the exit writes the table, whether or not an empty file could be left now
        return;
    }
    RequireRegularFile(calls, fd, path);
    ReadRecord(records, calls, fd, path);
}

void SaveHighscores(const HighscoreRecords &records, const std::string &fileName, const FileCalls &calls) {
    if (!records.Loaded)
        return;
    SaveTarget target = FindSaveTarget(calls, ResolvePath(fileName));
    unsigned char bytes[kRecordSize];
    std::memcpy(bytes, records.Highscores.data(), kRecordSize);
    if (!target.Mode) {
        if (int error = MakeFoldersFor(target.Path))
            RaiseIoError(error == ENOENT ? ENOTDIR : error, kAccessDenied, target.Path);
    }
    TemporaryFile temporary(calls, target.Path + ".tmp");
    if (!temporary.Made()) {
        // Nothing can be made beside the table (a read-only folder, a leftover we may not remove): an
        // existing table we may write is written in place; without one there is nowhere to go.
        if (!target.Mode)
            RaiseIoError(temporary.CreateError(), kAccessDenied, temporary.Path());
        WriteInPlace(calls, target.Path, bytes);
        return;
    }
    temporary.Write(bytes, kRecordSize, target.Mode);
    temporary.ReplaceWith(target.Path);
}

bool FileCanOpen(const std::string &fileName) {
    return FileCanOpen(fileName, SystemFileCalls());
}

void LoadHighscores(HighscoreRecords &records, const std::string &fileName) {
    LoadHighscores(records, fileName, SystemFileCalls());
}

void SaveHighscores(const HighscoreRecords &records, const std::string &fileName) {
    SaveHighscores(records, fileName, SystemFileCalls());
}

} // namespace shoals
