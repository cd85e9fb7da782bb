// The player's settings file: where it lives (the XDG config folder), reading it with inih, and writing it
// once with every setting at its default.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Choices.h"

namespace shoals {

struct FileCalls;

// The player's config folder by the XDG rules: XDG_CONFIG_HOME when it is set and absolute (a relative one is
// ignored), otherwise HOME/.config when HOME is absolute, otherwise nothing. Either may be null (unset).
std::optional<std::string> UserConfigHome(const char* xdgConfigHome, const char* home);

// The settings file in a config folder of that kind: CONFIG_HOME/shoals/shoals.ini.
std::string SettingsFileIn(const std::string& configHome);

struct SettingsRead {
    Settings Values; // the file's settings; the default of each the file does not set well
    std::vector<std::string>
        Notes;            // one line each for standard error (after "shoals: "): bad lines, failures
    bool Missing = false; // no file at the path: the first start (nothing said about it)
    std::string Path;
    std::vector<int> Lines; // the line each key's value came from (as SettingKeys()), 0 for its default

    // "PATH:LINE" of the line that set the key, or "" when it has its default.
    std::string PlaceOf(std::string_view keyName) const;
};

// The most of a settings file that is read: a hundred times what a file of every setting with its comment takes.
inline constexpr size_t SettingsFileLimit = 64 * 1024;

// Reads the settings file. Settings may stand before any section or in a section [shoals]; a key in any other
// section, an unknown key, a bad value (a NUL byte in its line among them), a line that is no setting (or longer
// than the parser takes, said with the limit and the key it seems to set) and two steering keys on one key are
// each named in a note with the file and the line, the setting keeps its default, and the rest of the file
// applies. A later line of a key wins over an earlier one. The notes are a screenful at most: the first ten, then
// one saying how many more there were. Only the first SettingsFileLimit bytes are read (up to their last whole
// line), the rest ignored with a note. A file that cannot be read (a link to nothing among them) gives one note and
// the defaults.
SettingsRead ReadSettingsFile(const std::string& path);
// The reading of the file's text as ReadSettingsFile does it (the fuzz target's way in); more: the file went on
// past the text.
SettingsRead ReadSettingsText(std::string_view text, bool more, const std::string& path);

// Writes DefaultSettingsText() to path when nothing is there, making its folders (mode 0700) if need be. The
// file (mode 0644) is written whole under a name of its own and then takes the path, unless a file has
// appeared there meanwhile, which is never replaced. Returns the one-line failure; nothing is left behind
// then. What an earlier game killed during this write left under such a name is removed first
// (ClearLeftoverTemporaries).
std::optional<std::string> WriteDefaultSettingsFile(const std::string& path);
std::optional<std::string> WriteDefaultSettingsFile(const std::string& path, const FileCalls& calls);

// What kind of run the program makes, as the command line says.
struct RunKind {
    bool Replay = false;   // --replay
    bool Headless = false; // --headless
    bool Bench = false;    // --bench
};

// A live run reads the file and writes the defaults file at the first start. A replay in a window reads it
// (the display, the volumes, the language; its keys come from the replay) and writes none. Headless runs and
// the benchmark neither read nor write it, so that their results never depend on a player's settings.
bool RunReadsSettingsFile(const RunKind& run);
bool RunWritesSettingsFile(const RunKind& run);

// The start-up step: the settings of a run of this kind from the player's file (the defaults for a run that
// reads none, and without a config folder), the defaults file written at a live run's first start. Every
// problem is one note, for standard error.
SettingsRead LoadPlayerSettings(const char* xdgConfigHome, const char* home, const RunKind& run);

} // namespace shoals
