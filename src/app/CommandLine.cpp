// The checks of the command line's values and the one-line report of a bad command line.
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "core/GameKeys.h"
#include "core/GameTexts.h"
#include "app/Locations.h"
#include "game/Replay.h"

namespace shoals {

namespace {

// What --help tells after the options: the keys, and where the high-score table and the settings are kept.
std::string KeysHelp() {
    std::string text = "Keys:\n";
    for (const GameKey& key : GameKeys()) {
        // The names in a column of their own; names too long for it stand on a line of their own.
        constexpr size_t Column = 12;
        std::string names = key.Names;
        if (names.size() > Column) names.append("\n").append(Column + 2, ' ');
        else names.resize(Column, ' ');
        text.append("  ").append(names).append(" ").append(key.Does).append("\n");
    }
    return text;
}

std::string HelpFooter() {
    return KeysHelp() +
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

void DeclareCommandLine(CLI::App& app, CommandLineGiven& given) {
    app.set_version_flag("--version", "shoals " SHOALS_VERSION, "print the version and end");
    // Without options the game behaves as it always has: full screen at 640 x 480, seeded from the clock.
    AddChoices(app, given);
    app.footer(HelpFooter());
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return app.exit(error); // --help
        // CLI11's own messages may quote a whole value: keep the line short.
        return RefuseInput(Excerpt(error.what(), 200));
    }
    return std::nullopt;
}

std::string WhyNoFolder(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
    return S_ISDIR(info.st_mode) ? "a folder that cannot be used" : "not a folder";
}

int RefuseInput(const std::string& text) {
    std::cerr << "shoals: " << text << std::endl;
    return BadInputExitCode;
}

} // namespace shoals
