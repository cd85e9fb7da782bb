// A text file named from outside (a replay) read line by line: opened as the data files are, read in blocks, and
// never more of a line than the reader wants, so that no file can make it wait or read on without end. Bytes
// already in memory (a file read and checked whole) are read the same way.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>

#include "core/DataFile.h"

namespace shoals {

class LineFile {
  public:
    enum class Status { Line, End, TooLong, Failed };

    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Opens path as OpenDataFile does (a regular file only, refused at once otherwise), never waiting on a read.
    DataFileResult Open(const std::string& path);
    // Reads the bytes given instead of a file (they must outlive the reading).
    void OpenBytes(std::string_view bytes);
    bool IsOpen() const { return Fd >= 0 || FromMemory; }

    // The next line into line, without its end ("\n", and a "\r" before it); a last line without "\n" counts.
    // End: nothing more. TooLong: more than limit bytes came before the line's end; line holds the first limit
    // of them and the rest of the file is left unread. Failed: a read failed (Error() says why).
    Status Next(std::string& line, size_t limit);
    int Error() const { return ErrorNumber; }

    // The read call, which a test may make fail.
    ssize_t (*Read)(int fd, void* buffer, size_t size) = ::read;

  private:
    // Reads the next block; false at the end of the file or on a failure.
    bool Fill();

    int Fd = -1;
    bool FromMemory = false;
    std::string_view Memory; // what is left of the bytes given
    std::array<char, 8192> Buffer{};
    size_t Start = 0, End = 0;
    int ErrorNumber = 0;
};

} // namespace shoals
