// The settings file: its place by the XDG rules, the reading (inih, fed line by line so that every note names
// its line), and the defaults file written once, whole, never over another.
#include "app/SettingsFile.h"

#include <ini.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DataFile.h"
#include "core/Excerpt.h"
#include "core/FileCalls.h"
#include "core/FilePaths.h"
#include "records/FileSteps.h"

namespace shoals {
namespace {

constexpr std::string_view Blanks = " \t\r\v\f";

std::string_view Trimmed(std::string_view text) {
    const size_t start = text.find_first_not_of(Blanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(Blanks) - start + 1);
}

// What inih takes without calling back for it: a blank line, a comment, a section's heading.
bool IsBlankCommentOrSection(std::string_view line) {
    line = Trimmed(line);
    return line.empty() || line[0] == ';' || line[0] == '#' ||
           (line[0] == '[' && line.find(']') != std::string_view::npos);
}

// A setting read into the player's settings alone.
std::optional<std::string> ReadInto(const Choice& key, std::string_view value, Settings& settings) {
    RunConfig config;
    config.Chosen = settings;
    const std::optional<std::string> problem = key.Read(value, config);
    if (!problem) settings = config.Chosen;
    return problem;
}

// A setting as the file writes it.
std::string WriteOf(const Choice& key, const Settings& settings) {
    RunConfig config;
    config.Chosen = settings;
    return key.Write(config);
}

void SetToDefault(const Choice& key, Settings& settings) {
    // Every key reads back what it writes (a test holds it to that).
    ReadInto(key, WriteOf(key, Settings{}), settings);
}

// One reading of the file's text. inih counts lines only when built to pass them on, which Debian's build is
// not, so the lines are fed to it one at a time from here, and every callback knows its line.
class Reading {
  public:
    Reading(std::string_view text, SettingsRead& result) : Text(text), Result(result) {}

    // inih's reader: the next line into buffer, or nullptr at the end.
    static char* NextLine(char* buffer, int size, void* self) {
        return static_cast<Reading*>(self)->Next(buffer, size);
    }
    // inih's handler of each "name = value".
    static int OnSetting(void* self, const char* section, const char* name, const char* value) {
        static_cast<Reading*>(self)->Take(section, name, value);
        return 1; // every problem is noted here; inih's own error count stays unused
    }

    // After inih's last call: the last line's check.
    void Finish() { CheckLine(); }

    // Keeps the first ShownNotes notes and counts the rest, so that a file of any number of bad lines says a
    // screenful.
    void Note(std::string note) {
        if (Result.Notes.size() < ShownNotes)
            Result.Notes.push_back(std::move(note));
        else
            ++Unshown;
    }
    size_t NotesUnshown() const { return Unshown; }
    int LinesRead() const { return LineNumber; }

  private:
    std::string Place() const { return Result.Path + ":" + std::to_string(LineNumber); }

    char* Next(char* buffer, int size) {
        CheckLine();
        if (Text.empty()) return nullptr;
        const size_t end = std::min(Text.find('\n'), Text.size());
        Line.assign(Text.substr(0, end));
        Text.remove_prefix(std::min(end + 1, Text.size()));
        ++LineNumber;
        Handled = false;
        TooLong = false;
        LineLimit = static_cast<size_t>(size) - 1;
        if (LineNumber == 1 && Line.starts_with("\xEF\xBB\xBF")) Line.erase(0, 3); // a UTF-8 mark
        // Without its leading blanks an indented line is never taken as more of the value before it.
        std::string_view text = Trimmed(Line);
        if (!text.empty() && (text[0] == '#' || text[0] == ';')) text = {}; // a comment of any length
        if (text.size() > LineLimit) {
            TooLong = true;
            text = {};
        }
        HasNul = text.find('\0') != std::string_view::npos;
        text.copy(buffer, text.size());
        // inih reads a C string: a NUL would end the line there and cut a value short unseen, so each is handed
        // on as another byte and the line's setting is refused in Take.
        std::replace(buffer, buffer + text.size(), '\0', '\x01');
        buffer[text.size()] = '\0';
        return buffer;
    }

    // The key a line names, as far as it can be told: what stands before its '=' or ':'.
    std::string KeyOfLine() const {
        const std::string_view text = Trimmed(Line);
        const size_t separator = text.find_first_of("=:");
        return separator == std::string_view::npos ? std::string() : std::string(Trimmed(text.substr(0, separator)));
    }

    // A line inih called back for was looked at there; any other must be blank, a comment or a heading.
    void CheckLine() {
        if (LineNumber == 0 || Handled) return;
        Handled = true;
        if (TooLong) {
            const std::string key = KeyOfLine();
            Note(Place() + ": " + (key.empty() ? "" : Excerpt(key) + ": ") + "a line longer than " +
                 std::to_string(LineLimit) + " bytes is no setting; ignored");
        } else if (!IsBlankCommentOrSection(Line)) {
            Note(Place() + ": expects 'key = value', a [section] or a # comment, got '" + Excerpt(Trimmed(Line)) +
                 "'; ignored");
        }
    }

    void Take(const char* section, const char* name, const char* value) {
        Handled = true;
        if (section[0] != '\0' && ::strcasecmp(section, "shoals") != 0) {
            Note(Place() + ": " + Excerpt(name) + ": in section [" + Excerpt(section) +
                 "]; settings stand before any section or in [shoals]; ignored");
            return;
        }
        const Choice* key = FindSettingKey(name);
        if (key == nullptr) {
            Note(Place() + ": unknown key '" + Excerpt(name) + "'; ignored");
            return;
        }
        const size_t index = SettingKeyIndex(*key);
        const std::optional<std::string> problem =
            HasNul ? std::optional<std::string>("a NUL byte in the line") : ReadInto(*key, value, Result.Values);
        if (problem) {
            SetToDefault(*key, Result.Values);
            Result.Lines[index] = 0;
            Note(Place() + ": " + key->Key + ": " + *problem + "; using " + WriteOf(*key, Settings{}));
            return;
        }
        Result.Lines[index] = LineNumber;
    }

    static constexpr size_t ShownNotes = 10;

    std::string_view Text; // what is still to be read
    SettingsRead& Result;
    std::string Line; // the line as it stands in the file
    int LineNumber = 0;
    size_t LineLimit = 0; // the longest line inih takes, as the buffer it hands over says
    bool Handled = true;
    bool TooLong = false;
    bool HasNul = false;
    size_t Unshown = 0;
};

// Two steering keys on one physical key: the one set on the later line (a default counts as before the file)
// goes back to its default, until the three are three keys. The defaults are three keys, so this ends.
void SeparateSteeringKeys(SettingsRead& result, Reading& reading) {
    const char* names[] = {"key-left", "key-right", "key-throttle"};
    int* keys[] = {&result.Values.Keys.Left, &result.Values.Keys.Right, &result.Values.Keys.Throttle};
    for (bool clash = true; clash;) {
        clash = false;
        for (int a = 0; a < 3 && !clash; ++a)
            for (int b = a + 1; b < 3 && !clash; ++b) {
                if (*keys[a] != *keys[b]) continue;
                clash = true;
                const Choice& keyA = *FindSettingKey(names[a]);
                const Choice& keyB = *FindSettingKey(names[b]);
                const int lineA = result.Lines[SettingKeyIndex(keyA)];
                const int lineB = result.Lines[SettingKeyIndex(keyB)];
                const Choice& later = lineB >= lineA ? keyB : keyA;
                const Choice& other = lineB >= lineA ? keyA : keyB;
                reading.Note(result.PlaceOf(later.Key) + ": " + later.Key + ": " + WriteOf(later, result.Values) +
                             " is " + other.Key + " too; using " + WriteOf(later, Settings{}));
                SetToDefault(later, result.Values);
                result.Lines[SettingKeyIndex(later)] = 0;
            }
    }
}

// The file's first SettingsFileLimit bytes. Nothing and no note when there is none; nothing and one note when it
// cannot be read (a link to nothing among the reasons: said, and never written through).
std::optional<std::string> ReadSettingsBytes(SettingsRead& result, bool& more) {
    const std::string& path = result.Path;
    std::vector<uint8_t> bytes;
    const DataFileResult read = ReadDataFileHead(path, SettingsFileLimit, bytes, more);
    if (read.Ok()) return std::string(bytes.begin(), bytes.end());
    const std::string failure = "cannot read the settings " + path + ": ";
    struct stat info;
    if (read.Status == DataFileStatus::NotAFile) {
        result.Notes.push_back(failure + "not a file; using the defaults");
    } else if (read.Status != DataFileStatus::CannotOpen || (read.Error != ENOENT && read.Error != ENOTDIR)) {
        result.Notes.push_back(failure + std::strerror(read.Error) + "; using the defaults");
    } else if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        result.Notes.push_back(failure + "a link to a file that does not exist; using the defaults");
    } else {
        result.Missing = true;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> UserConfigHome(const char* xdgConfigHome, const char* home) {
    return XdgBaseFolder(xdgConfigHome, home, ".config");
}

std::string SettingsFileIn(const std::string& configHome) {
    return JoinPath(configHome, "shoals/shoals.ini");
}

std::string SettingsRead::PlaceOf(std::string_view keyName) const {
    const Choice* key = FindSettingKey(keyName);
    if (key == nullptr || Lines.size() <= SettingKeyIndex(*key)) return {};
    const int line = Lines[SettingKeyIndex(*key)];
    return line > 0 ? Path + ":" + std::to_string(line) : std::string();
}

SettingsRead ReadSettingsText(std::string_view text, bool more, const std::string& path) {
    SettingsRead result;
    result.Path = path;
    result.Lines.assign(SettingKeys().size(), 0);
    // Past the limit the text is cut after its last whole line: half a line could read as another value.
    if (more) {
        const size_t lastEnd = text.rfind('\n');
        text = text.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
    }
    Reading reading(text, result);
    if (ini_parse_stream(&Reading::NextLine, &reading, &Reading::OnSetting, &reading) == -2)
        reading.Note("cannot read the settings " + path + ": out of memory; the lines before stand");
    reading.Finish();
    SeparateSteeringKeys(result, reading);
    if (const size_t unshown = reading.NotesUnshown(); unshown > 0)
        result.Notes.push_back("and " + std::to_string(unshown) + " more problem" + (unshown == 1 ? "" : "s") +
                               " in " + path);
    if (more)
        result.Notes.insert(result.Notes.begin(), path + ": larger than " + std::to_string(SettingsFileLimit / 1024) +
                                                      " KiB, far more than a settings file needs; only its first " +
                                                      std::to_string(reading.LinesRead()) + " lines are read");
    return result;
}

SettingsRead ReadSettingsFile(const std::string& path) {
    SettingsRead result;
    result.Path = path;
    result.Lines.assign(SettingKeys().size(), 0);
    bool more = false;
    const std::optional<std::string> text = ReadSettingsBytes(result, more);
    if (!text) return result;
    return ReadSettingsText(*text, more, path);
}

std::optional<std::string> WriteDefaultSettingsFile(const std::string& path, const FileCalls& calls) {
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0) return std::nullopt;
    const std::string failure = "cannot write the settings " + path + ": ";
    if (const int error = MakeFoldersFor(path, calls); error != 0)
        return failure + "cannot make its folder: " + std::strerror(error);
    // A game killed half-way through this write before left its file under a name of its own: gone now.
    ClearLeftoverTemporaries(calls, path);
    const std::string text = DefaultSettingsText();
    const int error = WriteWholeNoReplace(calls, path, text.data(), text.size(), 0644);
    if (error == EEXIST) return std::nullopt; // another game wrote it first
    if (error != 0) return failure + std::strerror(error);
    calls.SyncFolder(FolderOf(path).c_str()); // a file lost to a power cut is written again at the next start
    return std::nullopt;
}

std::optional<std::string> WriteDefaultSettingsFile(const std::string& path) {
    return WriteDefaultSettingsFile(path, SystemFileCalls());
}

bool RunReadsSettingsFile(const RunKind& run) {
    return !run.Headless && !run.Bench;
}

bool RunWritesSettingsFile(const RunKind& run) {
    return !run.Replay && !run.Headless && !run.Bench;
}

SettingsRead LoadPlayerSettings(const char* xdgConfigHome, const char* home, const RunKind& run) {
    SettingsRead result;
    result.Lines.assign(SettingKeys().size(), 0);
    if (!RunReadsSettingsFile(run)) return result;
    const std::optional<std::string> configHome = UserConfigHome(xdgConfigHome, home);
    if (!configHome) {
        result.Notes.push_back("no home folder: no settings file, every setting at its default");
        return result;
    }
    result = ReadSettingsFile(SettingsFileIn(*configHome));
    if (result.Missing && RunWritesSettingsFile(run))
        if (std::optional<std::string> failure = WriteDefaultSettingsFile(result.Path))
            result.Notes.push_back(*failure);
    return result;
}

} // namespace shoals
