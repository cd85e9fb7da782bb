// The settings' one table of keys (name, values, meaning, reader, writer), the defaults file's text, and the
// command line winning over the file.
#include "app/Settings.h"

#include "core/GameTexts.h"

#include <array>
#include <cctype>

#include "game/Replay.h"

namespace shoals {
namespace {

// Turns the text of a setting into a field of Settings and back. A caller finds a key by name and
// calls its Read, which either stores the value and returns nothing, or returns a phrase saying
// what was expected and leaves the field alone. Write gives the text for a field, and the defaults
// file and the help are built from it, so each Write must give a word its own Read accepts.
// EffectiveSettings comes last, once the file is read, and lays the command line's choices over
// the result. Names and words are compared without regard to case.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The sizes are equal here, so one index serves both. The casts matter: tolower is undefined
    // for a negative char, which a byte above 127 can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The tail of a refusal. It starts with a comma to follow the "expects ..." phrase directly, and
// the settings file's reader puts the place and the key in front: "music-volume: expects a whole
// number from 0 to 100, got '101'".
std::string Got(std::string_view value) {
    return ", got '" + Excerpt(value) + "'";
}

std::optional<std::string> ReadYesNo(std::string_view text, bool& field) {
    for (std::string_view yes : {"yes", "true", "on", "1"})
        if (SameWord(text, yes)) {
            field = true;
            return std::nullopt;
        }
    for (std::string_view no : {"no", "false", "off", "0"})
        if (SameWord(text, no)) {
            field = false;
            return std::nullopt;
        }
    return "expects yes or no" + Got(text);
}

// Both words must stay among those ReadYesNo takes, as a default is written with this and read
// back.
std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

std::optional<std::string> ReadVolume(std::string_view text, int& field) {
    int value = 0;
    // An empty value has no digit to refuse in the loop, so it is refused here.
    bool fits = !text.empty() && text.size() <= 9; // nine digits never overflow an int
    for (char c : text) {
        if (c < '0' || c > '9') fits = false;
        if (fits) value = value * 10 + (c - '0');
    }
    // Signs, blanks and fractions fail the digit test, leading zeros pass: "007" gives 7, "101" is
    // read whole and then refused by the range, "-5" is refused by its sign.
    if (!fits || value > 100) return "expects a whole number from 0 to 100" + Got(text);
    field = value;
    return std::nullopt;
}

// A key by SDL's name; one the game uses for something else cannot steer.
std::optional<std::string> ReadKey(std::string_view text, int& field) {
    const std::optional<int> scancode = ScancodeFromKeyName(text);
    if (!scancode)
        return "expects one of SDL's key names (Left, A, Space, Keypad 8, Left Shift, ...)" + Got(text);
    // Only a clash with the game's other keys is refused here. Two steering keys set alike can be
    // told only when the whole file is read, and are separated there.
    if (const char* use = OtherUseOfKey(*scancode))
        return "expects a key the game does not use otherwise" + Got(text) + " (it " + use + ")";
    field = *scancode;
    return std::nullopt;
}

struct Word {
    const char* Name;
    int Value;
};

// Read and written through this one list. A new display choice needs its word here: without one
// NameOf would write an empty value, which ReadDisplay refuses. The words are also spelled out in
// ReadDisplay's message and in the "display" key's values.
constexpr std::array<Word, 3> DisplayWords{{{"fullscreen", static_cast<int>(DisplayChoice::Fullscreen)},
                                            {"desktop", static_cast<int>(DisplayChoice::Desktop)},
                                            {"window", static_cast<int>(DisplayChoice::Window)}}};

template <size_t N> std::optional<int> FindWord(const std::array<Word, N>& words, std::string_view text) {
    for (const Word& word : words)
        if (SameWord(text, word.Name)) return word.Value;
    return std::nullopt;
}

template <size_t N> std::string NameOf(const std::array<Word, N>& words, int value) {
    for (const Word& word : words)
        if (word.Value == value) return word.Name;
    // A value with no word gives an empty string, not an error.
    return {};
}

std::optional<std::string> ReadDisplay(std::string_view text, Settings& settings) {
    const std::optional<int> value = FindWord(DisplayWords, text);
    if (!value) return "expects fullscreen, desktop or window" + Got(text);
    settings.Display = static_cast<DisplayChoice>(*value);
    return std::nullopt;
}

// Whether the game has texts in the language is found out once every setting is read (the catalogs are
// elsewhere): here only its form.
std::optional<std::string> ReadLanguage(std::string_view text, Settings& settings) {
    if (SameWord(text, DesktopLanguage)) {
        // Stores the constant's own spelling, whatever case the file used, so that later
        // comparisons can be exact.
        settings.Language = DesktopLanguage;
        return std::nullopt;
    }
    // Any case, as every word of the file: the language in small letters, a territory after it in capitals.
    std::string code(text);
    // Set at the first underscore and never cleared, so "PT_br" becomes "pt_BR". The form is
    // checked after this, on the code as it will be stored.
    bool territory = false;
    for (char& c : code) {
        if (c == '_') territory = true;
        c = static_cast<char>(territory ? std::toupper(static_cast<unsigned char>(c))
                                        : std::tolower(static_cast<unsigned char>(c)));
    }
    if (!IsLanguageCode(code)) return "expects auto or a language code such as en or ru" + Got(text);
    settings.Language = code;
    return std::nullopt;
}

// The one list of keys: the defaults file, the documentation and the reader all come from it.
const SettingKey Keys[] = {
    {"display",
     "fullscreen (640 x 480), desktop (the desktop's resolution, the picture scaled to fill it) or window",
     "The display",
     ReadDisplay, [](const Settings& s) { return NameOf(DisplayWords, static_cast<int>(s.Display)); }},
    {"smooth", "yes or no", "Draw pictures at the display's refresh rate, each between the last two steps",
     [](std::string_view v, Settings& s) { return ReadYesNo(v, s.Smooth); },
     [](const Settings& s) { return YesNo(s.Smooth); }},
    {"sharp", "yes or no", "With display = desktop, draw the picture at the screen's own resolution",
     [](std::string_view v, Settings& s) { return ReadYesNo(v, s.Sharp); },
     [](const Settings& s) { return YesNo(s.Sharp); }},
    {"widescreen", "yes or no", "Use the whole width of a wide screen",
     [](std::string_view v, Settings& s) { return ReadYesNo(v, s.Widescreen); },
     [](const Settings& s) { return YesNo(s.Widescreen); }},
    {"vsync", "yes or no", "Wait for the display's vertical blank, so that pictures do not tear",
     [](std::string_view v, Settings& s) { return ReadYesNo(v, s.Vsync); },
     [](const Settings& s) { return YesNo(s.Vsync); }},
    {"lang", "auto (the desktop's), en, ru, or another language the game has texts in",
     "The language of the game's texts", ReadLanguage, [](const Settings& s) { return s.Language; }},
    {"music-volume", "0 (silent) to 100 (full)", "The music's volume",
     [](std::string_view v, Settings& s) { return ReadVolume(v, s.MusicVolume); },
     [](const Settings& s) { return std::to_string(s.MusicVolume); }},
    {"effects-volume", "0 (silent) to 100 (full)", "The sound effects' volume",
     [](std::string_view v, Settings& s) { return ReadVolume(v, s.EffectsVolume); },
     [](const Settings& s) { return std::to_string(s.EffectsVolume); }},
    {"key-left", "SDL's name of a key", "The key that turns the boat left",
     [](std::string_view v, Settings& s) { return ReadKey(v, s.Keys.Left); },
     [](const Settings& s) { return KeyNameOf(s.Keys.Left); }},
    {"key-right", "SDL's name of a key", "The key that turns the boat right",
     [](std::string_view v, Settings& s) { return ReadKey(v, s.Keys.Right); },
     [](const Settings& s) { return KeyNameOf(s.Keys.Right); }},
    {"key-throttle", "SDL's name of a key", "The throttle key",
     [](std::string_view v, Settings& s) { return ReadKey(v, s.Keys.Throttle); },
     [](const Settings& s) { return KeyNameOf(s.Keys.Throttle); }},
    {"pause-when-away", "yes or no", "Pause the game while its window is in the background",
     [](std::string_view v, Settings& s) { return ReadYesNo(v, s.PauseWhenAway); },
     [](const Settings& s) { return YesNo(s.PauseWhenAway); }},
    {"title-keys", "yes or no", "Show the keys on the title",
     [](std::string_view v, Settings& s) { return ReadYesNo(v, s.TitleKeys); },
     [](const Settings& s) { return YesNo(s.TitleKeys); }},
};

} // namespace

// A view of the static table, valid for the whole run. Its size is also the size of the settings
// file reader's list of line numbers.
std::span<const SettingKey> SettingKeys() {
    return Keys;
}

// The pointer is into the table itself, which is what SettingKeyIndex needs.
const SettingKey* FindSettingKey(std::string_view name) {
    for (const SettingKey& key : Keys)
        if (SameWord(name, key.Name)) return &key;
    return nullptr;
}

// Plain pointer subtraction, so key must be an element of the table, as FindSettingKey or
// SettingKeys gives it. For a copy of an element the result is undefined.
size_t SettingKeyIndex(const SettingKey& key) {
    return static_cast<size_t>(&key - Keys);
}

std::string DefaultSettingsText() {
    std::string text = "# shoals: the player's settings, read at every start. The game wrote this file once, "
                       "every setting at\n"
                       "# its default, and never writes it again. Options on the command line win over it. A "
                       "bad value or an\n"
                       "# unknown key is named on standard error with its line, and the setting keeps its "
                       "default. Keys are\n"
                       "# SDL's names of the physical keys (Left, A, Space, Keypad 8, Left Shift, ...).\n";
    const Settings defaults;
    // Each key line is written live, not commented out. A player who has the file therefore keeps
    // the values it was written with, even if a default in the code changes later.
    for (const SettingKey& key : Keys) {
        text.append("\n# ").append(key.Meaning).append(": ").append(key.Values).append("\n");
        text.append(key.Name).append(" = ").append(key.Write(defaults)).append("\n");
    }
    return text;
}

std::string SettingsKeysHelp() {
    std::string text;
    const Settings defaults;
    for (const SettingKey& key : Keys)
        text.append("  ")
            .append(key.Name)
            .append(" = ")
            .append(key.Write(defaults))
            .append("\n      ")
            .append(key.Meaning)
            .append(": ")
            .append(key.Values)
            .append("\n");
    return text;
}

// Works on a copy, so the file's settings stay as they were read. The flags are applied first and
// the sharp picture is judged after them, since either side may have chosen the display.
Settings EffectiveSettings(const Settings& file, const CommandLineChoices& given,
                           std::vector<std::string>& notes, const std::string& sharpPlace) {
    Settings effective = file;
    if (given.Windowed) effective.Display = DisplayChoice::Window;
    // Comes after --windowed, so with both given desktop full screen wins.
    if (given.DesktopFullscreen) effective.Display = DisplayChoice::Desktop;
    if (given.Smooth) effective.Smooth = true;
    if (given.Sharp) effective.Sharp = true;
    if (given.NoVsync) effective.Vsync = false;
    if (given.Widescreen) effective.Widescreen = true;
    if (given.Language) effective.Language = *given.Language;
    // Judged on the merged result: "sharp = yes" in the file with --desktop-fullscreen stays on,
    // even when the file's own display is window.
    if (effective.Sharp && effective.Display != DisplayChoice::Desktop) {
        effective.Sharp = false;
        const bool displayGiven = given.Windowed || given.DesktopFullscreen;
        // An explicit --sharp that cannot work is always reported. The file's sharp is reported
        // only if the file's display rules it out: with "display = desktop" and "sharp = yes" in
        // the file, --windowed drops it silently, as the player's file is consistent in itself.
        if (given.Sharp)
            notes.push_back("--sharp: works only at desktop full screen (--desktop-fullscreen or display = "
                            "desktop); ignored");
        else if (!displayGiven)
            notes.push_back((sharpPlace.empty() ? "" : sharpPlace + ": ") +
                            "sharp: works only with display = desktop; ignored");
    }
    return effective;
}

} // namespace shoals
