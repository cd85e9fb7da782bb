// The one table of the run's choices, what the settings file and --help say of them, the command line that gives
// them, and the fold of the defaults, the file and the command line into the run's configuration.
#include "app/Choices.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <filesystem>

#include "app/ChoiceValues.h"
#include "platform/KeyMap.h"

namespace shoals {
namespace {

using Value = std::string_view;

// A setting that is yes or no.
#define SHOALS_YES_NO(field)                                                                                         \
    [](Value v, RunConfig& c) { return ReadYesNo(v, c.Chosen.field); },                                             \
        [](const RunConfig& c) { return YesNo(c.Chosen.field); }

// A command-line path.
#define SHOALS_PATH(field)                                                                                           \
    [](Value v, RunConfig& c) -> std::optional<std::string> {                                                        \
        c.field = std::string(v);                                                                                    \
        return std::nullopt;                                                                                         \
    }

// A command-line switch.
#define SHOALS_SWITCH(field)                                                                                         \
    [](Value v, RunConfig& c) { return ReadYesNo(v, c.field); }

// The three ranges are functions because Choice::Check is a plain function pointer, called by
// CheckOf when the option is declared. The emptied description keeps CLI11 from adding its own
// range text in --help, where the row's type name ("N") and help text already tell it. Each range
// has the same bounds as the ReadWholeNumber call in its row, so a value that passes here is also
// taken by Read in FoldChoices; change both together.
CLI::Validator FramesRange() { return CLI::Range(1, BenchFramesMax).description(""); }
// Zero is allowed here, unlike for the frames and the level: with --bench-warmup 0 no frames run
// before the timing.
CLI::Validator WarmupRange() { return CLI::Range(0, BenchFramesMax).description(""); }
CLI::Validator LevelRange() { return CLI::Range(1, BenchLevelMax).description(""); }

// The settings first, in the order the defaults file lists them; then the command line's own.
const Choice Table[] = {
    {"display",
     {{{"--windowed", "window", "keep a normal window; F11 and F12 size the window only"},
       {"--desktop-fullscreen", "desktop",
        "full screen at the desktop's resolution: the 640 x 480 (800 x 600) picture scaled to fit", nullptr,
        "--windowed"}}},
     nullptr, "fullscreen (640 x 480), desktop (the desktop's resolution, the picture scaled to fill it) or window",
     "The display", [](Value v, RunConfig& c) { return ReadDisplay(v, c.Chosen.Display); },
     [](const RunConfig& c) { return DisplayWord(c.Chosen.Display); }},
    {"smooth",
     {{{"--smooth", "yes",
        "draw pictures at the display's refresh rate, each one placed between the last two steps (the game's own "
        "steps stay 33 ms apart and the same)"}}},
     nullptr, "yes or no", "Draw pictures at the display's refresh rate, each between the last two steps",
     SHOALS_YES_NO(Smooth)},
    {"sharp",
     {{{"--sharp", "yes",
        "with --desktop-fullscreen: draw the picture and the HUD at the screen's own resolution instead of scaling "
        "the 640 x 480 (800 x 600) one",
        "--desktop-fullscreen"}}},
     nullptr, "yes or no", "With display = desktop, draw the picture at the screen's own resolution",
     SHOALS_YES_NO(Sharp)},
    {"widescreen",
     {{{"--widescreen", "yes",
        "widen the view to the window's or the screen's shape, its height kept: the middle 4:3 shows the picture "
        "as without it and more sea shows beside it; the HUD spans the width"}}},
     nullptr, "yes or no", "Use the whole width of a wide screen", SHOALS_YES_NO(Widescreen)},
    {"vsync",
     {{{"--no-vsync", "no", "do not wait for the display's vertical blank to show a picture (pictures may tear)"}}},
     nullptr, "yes or no", "Wait for the display's vertical blank, so that pictures do not tear", SHOALS_YES_NO(Vsync)},
    {"lang",
     {{{"--lang", nullptr,
        "the language of the texts: en or ru (default: the settings file's, else the desktop's first that the game "
        "has, else en); a replay plays in its own",
        nullptr, "--replay"}}},
     "LANG", "auto (the desktop's), en, ru, or another language the game has texts in",
     "The language of the game's texts", [](Value v, RunConfig& c) { return ReadLanguage(v, c.Chosen.Language); },
     [](const RunConfig& c) { return c.Chosen.Language; }},
    {"music-volume", {}, nullptr, "0 (silent) to 100 (full)", "The music's volume",
     [](Value v, RunConfig& c) { return ReadVolume(v, c.Chosen.MusicVolume); },
     [](const RunConfig& c) { return std::to_string(c.Chosen.MusicVolume); }},
    {"effects-volume", {}, nullptr, "0 (silent) to 100 (full)", "The sound effects' volume",
     [](Value v, RunConfig& c) { return ReadVolume(v, c.Chosen.EffectsVolume); },
     [](const RunConfig& c) { return std::to_string(c.Chosen.EffectsVolume); }},
    {"key-left", {}, nullptr, "SDL's name of a key", "The key that turns the boat left",
     [](Value v, RunConfig& c) { return ReadKey(v, c.Chosen.Keys.Left); },
     [](const RunConfig& c) { return KeyNameOf(c.Chosen.Keys.Left); }},
    {"key-right", {}, nullptr, "SDL's name of a key", "The key that turns the boat right",
     [](Value v, RunConfig& c) { return ReadKey(v, c.Chosen.Keys.Right); },
     [](const RunConfig& c) { return KeyNameOf(c.Chosen.Keys.Right); }},
    {"key-throttle", {}, nullptr, "SDL's name of a key", "The throttle key",
     [](Value v, RunConfig& c) { return ReadKey(v, c.Chosen.Keys.Throttle); },
     [](const RunConfig& c) { return KeyNameOf(c.Chosen.Keys.Throttle); }},
    {"pause-when-away", {}, nullptr, "yes or no", "Pause the game while its window is in the background",
     SHOALS_YES_NO(PauseWhenAway)},
    {"title-keys", {}, nullptr, "yes or no", "Show the keys on the title", SHOALS_YES_NO(TitleKeys)},
    {"attract", {}, nullptr, "yes or no",
     "Play the best kept game as a demo after half a minute on the title without a key", SHOALS_YES_NO(Attract)},

    // The command line's own.
    {nullptr,
     {{{"--no-fallback", "yes",
        "keep --smooth and --sharp even where the pictures fall behind the display (else the game gives them up "
        "by itself, one after the other)"}}},
     nullptr, "", "", SHOALS_SWITCH(KeepPictures)},
    {nullptr,
     {{{"--seed", nullptr, "seed of the random generator: a whole number from 0, taken mod 2^32; default: the clock"}}},
     "N", "", "", [](Value v, RunConfig& c) { return ReadSeed(v, c.Seed); }},
    {nullptr, {{{"--record", nullptr, "write everything that drives the run to a replay file"}}}, "FILE", "", "",
     SHOALS_PATH(Record)},
    {nullptr, {{{"--replay", nullptr, "drive the game from a replay file; the program ends with it"}}}, "FILE", "",
     "", SHOALS_PATH(Replay)},
    {nullptr, {{{"--headless", "yes", "with --replay: no window, no sound device, as fast as it goes"}}}, nullptr, "",
     "", SHOALS_SWITCH(Headless)},
    {nullptr, {{{"--dump-state", nullptr, "write the game's state as JSON when the program ends"}}}, "FILE", "", "",
     SHOALS_PATH(DumpState)},
    {nullptr, {{{"--no-error-box", "yes", "show errors on standard error only (automated runs)"}}}, nullptr, "", "",
     SHOALS_SWITCH(NoErrorBox)},
    {nullptr,
     {{{"--screenshot", nullptr,
        "save the picture of frame FRAME (a step's, from 1) as a PNG file FILE, at the size drawn", nullptr, nullptr,
        true}}},
     "FRAME:FILE", "", "", [](Value v, RunConfig& c) { return ReadScreenshot(v, c.Screenshots); }},
    {nullptr,
     {{{"--frame-times", nullptr,
        "write the time of each picture, in ms from the program's start, one a line, a step's marked \"step\""}}},
     "FILE", "", "", SHOALS_PATH(FrameTimes)},
    {nullptr,
     {{{"--data", nullptr,
        "the data folder, which then keeps the high-score table too (default: the build tree's data folder when "
        "run from it, else ../share/shoals beside the executable)"}}},
     "DIR", "", "", SHOALS_PATH(DataDir)},
    {nullptr,
     {{{"--verify", nullptr,
        "play every kept game of the high-score table headless and say, for each place, whether its game reaches "
        "exactly that name and score (exit code 0: all verified); with FILE, say what one recording reaches",
        nullptr, "--replay", false, true}}},
     "[FILE]", "", "",
     [](Value v, RunConfig& c) -> std::optional<std::string> {
         // The flag is kept apart from the file because an empty file name has a meaning of its
         // own: plain --verify arrives here as "" and asks for every kept game of the table, while
         // --verify a.rep asks for that one recording. VerifyFile alone could not tell plain
         // --verify from no --verify at all.
         c.Verify = true;
         c.VerifyFile = std::string(v);
         return std::nullopt;
     }},
    {nullptr,
     {{{"--bench", nullptr, "benchmark: time N (1..1000000) playing frames back to back"}}},
     "N", "", "", [](Value v, RunConfig& c) { return ReadWholeNumber(v, 1, BenchFramesMax, c.Bench.Frames); },
     nullptr, &FramesRange},
    {nullptr,
     {{{"--bench-warmup", nullptr, "benchmark: W (0..1000000) frames run before timing (100)"}}},
     "W", "", "", [](Value v, RunConfig& c) { return ReadWholeNumber(v, 0, BenchFramesMax, c.Bench.Warmup); },
     nullptr, &WarmupRange},
    {nullptr,
     {{{"--bench-level", nullptr, "benchmark: the level L (1..1000000) played (1)"}}},
     "L", "", "", [](Value v, RunConfig& c) { return ReadWholeNumber(v, 1, BenchLevelMax, c.Bench.Level); },
     nullptr, &LevelRange},
    {nullptr,
     {{{"--bench-size", nullptr,
        "benchmark: the window's size (the picture's with --desktop-fullscreen), each side 64..4096 (640x480)"}}},
     "WIDTHxHEIGHT", "", "", [](Value v, RunConfig& c) { return ReadBenchSize(v, c.Bench); }},
};

// The rows with a settings-file key, at the table's head.
constexpr size_t SettingCount = 14;

#undef SHOALS_YES_NO
#undef SHOALS_PATH
#undef SHOALS_SWITCH

// Compares two keys without regard to the case of ASCII letters: "Music-Volume" equals
// "music-volume", but "music_volume" does not. The lengths are compared first, so the loop can
// index both texts with the one counter.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values other than EOF, and a byte
    // above 127 from a settings file can be negative as a plain char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The choice's own check of a value the command line gives: Read's, on a configuration of its own.
CLI::Validator CheckOf(const Choice& choice) {
    // A row with its own check uses that alone, so that a number out of range is refused in
    // CLI11's words before Read sees it.
    if (choice.Check != nullptr) return choice.Check();
    return CLI::Validator(
        [&choice](std::string& value) {
            // A fresh configuration for each value lets Read do the whole check while whatever it
            // stores is thrown away; the value reaches the real configuration only when
            // FoldChoices calls Read again. CLI11 takes an empty string from a validator as
            // success and other text as the error, hence the empty string in place of nullopt. The
            // lambda may hold the choice by reference because the rows of Table live as long as
            // the program.
            RunConfig scratch;
            return choice.Read(value, scratch).value_or(std::string());
        },
        // The help names the value through the option's type name, not through its check.
        "");
}

// Declares one form of a choice. Nothing is written to a configuration here: the callbacks only
// append pairs of choice and text to given, which FoldChoices reads later. They run during parsing
// and hold given by reference, so it has to outlive the parse.
void AddOption(CLI::App& app, const Choice& choice, const ChoiceOption& option, CommandLineGiven& given) {
    if (option.Sets != nullptr) {
        // A flag stores its fixed text as if it had been typed as a value: --no-vsync adds the
        // vsync row with "no", which then goes through the same Read as "vsync = no" from the
        // settings file.
        app.add_flag_callback(option.Name, [&choice, &option, &given] { given.Values.emplace_back(&choice, option.Sets); },
                              option.Help);
        // A flag is done here: it takes no value, so it needs neither a type name nor a check, and
        // its text comes from the table.
        return;
    }
    // The element type decides about repetition. With a vector CLI11 gathers the values of all
    // uses and hands them over together; with a single string it refuses a second use of the
    // option by default.
    CLI::Option* added =
        option.Many ? app.add_option_function<std::vector<std::string>>(
                          option.Name,
                          [&choice, &given](const std::vector<std::string>& values) {
                              // Each value becomes a pair of its own, since Read takes one text at
                              // a time: --screenshot 1:a.png --screenshot 5:b.png adds two pairs,
                              // and so two calls of ReadScreenshot.
                              for (const std::string& value : values) given.Values.emplace_back(&choice, value);
                          },
                          option.Help)
                    : app.add_option_function<std::string>(
                          option.Name,
                          [&choice, &given](const std::string& value) { given.Values.emplace_back(&choice, value); },
                          option.Help);
    // The type name is set even when the row has none, as CLI11 would otherwise print its own word
    // for a text value in --help. The check runs on each value before the callback, so a refused
    // value never gets into given.
    added->type_name(choice.TypeName != nullptr ? choice.TypeName : "")->check(CheckOf(choice));
    // Accepts the option with no value or with one; without this CLI11 would refuse a bare
    // --verify as lacking its argument.
    if (option.ValueOptional) added->expected(0, 1);
}

} // namespace

// The view covers the static table itself, not a copy, so pointers to its rows stay valid for the
// whole run.
std::span<const Choice> Choices() { return Table; }

// Relies on the first SettingCount rows being exactly those with a key. A new setting goes before
// the first row without a key, with the count raised by one: too low a count leaves the last
// setting out of the file and the help, and too high a one brings in a row whose Key and Write are
// null, which the callers use without a test.
std::span<const Choice> SettingKeys() { return std::span<const Choice>(Table).first(SettingCount); }

// A plain search from the table's head. The pointer returned leads into Table, as SettingKeyIndex
// needs.
const Choice* FindSettingKey(std::string_view key) {
    for (const Choice& setting : SettingKeys())
        if (SameKey(key, setting.Key)) return &setting;
    // The command line's own choices, such as --seed, also end here: they have no key and lie
    // outside the rows searched.
    return nullptr;
}

// The index is the distance from the table's start, so the argument must be a row of Table itself;
// a copied Choice has no place in it and the subtraction would be undefined. For the row "smooth"
// it gives 1.
size_t SettingKeyIndex(const Choice& setting) { return static_cast<size_t>(&setting - Table); }

// Builds the file from the table, so a new setting row appears in it without a change here.
std::string DefaultSettingsText() {
    std::string text = "# shoals: the player's settings, read at every start. The game wrote this file once, every "
                       "setting at\n"
                       "# its default, and never writes it again. Options on the command line win over it. A bad "
                       "value or an\n"
                       "# unknown key is named on standard error with its line, and the setting keeps its default. "
                       "Keys are\n"
                       "# SDL's names of the physical keys (Left, A, Space, Keypad 8, Left Shift, ...).\n";
    // The defaults come from a newly made configuration passed through each row's Write, so they
    // are the field defaults of RunConfig and are not listed a second time.
    const RunConfig defaults;
    for (const Choice& key : SettingKeys()) {
        // For music-volume this gives "# The music's volume: 0 (silent) to 100 (full)", with an
        // empty line before it to part the settings.
        text.append("\n# ").append(key.Meaning).append(": ").append(key.Values).append("\n");
        text.append(key.Key).append(" = ").append(key.Write(defaults)).append("\n");
    }
    return text;
}

std::string SettingsKeysHelp() {
    std::string text;
    const RunConfig defaults;
    for (const Choice& key : SettingKeys())
        text.append("  ")
            .append(key.Key)
            .append(" = ")
            .append(key.Write(defaults))
            .append("\n      ")
            .append(key.Meaning)
            .append(": ")
            .append(key.Values)
            .append("\n");
    return text;
}

// Tells whether a value was given, not which one: both --windowed and --desktop-fullscreen count
// as "display", and --no-vsync counts as "vsync". Unlike FindSettingKey it compares exactly, so
// the key must be written as in the table. The null test comes first because choices such as
// --seed have no key, and comparing with a null pointer would be undefined.
bool CommandLineGiven::Sets(std::string_view key) const {
    for (const auto& [choice, value] : Values)
        if (choice->Key != nullptr && key == choice->Key) return true;
    return false;
}

// Works in two passes because a row may name an option declared further down: --lang excludes
// --replay, which comes several rows later, and get_option throws when the name is not there yet.
// Each row has room for two options, and the unused places, with a null name, are skipped.
void AddChoices(CLI::App& app, CommandLineGiven& given) {
    for (const Choice& choice : Table)
        for (const ChoiceOption& option : choice.Options)
            if (option.Name != nullptr) AddOption(app, choice, option, given);
    // The options that need or exclude another, once all of them are there.
    for (const Choice& choice : Table)
        for (const ChoiceOption& option : choice.Options) {
            // The need runs one way: --sharp asks for --desktop-fullscreen, which can still be
            // given alone.
            if (option.Needs != nullptr) app.get_option(option.Name)->needs(app.get_option(option.Needs));
            // CLI11 makes an exclusion mutual, so naming it in one row is enough:
            // --desktop-fullscreen names --windowed, and either order on the command line is
            // refused.
            if (option.Excludes != nullptr) app.get_option(option.Name)->excludes(app.get_option(option.Excludes));
        }
}

RunConfig FoldChoices(const Settings& file, const CommandLineGiven& given, std::vector<std::string>& notes,
                      const std::string& sharpPlace) {
    // The layers go on from weakest to strongest. The file's settings replace Chosen as a whole,
    // so they must already hold a default wherever the file says nothing; the fields outside
    // Chosen, such as Seed and Record, come from the command line or keep their defaults.
    RunConfig config;
    config.Chosen = file;
    // Each value was checked as the command line was read.
    for (const auto& [choice, value] : given.Values) choice->Read(value, config);
    // A reference, so that the correction below changes the configuration that is returned.
    Settings& chosen = config.Chosen;
    // Tested only after all layers are in, as sharp and display may come from different ones. With
    // sharp = yes and display = desktop in the file and --windowed on the command line, the
    // display is now the window, so sharp is turned off silently; with display = window in the
    // file itself, the same step adds a note.
    if (chosen.Sharp && chosen.Display != DisplayChoice::Desktop) {
        chosen.Sharp = false;
        if (given.Sets("sharp"))
            notes.push_back("--sharp: works only at desktop full screen (--desktop-fullscreen or display = "
                            "desktop); ignored");
        else if (!given.Sets("display"))
            notes.push_back((sharpPlace.empty() ? "" : sharpPlace + ": ") +
                            "sharp: works only with display = desktop; ignored");
    }
    return config;
}

// Finds the row by its key in any case and lets its Read check and store the value, so nullopt
// means the change was made. Only settings can be changed this way, since the command line's own
// choices have no key.
std::optional<std::string> ChangeSetting(RunConfig& config, std::string_view key, std::string_view value) {
    const Choice* setting = FindSettingKey(key);
    // An unknown key comes back as text just like a bad value, so a caller handles both in one
    // way.
    if (setting == nullptr) return "no such setting";
    return setting->Read(value, config);
}

// Relative names are resolved against the current folder at the time of the call, so this has to
// run before the program moves to another one: called in /tmp, "out.json" becomes "/tmp/out.json".
// DataDir is left as given.
void MakePathsAbsolute(RunConfig& config) {
    // An empty path means that the option was not given, or, for VerifyFile, that --verify came
    // without a file. It has to stay empty to keep that meaning.
    for (std::string* path :
         {&config.Record, &config.Replay, &config.DumpState, &config.FrameTimes, &config.VerifyFile})
        if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    // No test for emptiness here, because a screenshot request is read only with a file name that
    // is not empty.
    for (ScreenshotRequest& shot : config.Screenshots) shot.Path = std::filesystem::absolute(shot.Path).string();
}

} // namespace shoals
