// The steps the writers of files share (the table's save, the one-time copy of an old table, the settings file): opening, reading
// and writing through the replaceable file calls, making folders, a new file of one's own beside a table, and
// making a folder's names safe on disk.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

namespace shoals {

struct FileCalls;

// Error numbers for failures that carry no errno of their own, as the old run time numbered them, and the
// numbers a step falls back on when the system's error has none.
constexpr int kReadPastEnd = 100;
constexpr int kShortWrite = 101;
constexpr int kReadFault = 30;
constexpr int kWriteFault = 29;
constexpr int kAccessDenied = 5;
constexpr int kSharingViolation = 32; // the file is in use by another program

// close(), raising the I/O error of a failure (GameError).
void CloseOrRaise(const FileCalls& calls, int fd, const std::string& path);

// open() again after an interruption; O_CLOEXEC always.
int OpenQuietly(const FileCalls& calls, const std::string& path, int flags, mode_t mode = 0);

// Reads until size bytes are in or the file ends; returns the count, or nothing (errno set) on a failure.
std::optional<size_t> ReadUpTo(const FileCalls& calls, int fd, unsigned char* buffer, size_t size);

// What a file's first bytes came to.
struct FileHead {
    enum class Status { Read, Missing, NotAFile, CannotOpen, CannotRead, CannotClose };
    Status Outcome = Status::Missing;
    size_t Size = 0; // the bytes read
    mode_t Mode = 0; // the file's permissions, where it was read
    int Error = 0;   // the system's errno, for CannotOpen, CannotRead and CannotClose (the bytes read all the same)
};

// The first size bytes of the regular file at path (all of a shorter one), read without waiting for a writer: a
// folder, a pipe or a device is no file, and a missing one (or a missing folder on its way) is no failure. The one
// reader of the table's file: at a save, under its lock, and for the copy of a table an older version kept.
FileHead ReadFileHead(const FileCalls& calls, const std::string& path, unsigned char* buffer, size_t size);

// Writes every byte. Returns 0, the errno of a failed write, or kNothingWritten when a write moved nothing;
// written (if given) says how many bytes went in all the same.
constexpr int kNothingWritten = -1;
int WriteFully(const FileCalls& calls, int fd, const unsigned char* bytes, size_t size,
               size_t* written = nullptr);

// The folder a path lies in: "." for a bare name, "/" for one at the root.
std::string FolderOf(const std::string& path);

// Makes the folders on the way to the file at path that do not exist yet, private to the player (mode 0700),
// as the XDG rules ask, and syncs the folder each was made in, so that a power cut cannot take a folder away
// from a table saved into it. An existing one is left as it is. Returns 0, or the errno of the first step
// that failed.
int MakeFoldersFor(const std::string& path, const FileCalls& calls);
int MakeFoldersFor(const std::string& path);

// Creates a new file beside path for writing, under a name no other writer uses ("PATH.tmp-PID-N", made with
// O_EXCL, a name that is taken skipped). Returns the descriptor and sets name, or -1 with errno.
int OpenTemporaryBeside(const FileCalls& calls, const std::string& path, std::string& name);

// Removes the files earlier writers left beside path under the names OpenTemporaryBeside gives ("PATH.tmp-PID-N")
// when they can be no one's write in progress: no process of that number runs, or the file has not changed for
// a minute (a write takes far less, and the number may belong to another program by now). Another name, or a
// file of a writer that may still be at work, is left alone. Returns how many were removed.
int ClearLeftoverTemporaries(const FileCalls& calls, const std::string& path);

// Writes the bytes whole and synced under a name of their own beside path, then gives them path unless a file has
// appeared there meanwhile (another game wrote it at the same moment): never over another file. mode, where
// given, is the new file's whatever the umask. Returns 0 or the errno (EEXIST: a file appeared; the new one is
// gone then, as after every failure).
int WriteWholeNoReplace(const FileCalls& calls, const std::string& path, const void* bytes, size_t size,
                        std::optional<mode_t> mode = std::nullopt);

} // namespace shoals
