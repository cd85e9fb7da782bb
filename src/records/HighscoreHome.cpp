// The player's data folder by the XDG rules, and the one-time copy of an old table into it.
#include "records/HighscoreHome.h"

#include "core/FileCalls.h"
#include "core/FilePaths.h"
#include "core/HighscoreTable.h"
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

// The old table's bytes as the game reads a table (a longer file's first 112), or nothing when there is no regular
// file there (error set on a real failure).
std::optional<std::vector<char>> ReadOldTable(const std::string& path, const FileCalls& calls, int& error) {
    unsigned char table[sizeof(HighscoreTable)];
    const FileHead head = ReadFileHead(calls, path, table, sizeof table);
    error = head.Outcome == FileHead::Status::CannotOpen || head.Outcome == FileHead::Status::CannotRead
                ? head.Error
                : 0;
    if (head.Outcome != FileHead::Status::Read && head.Outcome != FileHead::Status::CannotClose) return std::nullopt;
    return std::vector<char>(table, table + head.Size);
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
    std::optional<std::vector<char>> bytes = ReadOldTable(oldTable, calls, error);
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
