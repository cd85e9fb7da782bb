// Lines of a text file through its descriptor, in blocks, each cut off at its reader's limit.
#include "core/LineFile.h"

#include <algorithm>
#include <cerrno>

namespace shoals {

// Hands out lines from either a descriptor or bytes in memory, through one buffer. Open or
// OpenBytes picks the source and resets the state; Next then takes bytes between Start and End and
// calls Fill once they are used up. The object owns its descriptor and closes it on reopening and
// at destruction.
LineFile::~LineFile() {
    if (Fd >= 0) ::close(Fd);
}

DataFileResult LineFile::Open(const std::string& path) {
    if (Fd >= 0) ::close(Fd);
    FromMemory = false;
    Start = End = 0;
    ErrorNumber = 0;
    DataFileResult result;
    // A regular file of any size: what bounds the reading is the limit of a line.
    Fd = OpenDataFile(path, UINT64_MAX, result, true);
    return result;
}

void LineFile::OpenBytes(std::string_view bytes) {
    if (Fd >= 0) ::close(Fd);
    Fd = -1;
    FromMemory = true;
    // Only a view is kept, so the caller's bytes must outlive the reading.
    Memory = bytes;
    Start = End = 0;
    ErrorNumber = 0;
}

bool LineFile::Fill() {
    Start = End = 0;
    if (FromMemory) {
        End = Memory.copy(Buffer.data(), Buffer.size());
        Memory.remove_prefix(End);
        return End > 0;
    }
    if (Fd < 0) return false;
    for (;;) {
        const ssize_t got = Read(Fd, Buffer.data(), Buffer.size());
        // A signal interrupted the read before any data came; it is no failure, so try again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ErrorNumber = errno;
        if (got <= 0) return false;
        End = static_cast<size_t>(got);
        return true;
    }
}

LineFile::Status LineFile::Next(std::string& line, size_t limit) {
    line.clear();
    for (;;) {
        if (Start == End && !Fill()) {
            if (ErrorNumber != 0) return Status::Failed;
            // Text ending in a newline gives no extra empty line, while a last line without one is
            // still returned.
            if (line.empty()) return Status::End;
            if (line.back() == '\r') line.pop_back();
            return Status::Line;
        }
        const char* begin = Buffer.data() + Start;
        const char* stop = Buffer.data() + End;
        const char* newline = std::find(begin, stop, '\n');
        const size_t length = static_cast<size_t>(newline - begin);
        // A line of exactly limit bytes passes. The rest of a longer one stays unread for the next
        // call: with limit 5, "abcdefgh" gives "abcde" as TooLong, then "fgh".
        if (line.size() + length > limit) {
            const size_t kept = limit - line.size();
            line.append(begin, kept);
            Start += kept;
            return Status::TooLong;
        }
        line.append(begin, length);
        Start += length;
        if (newline != stop) {
            ++Start;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return Status::Line;
        }
    }
}

} // namespace shoals
