// Reading and creating "highscore.dat": one 112-byte record, the table's bytes as they stand.
#include "core/FileCalls.h"
#include "records/Highscore.h"

#include "core/GameError.h"
#include "records/FileSteps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace shoals {
namespace {

constexpr size_t kRecordSize = sizeof(HighscoreTable);

// There was no file: leave an empty one, as the game always has, so that the folder shows where scores go. Never
// emptied if it is there after all: another game may have just saved it. A folder that does not exist yet (a
// player's own, before the first game) is left alone: it is made with the table at the first save.
void CreateEmpty(const FileCalls &calls, const std::string &path) {
    int fd = OpenQuietly(calls, path, O_WRONLY | O_CREAT, 0666);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        return;
    if (fd < 0)
        RaiseIoError(errno, kAccessDenied, path);
    CloseOrRaise(calls, fd, path);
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
    std::memcpy(records.AsRead.data(), buffer, *got);
    records.ReadSize = static_cast<uint8_t>(*got);
    records.Loaded = true;
    if (*got < kRecordSize) {
        calls.Close(fd);
        throw GameError(IoErrorText(kReadPastEnd),
                        path + ": " + std::to_string(*got) + " bytes, not " + std::to_string(kRecordSize));
    }
    CloseOrRaise(calls, fd, path);
}

} // namespace

// Read access is all the music needs: an installed game's files are read-only, and asking to write them would
// turn the music off. Only a regular file counts; not waiting keeps a pipe of that name from hanging the start.
bool FileCanOpen(const std::string &path, const FileCalls &calls) {
    int fd = OpenQuietly(calls, path, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info;
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    CloseOrRaise(calls, fd, path);
    return regular;
}

void LoadHighscores(HighscoreRecords &records, const std::string &path, const FileCalls &calls) {
    records.ReadSize = 0;
    records.RunEntryCount = 0;
    int fd = OpenForLoading(calls, path);
    if (fd < 0) {
        CreateEmpty(calls, path);
        records.Loaded = true; // the exit writes the table, whether or not an empty file could be left now
        return;
    }
    RequireRegularFile(calls, fd, path);
    ReadRecord(records, calls, fd, path);
}

bool FileCanOpen(const std::string &path) {
    return FileCanOpen(path, SystemFileCalls());
}

void LoadHighscores(HighscoreRecords &records, const std::string &path) {
    LoadHighscores(records, path, SystemFileCalls());
}

} // namespace shoals
