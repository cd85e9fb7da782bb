// The few system calls the high-score file goes through, and the run time's "I/O error N" texts for their
// failures. Tests swap single calls to make one step fail even where permissions cannot (as root).
#pragma once
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace shoals {

// Each call follows its POSIX namesake: -1 (and errno) on failure.
struct FileCalls {
    int (*Open)(const char *path, int flags, mode_t mode);
    ssize_t (*Read)(int fd, void *buffer, size_t size);
    ssize_t (*Write)(int fd, const void *buffer, size_t size);
    int (*Sync)(int fd);
    int (*Close)(int fd);
    int (*Rename)(const char *from, const char *to);
    int (*Unlink)(const char *path);
    // Last, with a default, so that older lists of calls still build.
    int (*Truncate)(int fd, off_t length) = ::ftruncate;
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
