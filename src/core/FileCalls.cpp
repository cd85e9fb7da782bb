// The real system calls behind the high-score file and the mapping of their failures to I/O error texts.
#include "core/FileCalls.h"

#include "core/GameError.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace shoals {

// Provides the working functions behind the FileCalls table and turns errno values into the texts
// of a GameError. The folder sync and the rename keep the system's convention of -1 with errno
// set, so their failures can be handled like those of the plain calls. RaiseIoError joins the
// mapping functions: the numbered text becomes the message, the path and the system's reason the
// detail.
int TryLockExclusive(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

void PauseMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int SyncFolderToDisk(const char *folder) {
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int result = ::fsync(fd);
    // Saved at once, since close may overwrite errno before it is examined.
    int error = errno;
    ::close(fd);
    if (result != 0 && error == EINVAL)
        return 0;
    errno = error;
    return result;
}

int RenameWithoutReplacing(const char *from, const char *to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    // These three can mean that the kernel or file system lacks this kind of rename, so the link
    // is tried; any other error, such as EEXIST, is final.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return -1;
    if (::link(from, to) != 0)
        return -1;
    ::unlink(from);
    return 0;
}

const FileCalls &SystemFileCalls() {
    // open is variadic and does not fit the three-argument pointer, hence the lambda. The members
    // after Truncate take their defaults.
    static const FileCalls calls{
        [](const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        ::read,
        ::write,
        ::fsync,
        ::close,
        ::rename,
        ::unlink,
        ::ftruncate,
    };
    return calls;
}

// The fallback counts only for errors not listed: ENOSPC gives 112 whatever the step, EIO gives
// the step's own number.
int IoErrorCode(int errorNumber, int fallback) {
    switch (errorNumber) {
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
        return 5;
    case ENOSPC:
    case EDQUOT:
        return 112;
    case ENAMETOOLONG:
        return 206;
    default:
        return fallback;
    }
}

std::string IoErrorText(int code) {
    return "I/O error " + std::to_string(code);
}

std::string IoErrorDetail(const std::string &path, int errorNumber) {
    std::string reason = std::strerror(errorNumber);
    return path.empty() ? reason : path + ": " + reason;
}

void RaiseIoError(int errorNumber, int fallback, const std::string &path) {
    throw GameError(IoErrorText(IoErrorCode(errorNumber, fallback)), IoErrorDetail(path, errorNumber));
}

} // namespace shoals
