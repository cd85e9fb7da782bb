// The real system calls behind the high-score file and the mapping of their failures to I/O error texts.
#include "core/FileCalls.h"

#include "core/GameError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace shoals {

const FileCalls &SystemFileCalls() {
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
