// The few system calls the high-score file goes through, and the run time's "I/O error N" texts for their
// failures. Tests swap single calls to make one step fail even where permissions cannot (as root), or to hold a
// save half-way while another one starts.
#pragma once
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace shoals {

// The real fillings of the later calls below.
int TryLockExclusive(int fd);
void PauseMilliseconds(int milliseconds);
int SyncFolderToDisk(const char *folder);
int RenameWithoutReplacing(const char *from, const char *to);

// Each call follows its POSIX namesake: -1 (and errno) on failure.
struct FileCalls {
    int (*Open)(const char *path, int flags, mode_t mode);
    ssize_t (*Read)(int fd, void *buffer, size_t size);
    ssize_t (*Write)(int fd, const void *buffer, size_t size);
    int (*Sync)(int fd);
    int (*Close)(int fd);
    int (*Rename)(const char *from, const char *to);
    int (*Unlink)(const char *path);
    // From here on with defaults, so that older lists of calls still build.
    int (*Truncate)(int fd, off_t length) = ::ftruncate;
    // An exclusive advisory lock (flock) on the open file, without waiting: -1 and EWOULDBLOCK while another
    // open file holds one. Closing the file lets it go.
    int (*Lock)(int fd) = TryLockExclusive;
    // Waiting between two tries of Lock.
    void (*Pause)(int milliseconds) = PauseMilliseconds;
    int (*MakeFolder)(const char *path, mode_t mode) = ::mkdir;
    // Makes the names in a folder (a new file put there, a folder made there) safe on disk: opens it, fsync,
    // closes it. A file system that cannot sync a folder (EINVAL) has nothing more to do and counts as done.
    int (*SyncFolder)(const char *folder) = SyncFolderToDisk;
    // rename() that never replaces: -1 and EEXIST when the new name is taken. Where the file system has no
    // such rename it links the new name (which refuses a taken one too) and then drops the old.
    int (*RenameNoReplace)(const char *from, const char *to) = RenameWithoutReplacing;
};

// The real calls.
const FileCalls &SystemFileCalls();

// The error numbers of the old run time: 2 file not found, 3 path not found, 4 too many open files,
// 5 access denied, 100 read past the end, 101 short write, 112 disk full. Anything else gets the step's own
// fallback number.
int IoErrorCode(int errorNumber, int fallback);

// "I/O error N", the text the player sees.
std::string IoErrorText(int code);

// Throws GameError with the text for errorNumber; the detail names the file and the system's reason.
[[noreturn]] void RaiseIoError(int errorNumber, int fallback, const std::string &path = {});

// "path: reason" for standard error, the reason being the system's text for errorNumber.
std::string IoErrorDetail(const std::string &path, int errorNumber);

} // namespace shoals
