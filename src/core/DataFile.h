// Opening and reading the game's data files (pictures, waves, tracks): regular files only, never larger than
// the largest file of their kind can be.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace shoals {

enum class DataFileStatus { Ok, CannotOpen, NotAFile, TooLarge, ReadFailed };

// What became of an open or a read, and why it failed.
struct DataFileResult {
    DataFileStatus Status = DataFileStatus::Ok;
    int Error = 0; // the system's errno, for CannotOpen and ReadFailed

    bool Ok() const { return Status == DataFileStatus::Ok; }
    // "path: not a regular file", "path: No such file or directory", ...: the detail for standard error.
    std::string Problem(const std::string& path) const;
};

// Opens path for reading. Only a regular file is taken (a link to one is fine): a pipe, a device or a folder
// is refused at once, without waiting for a writer or reading a byte, and so is a file of more than largest
// bytes. Returns the descriptor (close-on-exec), or -1 with the reason in result. The descriptor blocks as an
// ordinary one unless neverWait: then a read that would wait (a file of /proc that waits for the kernel)
// fails with EAGAIN instead.
int OpenDataFile(const std::string& path, uint64_t largest, DataFileResult& result, bool neverWait = false);

// Reads the whole file at path as OpenDataFile takes it, and never more than largest bytes even if it grows
// meanwhile.
DataFileResult ReadDataFile(const std::string& path, uint64_t largest, std::vector<uint8_t>& bytes);

// Reads at most limit bytes from the start of a file OpenDataFile takes, whatever its size; more says whether
// the file held more than that.
DataFileResult ReadDataFileHead(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, bool& more);

// Whether path is a data file OpenDataFile would take, without keeping it open.
DataFileResult CheckDataFile(const std::string& path, uint64_t largest);

} // namespace shoals
