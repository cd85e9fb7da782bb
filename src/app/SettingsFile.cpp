// The settings file: its place by the XDG rules, the reading (inih, fed line by line so that every note names
// its line), and the defaults file written once, whole, never over another.
#include "app/SettingsFile.h"

#include <ini.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileCalls.h"
#include "core/FilePaths.h"
#include "game/Replay.h"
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

void SetToDefault(const SettingKey& key, Settings& settings) {
    // Every key reads back what it writes (a test holds it to that).
    key.Read(key.Write(Settings{}), settings);
}

// One reading of the file. inih counts lines only when built to pass them on, which Debian's build is not, so
// the lines are fed to it one at a time from here, and every callback knows its line.
class Reading {
  public:
    Reading(std::FILE* file, SettingsRead& result) : File(file), Result(result) {}

    // inih's reader: the next line into buffer, or nullptr at the end.
    static char* NextLine(char* buffer, int size, void* self) {
        return static_cast<Reading*>(self)->Next(buffer, size);
    }
    // inih's handler of each "name = value".
    static int OnSetting(void* self, const char* section, const char* name, const char* value) {
        static_cast<Reading*>(self)->Take(section, name, value);
        return 1; // every problem is noted here; inih's own error count stays unused
    }

    // After inih's last call: the last line's check, and a failure to read.
    void Finish() {
        CheckLine();
        if (std::ferror(File))
            Result.Notes.push_back("cannot read the settings " + Result.Path + ": " + std::strerror(errno) +
                                   "; the lines before stand");
    }

  private:
    std::string Place() const { return Result.Path + ":" + std::to_string(LineNumber); }

    char* Next(char* buffer, int size) {
        CheckLine();
        Line.clear();
        int c = std::getc(File);
        if (c == EOF) return nullptr;
        for (; c != EOF && c != '\n'; c = std::getc(File))
            Line.push_back(static_cast<char>(c));
        ++LineNumber;
        Handled = false;
        TooLong = false;
        if (LineNumber == 1 && Line.starts_with("\xEF\xBB\xBF")) Line.erase(0, 3); // a UTF-8 mark
        // Without its leading blanks an indented line is never taken as more of the value before it.
        std::string_view text = Trimmed(Line);
        if (!text.empty() && (text[0] == '#' || text[0] == ';')) text = {}; // a comment of any length
        if (text.size() + 1 > static_cast<size_t>(size)) {
            TooLong = true;
            text = {};
        }
        text.copy(buffer, text.size());
        buffer[text.size()] = '\0';
        return buffer;
    }

    // A line inih called back for was looked at there; any other must be blank, a comment or a heading.
    void CheckLine() {
        if (LineNumber == 0 || Handled) return;
        Handled = true;
        if (TooLong)
            Result.Notes.push_back(Place() + ": a line this long is no setting; ignored");
        else if (!IsBlankCommentOrSection(Line))
            Result.Notes.push_back(Place() + ": expects 'key = value', a [section] or a # comment, got '" +
                                   Excerpt(Trimmed(Line)) + "'; ignored");
    }

    void Take(const char* section, const char* name, const char* value) {
        Handled = true;
        if (section[0] != '\0' && ::strcasecmp(section, "shoals") != 0) {
            Result.Notes.push_back(Place() + ": " + Excerpt(name) + ": in section [" + Excerpt(section) +
                                   "]; settings stand before any section or in [shoals]; ignored");
            return;
        }
        const SettingKey* key = FindSettingKey(name);
        if (key == nullptr) {
            Result.Notes.push_back(Place() + ": unknown key '" + Excerpt(name) + "'; ignored");
            return;
        }
        const size_t index = SettingKeyIndex(*key);
        if (std::optional<std::string> problem = key->Read(value, Result.Values)) {
            SetToDefault(*key, Result.Values);
            Result.Lines[index] = 0;
            Result.Notes.push_back(Place() + ": " + key->Name + ": " + *problem + "; using " +
                                   key->Write(Settings{}));
            return;
        }
        Result.Lines[index] = LineNumber;
    }

    std::FILE* File;
    SettingsRead& Result;
    std::string Line; // the line as it stands in the file
    int LineNumber = 0;
    bool Handled = true;
    bool TooLong = false;
};

// Two steering keys on one physical key: the one set on the later line (a default counts as before the file)
// goes back to its default, until the three are three keys. The defaults are three keys, so this ends.
void SeparateSteeringKeys(SettingsRead& result) {
    const char* names[] = {"key-left", "key-right", "key-throttle"};
    int* keys[] = {&result.Values.Keys.Left, &result.Values.Keys.Right, &result.Values.Keys.Throttle};
    for (bool clash = true; clash;) {
        clash = false;
        for (int a = 0; a < 3 && !clash; ++a)
            for (int b = a + 1; b < 3 && !clash; ++b) {
                if (*keys[a] != *keys[b]) continue;
                clash = true;
                const SettingKey& keyA = *FindSettingKey(names[a]);
                const SettingKey& keyB = *FindSettingKey(names[b]);
                const int lineA = result.Lines[SettingKeyIndex(keyA)];
                const int lineB = result.Lines[SettingKeyIndex(keyB)];
                const SettingKey& later = lineB >= lineA ? keyB : keyA;
                const SettingKey& other = lineB >= lineA ? keyA : keyB;
                result.Notes.push_back(result.PlaceOf(later.Name) + ": " + later.Name + ": " +
                                       later.Write(result.Values) + " is " + other.Name + " too; using " +
                                       later.Write(Settings{}));
                SetToDefault(later, result.Values);
                result.Lines[SettingKeyIndex(later)] = 0;
            }
    }
}

// Opens the file for reading. Nothing and no note when there is none; nothing and a note when it cannot be
// read.
std::FILE* OpenSettings(SettingsRead& result) {
    const std::string& path = result.Path;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            result.Missing = true;
        else
            result.Notes.push_back("cannot read the settings " + path + ": " + std::strerror(errno) +
                                   "; using the defaults");
        return nullptr;
    }
    struct stat info;
    std::FILE* file = nullptr;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        result.Notes.push_back("cannot read the settings " + path + ": not a file; using the defaults");
    else if ((file = ::fdopen(fd, "r")) == nullptr)
        result.Notes.push_back("cannot read the settings " + path + ": " + std::strerror(errno) +
                               "; using the defaults");
    if (file == nullptr) ::close(fd);
    return file;
}

} // namespace

std::optional<std::string> UserConfigHome(const char* xdgConfigHome, const char* home) {
    return XdgBaseFolder(xdgConfigHome, home, ".config");
}

std::string SettingsFileIn(const std::string& configHome) {
    return JoinPath(configHome, "shoals/shoals.ini");
}

std::string SettingsRead::PlaceOf(std::string_view keyName) const {
    const SettingKey* key = FindSettingKey(keyName);
    if (key == nullptr || Lines.size() <= SettingKeyIndex(*key)) return {};
    const int line = Lines[SettingKeyIndex(*key)];
    return line > 0 ? Path + ":" + std::to_string(line) : std::string();
}

SettingsRead ReadSettingsFile(const std::string& path) {
    SettingsRead result;
    result.Path = path;
    result.Lines.assign(SettingKeys().size(), 0);
    std::FILE* file = OpenSettings(result);
    if (file == nullptr) return result;
    Reading reading(file, result);
    if (ini_parse_stream(&Reading::NextLine, &reading, &Reading::OnSetting, &reading) == -2)
        result.Notes.push_back("cannot read the settings " + path +
                               ": out of memory; the lines before stand");
    reading.Finish();
    std::fclose(file);
    SeparateSteeringKeys(result);
    return result;
}

std::optional<std::string> WriteDefaultSettingsFile(const std::string& path, const FileCalls& calls) {
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0) return std::nullopt;
    const std::string failure = "cannot write the settings " + path + ": ";
    if (const int error = MakeFoldersFor(path, calls); error != 0)
        return failure + "cannot make its folder: " + std::strerror(error);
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
