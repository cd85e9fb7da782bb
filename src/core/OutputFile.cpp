// Opening the run's output files: a look at what stands at the path before anything is opened, then a
// non-blocking open and a second look at what was opened.
#include "core/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shoals {
namespace {

constexpr int WriteFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string Reason(const std::string& path, int error) { return path + ": " + std::strerror(error); }

std::string NotAFile(const std::string& path, const struct stat& info) {
    // A folder is said in the system's words, as writing into one always was.
    return S_ISDIR(info.st_mode) ? Reason(path, EISDIR) : path + ": not a regular file";
}

// Opens what stands at path, or makes a new file there; made says which. emptied: an existing file is cut to
// nothing as it is opened.
int OpenForWriting(const std::string& path, bool emptied, bool& made, std::string& problem) {
    made = false;
    struct stat info;
    int fd;
    if (::stat(path.c_str(), &info) == 0) {
        // Looked at before opening: opening a pipe or a device may wait or do something of its own.
        if (!S_ISREG(info.st_mode)) {
            problem = NotAFile(path, info);
            return -1;
        }
        do {
            fd = ::open(path.c_str(), WriteFlags | (emptied ? O_TRUNC : 0));
        } while (fd < 0 && errno == EINTR);
    } else if (errno != ENOENT) {
        problem = Reason(path, errno);
        return -1;
    } else if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        problem = path + ": a link to a file that does not exist";
        return -1;
    } else {
        do {
            fd = ::open(path.c_str(), WriteFlags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        } while (fd < 0 && errno == EINTR);
        made = fd >= 0;
    }
    if (fd < 0) {
        problem = Reason(path, errno);
        return -1;
    }
    // What was opened may not be what was looked at: something else may have taken the name meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = ::fstat(fd, &info) != 0 ? Reason(path, errno) : NotAFile(path, info);
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace

int OpenOutputFile(const std::string& path, std::string& problem) {
    bool made = false;
    return OpenForWriting(path, true, made, problem);
}

std::optional<std::string> CheckOutputFile(const std::string& path) {
    bool made = false;
    std::string problem;
    const int fd = OpenForWriting(path, false, made, problem);
    if (fd < 0) return problem;
    ::close(fd);
    if (made) ::unlink(path.c_str());
    return std::nullopt;
}

bool SameFile(const std::string& first, const std::string& second) {
    struct stat a, b;
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace shoals
