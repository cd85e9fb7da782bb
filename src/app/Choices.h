// The one table of the run's choices: each declared once with its settings-file key, its command-line options, its
// default, the values it takes and what it sets, and how it is read into the run's configuration. The settings file,
// the command line, --help, the defaults file and the documentation's checks all come from it.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/RunConfig.h"

namespace CLI {
class App;
class Validator;
} // namespace CLI

namespace shoals {

// One command-line form of a choice.
struct ChoiceOption {
    const char* Name = nullptr;     // "--windowed"; none where it is null
    const char* Sets = nullptr;     // a flag's value ("window"); null: the option takes a value ("--lang LANG")
    const char* Help = nullptr;     // what it does, for --help
    const char* Needs = nullptr;    // another option it needs with it
    const char* Excludes = nullptr; // another option it cannot go with
    bool Many = false;              // may be given again and again, each value taken (--screenshot)
    bool ValueOptional = false;     // may be given without its value, which Read then takes as "" (--verify)
};

struct Choice {
    const char* Key; // in the settings file ("music-volume"); null: the command line's only
    std::array<ChoiceOption, 2> Options;
    const char* TypeName; // the value's name in --help ("N", "FILE"), for an option that takes one
    const char* Values;   // the values it takes, for the file's comments, --help and the manual page
    const char* Meaning;  // what it sets
    // Takes the value into the configuration; returns what the value should have been ("expects yes or no")
    // when it is not one, leaving the configuration as it was.
    std::optional<std::string> (*Read)(std::string_view value, RunConfig& config);
    // The value as the settings file writes it (a setting's only).
    std::string (*Write)(const RunConfig& config) = nullptr;
    // The command line's check of the value where it is not Read's (a range, in CLI11's words).
    CLI::Validator (*Check)() = nullptr;
};

// Every choice: first the settings, in the order the defaults file lists them, then the command line's own.
std::span<const Choice> Choices();
// The choices the settings file keeps, in its order.
std::span<const Choice> SettingKeys();
// The setting of this key (any case), or nullptr.
const Choice* FindSettingKey(std::string_view key);
// Its index in SettingKeys().
size_t SettingKeyIndex(const Choice& setting);

// The text of the defaults file: a heading, then for each key a comment line and "key = default".
std::string DefaultSettingsText();
// Each key with its default, values and meaning, two lines a key, as --help lists them.
std::string SettingsKeysHelp();

// The command line's values as given, each with its choice, in the order the options were read.
struct CommandLineGiven {
    std::vector<std::pair<const Choice*, std::string>> Values;
    // Whether the command line set the setting of this key.
    bool Sets(std::string_view key) const;
};

// Declares every choice's options on the command line, each checked as it is read; what is given goes into given.
void AddChoices(CLI::App& app, CommandLineGiven& given);

// The run's configuration: every choice at its default, the settings file's settings over them, and the command
// line's values over those. A sharp picture is drawn only at desktop full screen: the file's "sharp = yes" with
// another display the file chose is dropped with a note added to notes, naming sharpPlace ("PATH:LINE", where the
// file says it); with a display the command line chose it is dropped without one.
RunConfig FoldChoices(const Settings& file, const CommandLineGiven& given, std::vector<std::string>& notes,
                      const std::string& sharpPlace = {});

// Changes one setting while the program runs, as the settings file and the command line set it (the one place such a
// change goes through). Returns what the value should have been when it is not one, the configuration unchanged.
std::optional<std::string> ChangeSetting(RunConfig& config, std::string_view key, std::string_view value);

// Whole paths for the files the command line named, so that the messages about them name them whole and they stay
// where they were named whatever folder the run looks in.
void MakePathsAbsolute(RunConfig& config);

} // namespace shoals
