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
// bytes. Returns the descriptor (blocking, close-on-exec), or -1 with the reason in result.
int OpenDataFile(const std::string& path, uint64_t largest, DataFileResult& result);

// Reads the whole file at path as OpenDataFile takes it, and never more than largest bytes even if it grows
// meanwhile.
DataFileResult ReadDataFile(const std::string& path, uint64_t largest, std::vector<uint8_t>& bytes);

// Whether path is a data file OpenDataFile would take, without keeping it open.
DataFileResult CheckDataFile(const std::string& path, uint64_t largest);

} // namespace shoals
