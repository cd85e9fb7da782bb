// Data files through the system's calls: a non-blocking open, so that a pipe cannot hang the start, and a look
// at the file's kind and size before anything is read.
#include "core/DataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shoals {
namespace {

// Opens, reads and checks data files through raw descriptors. OpenDataFile is the gate the other
// functions pass: it examines the descriptor it has opened, not the path, so the file judged is
// the one that is read. A descriptor it returns belongs to the caller, who must close it. Both
// readers collect into a local vector and move it out only on success, so after a failure the
// caller's bytes are as they were.
DataFileResult Failed(DataFileStatus status, int error = 0) { return {status, error}; }

} // namespace

std::string DataFileResult::Problem(const std::string& path) const {
    switch (Status) {
    case DataFileStatus::Ok: return path;
    case DataFileStatus::NotAFile: return path + ": not a regular file";
    case DataFileStatus::TooLarge: return path + ": larger than any file of its kind can be";
    case DataFileStatus::CannotOpen:
    case DataFileStatus::ReadFailed: break;
    }
    // Error must hold the errno of the failed call here, as the text is made from it.
    return path + ": " + std::strerror(Error);
}

int OpenDataFile(const std::string& path, uint64_t largest, DataFileResult& result, bool neverWait) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result = Failed(DataFileStatus::CannotOpen, errno);
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        result = Failed(DataFileStatus::CannotOpen, errno);
    } else if (!S_ISREG(info.st_mode)) {
        result = Failed(DataFileStatus::NotAFile);
    } else if (static_cast<uint64_t>(info.st_size) > largest) {
        // A file of exactly largest bytes is still taken.
        result = Failed(DataFileStatus::TooLarge);
    } else {
        // A regular file never blocks; the readers after this one (stdio, SDL) expect the ordinary mode.
        int flags = ::fcntl(fd, F_GETFL);
        // With neverWait the flag stays set, and the caller must expect EAGAIN from a read.
        if (flags >= 0 && !neverWait) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        result = {};
        return fd;
    }
    ::close(fd);
    return -1;
}

DataFileResult ReadDataFile(const std::string& path, uint64_t largest, std::vector<uint8_t>& bytes) {
    DataFileResult result;
    int fd = OpenDataFile(path, largest, result);
    if (fd < 0) return result;
    struct stat info;
    std::vector<uint8_t> read;
    // The size is only a hint that saves reallocations; if fstat fails, the loop still reads to
    // the end of the file.
    if (::fstat(fd, &info) == 0) read.reserve(static_cast<size_t>(info.st_size));
    uint8_t chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result = Failed(DataFileStatus::ReadFailed, errno);
            break;
        }
        if (got == 0) break;
        // The size was checked at the open, but the file may have grown since, so the total is
        // tested before each chunk is added.
        if (read.size() + static_cast<size_t>(got) > largest) {
            result = Failed(DataFileStatus::TooLarge);
            break;
        }
        read.insert(read.end(), chunk, chunk + got);
    }
    ::close(fd);
    if (result.Ok()) bytes = std::move(read);
    return result;
}

DataFileResult ReadDataFileHead(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, bool& more) {
    DataFileResult result;
    more = false;
    // UINT64_MAX switches the size check off, because only the head is wanted. A read that would
    // wait comes back as ReadFailed with EAGAIN.
    int fd = OpenDataFile(path, UINT64_MAX, result, true);
    if (fd < 0) return result;
    // One byte past the limit tells whether there is more, without reading the rest.
    std::vector<uint8_t> read(limit + 1);
    size_t done = 0;
    while (done < read.size()) {
        ssize_t got = ::read(fd, read.data() + done, read.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result = Failed(DataFileStatus::ReadFailed, errno);
            break;
        }
        // A read may return fewer bytes than asked for, so only 0 marks the end of the file.
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    if (!result.Ok()) return result;
    // With a limit of 4 the buffer holds 5 bytes: a 4-byte file leaves more false, while a 10-byte
    // file fills all 5, sets more and is cut back to 4.
    more = done > limit;
    read.resize(std::min(done, limit));
    bytes = std::move(read);
    return result;
}

DataFileResult CheckDataFile(const std::string& path, uint64_t largest) {
    DataFileResult result;
    int fd = OpenDataFile(path, largest, result);
    if (fd >= 0) ::close(fd);
    return result;
}

} // namespace shoals
