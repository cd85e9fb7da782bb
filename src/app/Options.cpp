// The program's options: each declared, documented and checked in one place.
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/Locations.h"
#include "app/SettingsFile.h"
#include "game/Replay.h"

namespace shoals {
namespace {

// What --help tells after the options: the keys, and where the high-score table is kept.
std::string HelpFooter() {
    // Built when AddOptions runs, whether or not help is asked for. The places of the table and
    // the settings are worked out from the environment at that moment, so the player sees the real
    // paths. The line breaks are set by hand; a changed sentence needs its lines broken again.
    return "Keys:\n"
           "  Space        on the title: start a game\n"
           "  Left, Right  turn the boat\n"
           "  Up           throttle\n"
           "  F1, F2       low quality / high quality\n"
           "  F11, F12     640 x 480 / 800 x 600\n"
           "  Enter        on the game-over screen: store your name (or return to the title)\n"
           "  P, Pause     in play: pause the game (the clock stands still), and go on\n"
           "  Esc          quit\n"
           "\n"
           "The high-score table is kept in " +
           HighscorePlaceForHelp() +
           "\n(by the XDG rules: $XDG_DATA_HOME/shoals, by default ~/.local/share/shoals); with --data DIR it is "
           "DIR/highscore.dat.\n"
           "A replay starts from the table its file carries and never writes the player's own.\n"
           "Beside the table, in kept-games/, each score keeps the game that made it (an ordinary replay), and the\n"
           "last game played is kept too; shoals --verify plays them and checks every score.\n"
           "\n"
           "The texts are in the first of the desktop's languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) that the\n"
           "game has, English or Russian (the original), else in English; --lang or the settings file chooses. A\n"
           "replay plays in the language it was recorded in, or in Russian when its file names none.\n"
           "\n"
           "Settings: " +
           SettingsPlaceForHelp() +
           " (by the XDG rules: $XDG_CONFIG_HOME/shoals,\nby default ~/.config/shoals), written at the first start "
           "with every setting at its default; options on the\ncommand line win over it.\n" +
           SettingsKeysHelp();
}

} // namespace

CommandLineChoices GivenOnTheCommandLine(const Options& options) {
    // A flag here can only switch something on: false means "not given", not "off", so it leaves
    // the settings file's value to decide. Options such as --no-fallback are not passed on here; a
    // new option that the settings file also has must be added to this list to win over it.
    CommandLineChoices given;
    given.Windowed = options.Windowed;
    given.DesktopFullscreen = options.DesktopFullscreen;
    given.Smooth = options.Smooth;
    given.Sharp = options.Sharp;
    given.NoVsync = options.NoVsync;
    given.Widescreen = options.Widescreen;
    // Set only when --lang was given, so that an empty name does not override the language of the
    // settings file.
    if (!options.Lang.empty()) given.Language = options.Lang;
    return given;
}

std::optional<uint32_t> Options::Seed() const {
    // No text means no seed was asked for, which is different from "--seed 0", a seed like any
    // other. That is why the option is kept as text and turned into a number only here.
    return SeedText.empty() ? std::nullopt : ParseSeed(SeedText);
}

// CLI11 keeps references to the fields and writes them while it parses, so options must outlive
// the parse. The pointers windowed, desktop and replay are kept because later options refer to
// them in excludes() and needs(); those three must therefore be declared before the options that
// name them.
void AddOptions(CLI::App& app, Options& options) {
    // The two strings are joined by the compiler, so SHOALS_VERSION must be defined as a string
    // literal, quotes included.
    app.set_version_flag("--version", "shoals " SHOALS_VERSION, "print the version and end");
    // Without options the game behaves as it always has: full screen at 640 x 480, seeded from the clock.
    auto* windowed =
        app.add_flag("--windowed", options.Windowed, "keep a normal window; F11 and F12 size the window only");
    // An exclusion holds both ways in CLI11: giving this together with --windowed is refused in
    // either order. The call returns the option itself, so the pointer can be used by --sharp
    // below.
    auto* desktop =
        app.add_flag("--desktop-fullscreen", options.DesktopFullscreen,
                     "full screen at the desktop's resolution: the 640 x 480 (800 x 600) picture scaled "
                     "to fit")
            ->excludes(windowed);
    app.add_flag(
        "--smooth", options.Smooth,
        "draw pictures at the display's refresh rate, each one placed between the last two steps (the "
        "game's own steps stay 33 ms apart and the same)");
    // Tied to --desktop-fullscreen by needs(): "--sharp" alone on the command line is an error,
    // not a flag without effect.
    app.add_flag("--sharp", options.Sharp,
                 "with --desktop-fullscreen: draw the picture and the HUD at the screen's own resolution "
                 "instead of "
                 "scaling the 640 x 480 (800 x 600) one")
        ->needs(desktop);
    app.add_flag("--widescreen", options.Widescreen,
                 "widen the view to the window's or the screen's shape, its height kept: the middle 4:3 shows "
                 "the picture as without it and more sea shows beside it; the HUD spans the width");
    app.add_flag(
        "--no-fallback", options.NoFallback,
        "keep --smooth and --sharp even where the pictures fall behind the display (else the game gives "
        "them up by itself, one after the other)");
    app.add_flag("--no-vsync", options.NoVsync,
                 "do not wait for the display's vertical blank to show a picture (pictures may tear)");
    // SeedCheck turns down a bad value while the command line is read, so the player is told at
    // once; the number itself is made later by Options::Seed().
    app.add_option("--seed", options.SeedText,
                   "seed of the random generator: a whole number from 0, taken mod 2^32; default: the clock")
        ->type_name("N")
        ->check(SeedCheck());
    // May be given together with --replay, which records the run again to another file.
    // CheckOutputs refuses the case where both name the same file.
    app.add_option("--record", options.Record, "write everything that drives the run to a replay file")
        ->type_name("FILE");
    // The pointer is kept for --lang and --verify, which exclude a replay.
    auto* replay =
        app.add_option("--replay", options.Replay, "drive the game from a replay file; the program ends with it")
            ->type_name("FILE");
    // LanguageCheck looks at the value during the parse. Excluding --replay makes the pair an
    // error, so nobody expects a replay to change its language.
    app.add_option("--lang", options.Lang,
                   "the language of the texts: en or ru (default: the settings file's, else the desktop's first "
                   "that the game has, else en); a replay plays in its own")
        ->type_name("LANG")
        ->check(LanguageCheck())
        ->excludes(replay);
    app.add_flag("--headless", options.Headless, "with --replay: no window, no sound device, as fast as it goes");
    app.add_option("--dump-state", options.DumpState, "write the game's state as JSON when the program ends")
        ->type_name("FILE");
    app.add_flag("--no-error-box", options.NoErrorBox, "show errors on standard error only (automated runs)");
    // Bound to a list, so several pictures can be asked for in one run; each value is checked on
    // its own and split later by ParseScreenshots.
    app.add_option("--screenshot", options.Screenshots,
                   "save the picture of frame FRAME (a step's, from 1) as a PNG file FILE, at the size drawn")
        ->type_name("FRAME:FILE")
        ->check(ScreenshotCheck());
    app.add_option(
           "--frame-times", options.FrameTimes,
           "write the time of each picture, in ms from the program's start, one a line, a step's marked "
           "\"step\"")
        ->type_name("FILE");
    app.add_option(
           "--data", options.DataDir,
           "the data folder, which then keeps the high-score table too (default: the build tree's data "
           "folder when run from it, else ../share/shoals beside the executable)")
        ->type_name("DIR");
    // With expected(0, 1) the file may be left out, and VerifyFile is then as empty as when the
    // option was not given at all. This call does not set Options::Verify, so whoever fills that
    // field has to ask the parser whether the option was present.
    app.add_option("--verify", options.VerifyFile,
                   "play every kept game of the high-score table headless and say, for each place, whether its "
                   "game reaches exactly that name and score (exit code 0: all verified); with FILE, say what one "
                   "recording reaches")
        ->expected(0, 1)
        ->type_name("[FILE]")
        ->excludes(replay);
    // The bench declares its own options and fills its own part of Options, so they are added in
    // the same parse and appear in the same help.
    AddBenchOptions(app, options.Bench);
    app.footer(HelpFooter());
}

// The specs were checked as the command line was read.
std::vector<ScreenshotRequest> ParseScreenshots(const std::vector<std::string>& specs) {
    // Keeps the order of the command line. A spec that does not parse is left out without a
    // message, which relies on ScreenshotCheck having refused it earlier.
    std::vector<ScreenshotRequest> requests;
    for (const std::string& spec : specs)
        if (std::optional<ScreenshotRequest> request = ParseScreenshot(spec)) requests.push_back(*request);
    return requests;
}

// Whole paths, so that the messages about them name them whole.
void MakePathsAbsolute(Options& options) {
    // Goes through pointers so that the fields themselves change. Empty ones are skipped because
    // empty means "not given" to the rest of the program. The data folder is absent from the list:
    // FindDataFolder makes it absolute itself. Run this before anything changes the current
    // folder, or the paths would point elsewhere.
    for (std::string* path :
         {&options.Record, &options.Replay, &options.DumpState, &options.FrameTimes, &options.VerifyFile})
        if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    for (std::string& spec : options.Screenshots) {
        // Splits at the first colon, since the frame number comes before it and the file's name
        // may hold more. Started in /tmp, "12:shots/a:b.png" becomes "12:/tmp/shots/a:b.png"; the
        // colon stays with the number.
        size_t colon = spec.find(':');
        if (colon != std::string::npos)
            spec = spec.substr(0, colon + 1) + std::filesystem::absolute(spec.substr(colon + 1)).string();
    }
}

} // namespace shoals
