// The player's settings: each with its default, the one table of keys that reads, writes and documents them,
// and how the command line's options win over them.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/RunConfig.h"
#include "platform/KeyMap.h"

namespace shoals {

// One key of the settings file.
struct SettingKey {
    const char* Name;    // as written in the file: "music-volume"
    const char* Values;  // the values it takes, for the comment and the documentation: "0 (silent) to 100 (full)"
    const char* Meaning; // what it sets, for the comment and the documentation: "The music's volume"
    // Takes the value into settings; returns what the value should have been ("expects yes or no") when it is
    // not one, leaving settings as they were.
    std::optional<std::string> (*Read)(std::string_view value, Settings& settings);
    // The value as the file writes it.
    std::string (*Write)(const Settings& settings);
};

// Every key, in the order the defaults file lists them.
std::span<const SettingKey> SettingKeys();
// The key of this name (any case), or nullptr.
const SettingKey* FindSettingKey(std::string_view name);
// The key's index in SettingKeys().
size_t SettingKeyIndex(const SettingKey& key);

// The text of the defaults file: a heading, then for each key a comment line and "key = default".
std::string DefaultSettingsText();

// Each key with its default, values and meaning, two lines a key, as --help lists them.
std::string SettingsKeysHelp();

// What the command line gave explicitly. Each is a presence flag: none of them can take a file's setting back
// to its default, except that --windowed and --desktop-fullscreen choose the display either way.
struct CommandLineChoices {
    bool Windowed = false;                  // --windowed
    bool DesktopFullscreen = false;         // --desktop-fullscreen
    bool Smooth = false;                    // --smooth
    bool Sharp = false;                     // --sharp
    bool NoVsync = false;                   // --no-vsync
    bool Widescreen = false;                // --widescreen
    std::optional<std::string> Language;    // --lang LANG
};

// The settings a run uses: the file's, with every option the command line gave winning over it. A sharp
// picture is drawn only at desktop full screen: the file's "sharp = yes" with another display the file chose
// is dropped with a note added to notes, naming sharpPlace ("PATH:LINE", where the file says it); with a
// display the command line chose it is dropped without one.
Settings EffectiveSettings(const Settings& file, const CommandLineChoices& given,
                           std::vector<std::string>& notes, const std::string& sharpPlace = {});


} // namespace shoals
