// The steps both writers of a table share: quiet opens, whole reads and writes, folders, temporary names.
#include "records/FileSteps.h"

#include "core/FileCalls.h"
#include "core/FilePaths.h"
#include "core/GameError.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace shoals {

// Tries again when a signal interrupts the open. On failure errno is left as the last try set it,
// and callers read it.
int OpenQuietly(const FileCalls& calls, const std::string& path, int flags, mode_t mode) {
    int fd;
    do {
        fd = calls.Open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Gathers short reads until size bytes are in or the file ends: asked for 10 bytes of a 6-byte
// file, it returns 6. An empty result means a read failed, with errno telling why.
std::optional<size_t> ReadUpTo(const FileCalls& calls, int fd, unsigned char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t got = calls.Read(fd, buffer + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

FileHead ReadFileHead(const FileCalls& calls, const std::string& path, unsigned char* buffer, size_t size) {
    FileHead head;
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before the check
    // below could turn it away.
    const int fd = OpenQuietly(calls, path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        head.Error = errno;
        // ENOTDIR means that a folder in the path is really a file, so nothing can exist at the
        // path either.
        head.Outcome = errno == ENOENT || errno == ENOTDIR ? FileHead::Status::Missing : FileHead::Status::CannotOpen;
        return head;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        calls.Close(fd);
        head.Outcome = FileHead::Status::NotAFile;
        return head;
    }
    const std::optional<size_t> got = ReadUpTo(calls, fd, buffer, size);
    if (!got) {
        // Taken before Close, which may change errno.
        head.Error = errno;
        calls.Close(fd);
        head.Outcome = FileHead::Status::CannotRead;
        return head;
    }
    head.Outcome = FileHead::Status::Read;
    // A failed close changes only the outcome and error: Size and Mode are still filled in below.
    if (calls.Close(fd) != 0) {
        head.Error = errno;
        head.Outcome = FileHead::Status::CannotClose;
    }
    head.Size = *got;
    head.Mode = static_cast<mode_t>(info.st_mode & 07777);
    return head;
}

// Returns 0, an errno value, or kNothingWritten when a write takes no bytes. The count in written
// is set on failure too.
int WriteFully(const FileCalls& calls, int fd, const unsigned char* bytes, size_t size, size_t* written) {
    size_t done = 0;
    int error = 0;
    while (error == 0 && done < size) {
        ssize_t put = calls.Write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0)
            error = errno;
        else if (put == 0)
            error = kNothingWritten;
        else
            done += static_cast<size_t>(put);
    }
    if (written != nullptr) *written = done;
    return error;
}

void CloseOrRaise(const FileCalls& calls, int fd, const std::string& path) {
    if (calls.Close(fd) != 0) RaiseIoError(errno, kAccessDenied, path);
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int MakeFoldersFor(const std::string& path, const FileCalls& calls) {
    // Starts at 1 to pass over a leading slash, and leaves out what follows the last one: "/a/b/c"
    // makes "/a", then "/a/b". Parents must come first.
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (calls.MakeFolder(folder.c_str(), 0700) == 0) {
            if (calls.SyncFolder(FolderOf(folder).c_str()) != 0) return errno;
        } else if (errno != EEXIST) {
            return errno;
        }
    }
    return 0;
}

int MakeFoldersFor(const std::string& path) {
    return MakeFoldersFor(path, SystemFileCalls());
}

int OpenTemporaryBeside(const FileCalls& calls, const std::string& path, std::string& name) {
    // One count for the whole process, so that two saves in it (two threads) never take the same name either.
    static std::atomic<unsigned> next{0};
    constexpr int kTries = 100;
    // Only a name already taken leads to another try, with the next number. After the last try
    // errno is still EEXIST, so the caller sees a failure like any other.
    for (int attempt = 0; attempt < kTries; ++attempt) {
        name = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(next++);
        // O_EXCL makes the open fail if the name exists, so another writer's file is never opened
        // or cut short.
        int fd = OpenQuietly(calls, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

namespace {

// The writer's process number of a name OpenTemporaryBeside gives beside a file called base: "BASE.tmp-PID-N".
std::optional<long> WriterOfTemporary(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".tmp-";
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    auto digits = [](const std::string& text) {
        // At most nine digits fit a long and a pid_t, so the std::stol below cannot overflow.
        return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return std::nullopt;
    return std::stol(rest.substr(0, dash));
}

// Signal 0 is not delivered, it only asks whether the process exists; EPERM means it does but may
// not be signalled. Zero is ruled out because kill would take it as the caller's process group.
bool ProcessRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

constexpr time_t kLongestWrite = 60; // seconds

} // namespace

int ClearLeftoverTemporaries(const FileCalls& calls, const std::string& path) {
    const std::string folder = FolderOf(path);
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string base = path.substr(path.find_last_of('/') + 1);
    const time_t now = ::time(nullptr);
    int removed = 0;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields no entries, and the count
    // stays 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::optional<long> writer = WriterOfTemporary(name, base);
        struct stat info;
        const std::string file = JoinPath(folder, name);
        // lstat looks at a link itself, so a link with a fitting name is passed over.
        if (!writer || ::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const bool stale = now - info.st_mtime > kLongestWrite;
        // Age counts even if the process number is in use, as the system may have given it to
        // another process. A file 61 seconds old goes; one 10 seconds old stays while its writer
        // runs.
        if ((stale || !ProcessRuns(*writer)) && calls.Unlink(file.c_str()) == 0) ++removed;
    }
    return removed;
}

// The bytes go to a temporary file beside path, which takes the final name only once it is
// written, synced and closed, so a half-written file never appears there. Returns 0 or the errno
// of the first step that failed.
int WriteWholeNoReplace(const FileCalls& calls, const std::string& path, const void* bytes, size_t size,
                        std::optional<mode_t> mode) {
    std::string temporary;
    const int fd = OpenTemporaryBeside(calls, path, temporary);
    if (fd < 0) return errno;
    int error = 0;
    // fchmod sets the mode exactly, whereas the mode given at creation is cut down by the umask.
    if (mode && ::fchmod(fd, *mode) != 0) error = errno;
    if (error == 0) error = WriteFully(calls, fd, static_cast<const unsigned char*>(bytes), size);
    // kNothingWritten is this code's own mark, so callers expecting an errno value get EIO.
    if (error == kNothingWritten) error = EIO;
    if (error == 0 && calls.Sync(fd) != 0) error = errno;
    // Closes even after a failure, but keeps the earlier error.
    if (calls.Close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && calls.RenameNoReplace(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) calls.Unlink(temporary.c_str());
    return error;
}

} // namespace shoals
