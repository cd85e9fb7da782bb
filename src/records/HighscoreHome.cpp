// The player's data folder by the XDG rules, and the one-time copy of an old table into it.
#include "records/HighscoreHome.h"

#include "core/FileCalls.h"
#include "core/FilePaths.h"
#include "records/FileSteps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace shoals {
namespace {

TableCopyResult Failure(const std::string& what, const std::string& path, int error) {
    return {TableCopy::Failed, what + " " + path + ": " + std::strerror(error)};
}

// The old table's bytes, or nothing when there is no regular file there (errno set on a real failure).
std::optional<std::vector<char>> ReadOldTable(const std::string& path, int& error) {
    error = 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) error = errno;
        return std::nullopt;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<char> bytes;
    char chunk[4096];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

} // namespace

std::optional<std::string> UserDataHome(const char* xdgDataHome, const char* home) {
    return XdgBaseFolder(xdgDataHome, home, ".local/share");
}

std::string UserHighscoreFile(const std::string& dataHome) {
    return JoinPath(dataHome, "shoals/highscore.dat");
}

TableCopyResult CopyOldTable(const std::string& oldTable, const std::string& userTable, const FileCalls& calls) {
    struct stat info;
    if (::lstat(userTable.c_str(), &info) == 0) return {TableCopy::UserTableThere, {}};
    int error = 0;
    std::optional<std::vector<char>> bytes = ReadOldTable(oldTable, error);
    if (error != 0) return Failure("cannot read", oldTable, error);
    // An empty file is what a first start left that never reached its exit: it holds no scores.
    if (!bytes || bytes->empty()) return {TableCopy::NothingToCopy, {}};
    if ((error = MakeFoldersFor(userTable, calls)) != 0)
        return Failure("cannot make the folder of", userTable, error);
    error = WriteWholeNoReplace(calls, userTable, bytes->data(), bytes->size());
    if (error == EEXIST) return {TableCopy::UserTableThere, {}};
    if (error != 0) return Failure("cannot write", userTable, error);
    const std::string folder = FolderOf(userTable);
    if (calls.SyncFolder(folder.c_str()) != 0)
        return {TableCopy::Copied, "the copy may not be safe on disk yet: cannot sync " + folder + ": " +
                                       std::strerror(errno)};
    return {TableCopy::Copied, {}};
}

TableCopyResult CopyOldTable(const std::string& oldTable, const std::string& userTable) {
    return CopyOldTable(oldTable, userTable, SystemFileCalls());
}

} // namespace shoals
