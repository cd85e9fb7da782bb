// Replay files: everything that drives a run, one event a line, so that a run can be played again exactly.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Events.h"
#include "core/Excerpt.h"
#include "core/Game.h"
#include "core/HighscoreTable.h"
#include "core/LineFile.h"
#include "game/StartupSteps.h"

namespace shoals {

inline constexpr std::string_view ReplayMagic = "shoals-replay 1";
// No line the game writes comes near this; a longer one is refused without being read whole.
inline constexpr size_t ReplayLineLimit = 4096;

// The line of an event ("frame space up", "clock", "text Вася", ...), or appended to out without its end.
std::string FormatEvent(const InputEvent& event);
void AppendEvent(std::string& out, const InputEvent& event);
// Reads one event line; returns an error text for a line that is not one.
std::optional<std::string> ParseEvent(std::string_view line, InputEvent& event);

// The line of a start-up step that failed ("startup sound Audio target 'none' not available"), and back.
std::string FormatStartupFault(const StartupFault& fault);
std::optional<std::string> ParseStartupFault(std::string_view line, StartupFault& fault);

// The line of the table a run started with: "highscores" and its 112 bytes as they stand in memory, each as
// two hex digits. Reading takes exactly 224 hex digits (either case) and nothing else.
std::string FormatTableLine(const HighscoreTable& table);
std::optional<std::string> ParseTableLine(std::string_view line, HighscoreTable& table);
// Whether the line is meant as a table line (its first word is "highscores"), well formed or not.
bool IsTableLine(std::string_view line);

// The line of the language a run plays in ("lang en"), and back: a language code as IsLanguageCode takes it.
std::string FormatLanguageLine(std::string_view language);
std::optional<std::string> ParseLanguageLine(std::string_view line, std::string& language);
// Whether the line is meant as a language line (its first word is "lang"), well formed or not.
bool IsLanguageLine(std::string_view line);

// Writes a replay as the run goes, to a file (each line flushed, so that a run that ends abruptly keeps its
// events), to a copy in memory, or to both: the same bytes wherever they go.
class ReplayWriter {
  public:
    ReplayWriter() = default;
    ~ReplayWriter() { Close(); }
    ReplayWriter(ReplayWriter&& other) noexcept;
    ReplayWriter& operator=(ReplayWriter&& other) noexcept;

    // Every line written from now on is appended to copy as well (which must outlive the writer's use). Writing
    // a line allocates nothing while copy has room for it.
    void CopyInto(std::string* copy) { Copy = copy; }
    // The magic line, the seed and, when given, the language of the run right after it, in a file as
    // OpenOutputFile takes it (never a pipe or a device). False when it cannot be written, with Problem() saying
    // why ("PATH: REASON").
    bool Open(const std::string& path, uint32_t seed, std::string_view language = {});
    // The same first lines without a file, for a writer that only keeps its copy.
    void Begin(uint32_t seed, std::string_view language = {});
    const std::string& Problem() const { return OpenProblem; }
    // Right after the seed: the start-up steps that failed, which the replay makes fail again, then the table
    // the run started with, if the record holds one.
    void WriteStartup(const StartupRecord& startup);
    void Write(const InputEvent& event);
    bool IsOpen() const { return File != nullptr; }

  private:
    bool Writes() const { return File != nullptr || Copy != nullptr; }
    void Put(std::string_view line);
    void Close();

    std::FILE* File = nullptr;
    std::string* Copy = nullptr;
    std::string Line; // the event being written
    std::string OpenProblem;
};

class ReplayReader {
  public:
    // Reads the first two lines and the start-up lines; returns an error text when the file is not a replay
    // (the first line must be exactly the magic line: another version is refused, not read as this one), or
    // cannot be read: only a regular file is opened (never waiting for a pipe's writer), and a read that fails
    // is said with the system's words.
    std::optional<std::string> Open(const std::string& path);
    // The same from bytes in memory (which must outlive the reading); name stands for the file in the messages.
    std::optional<std::string> OpenBytes(std::string_view bytes, const std::string& name);
    uint32_t Seed() const { return SeedValue; }
    // The start-up steps that failed when the replay was recorded, and the table it started with (recordings
    // from before the table line carry none).
    const StartupRecord& Startup() const { return Recorded; }
    const std::vector<StartupFault>& StartupFaults() const { return Recorded.Faults; }
    // The language the run was recorded in; empty for a file without one, which plays in the original texts.
    const std::string& Language() const { return RecordedLanguage; }
    // The next event; false at the end of the file. A malformed line ends the replay with Error set.
    bool Next(InputEvent& event);
    const std::string& Error() const { return ErrorText; }
    // The read call the file is read through, which a test may make fail.
    void ReadThrough(ssize_t (*read)(int fd, void* buffer, size_t size)) { File.Read = read; }

  private:
    // The next line without its end. A line over ReplayLineLimit bytes is TooLong, and nothing after its first
    // ReplayLineLimit bytes is read: such a line ends the replay.
    LineFile::Status ReadLine(std::string& line);
    std::string LineTooLong(const std::string& line) const;
    std::string ReadFailure() const;
    // The first lines, once the file or the bytes are open.
    std::optional<std::string> ReadFirstLines(const std::string& path);
    // One line of the start-up block; an error text for a bad one.
    std::optional<std::string> ReadStartupLine(const std::string& line);

    LineFile File;
    uint32_t SeedValue = 0;
    StartupRecord Recorded;
    std::string RecordedLanguage;
    std::optional<std::string> Pending; // the first event line, read while looking for start-up lines
    long LineNumber = 0;
    std::string ErrorText;
};

} // namespace shoals

namespace shoals {
// What a live run consumes: the event as its replay line would bring it back (only the game's keys in a frame).
InputEvent AsRecorded(const InputEvent& event);
} // namespace shoals
