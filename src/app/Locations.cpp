// Finding the data folder (named, build tree, installed) and the player's own high-score table.
#include "app/Locations.h"

#include "app/SettingsFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "core/FilePaths.h"
#include "records/HighscoreHome.h"

#ifndef SHOALS_INSTALLED_DATA
// Used when the build does not define the macro. It is joined to the executable's folder with the
// path operator "/", so a relative value moves with the program, while an absolute one replaces
// that folder altogether.
#define SHOALS_INSTALLED_DATA "../share/shoals"
#endif

namespace shoals {
namespace {

namespace fs = std::filesystem;

// The executable's own folder, links resolved; empty when the system does not say.
fs::path ExecutableFolder() {
    std::error_code error;
    // On Linux this link names the running program's file. An error gives an empty path, which
    // FindDataFolder takes as "unknown" and stops.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

} // namespace

// HOME, or the password database's entry when HOME is unset (as for a service started without it).
const char* HomeFolder() {
    const char* home = std::getenv("HOME");
    // A HOME that is set but empty counts as unset.
    if (home != nullptr && home[0] != '\0') return home;
    // The entry lies in storage that a later password lookup may overwrite, so callers should use
    // or copy the result at once rather than keep the pointer.
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? entry->pw_dir : nullptr;
}

DataFolderSearch FindDataFolder(const std::string& namedFolder) {
    DataFolderSearch search;
    // Notes the place before testing it, so that Tried also holds the failures for the error
    // message. From "/usr/bin" the default "../share/shoals" is noted as "/usr/share/shoals",
    // without the "..".
    auto tryFolder = [&search](const fs::path& folder) {
        std::error_code error;
        fs::path absolute = fs::absolute(folder, error).lexically_normal();
        search.Tried.push_back(absolute.string());
        if (IsFolder(absolute)) search.Found = absolute.string();
        return search.Found.has_value();
    };
    // A named folder is the sole candidate: when it is not there, Found stays empty instead of the
    // run quietly using other data.
    if (!namedFolder.empty()) {
        tryFolder(namedFolder);
        return search;
    }
    fs::path executableFolder = ExecutableFolder();
    // Leaves Tried empty, which is how DataFolderMissingText knows to say that the executable's
    // folder is unknown.
    if (executableFolder.empty()) return search;
    std::error_code error;
    // The order of the two tests matters: without a CMakeCache.txt the "data" folder is neither
    // tried nor listed in Tried. A build tree that lacks "data" goes on to the installed place.
    if (fs::exists(executableFolder / "CMakeCache.txt", error) && tryFolder(executableFolder / "data"))
        return search;
    tryFolder(executableFolder / SHOALS_INSTALLED_DATA);
    return search;
}

std::string DataFolderMissingText(const DataFolderSearch& search) {
    std::string text = "cannot find the game's data folder (pictures, boat, sounds and music)";
    if (search.Tried.empty())
        return text + ": the executable's own folder is unknown; name it with --data DIR";
    text += "; looked in:";
    for (const std::string& place : search.Tried)
        text += "\n  " + place;
    return text + "\nInstall the game (cmake --install) or name the data folder with --data DIR.";
}

std::string PreparePlayerHighscoreFile(const std::string& dataFolder) {
    std::optional<std::string> dataHome = UserDataHome(std::getenv("XDG_DATA_HOME"), HomeFolder());
    if (!dataHome) {
        std::cerr << "shoals: no home folder: the high-score table is kept in the data folder" << std::endl;
        // A relative name, which TablePath later resolves in the data folder and for which
        // HighscoreSaveFailureText shows the error alone.
        return "highscore.dat";
    }
    std::string table = UserHighscoreFile(*dataHome);
    // Made absolute because the messages below name this file to the player.
    std::string oldTable = fs::absolute(ResolvePath(dataFolder, "highscore.dat")).string();
    TableCopyResult copy = CopyOldTable(oldTable, table);
    // Copied and Failed are the outcomes told; others pass in silence. A successful copy can still
    // carry an error text, which is added after "; ". Whatever the outcome, the run uses the
    // player's own table.
    if (copy.Outcome == TableCopy::Copied)
        std::cerr << "shoals: the high-score table " << oldTable << " was copied to " << table
                  << " (the old one stays where it was)" << (copy.Error.empty() ? "" : "; ") << copy.Error
                  << std::endl;
    else if (copy.Outcome == TableCopy::Failed)
        std::cerr << "shoals: the old high-score table was not copied: " << copy.Error << std::endl;
    return table;
}

std::string HighscoreSaveFailureText(const std::string& error, const std::string& highscoreFile,
                                     std::optional<StoredTableAfterFailure> stored) {
    // A leading '/' marks the player's own table. "highscore.dat" belongs to a data folder, and an
    // empty name means the run has no table file; both get the error alone.
    if (highscoreFile.empty() || highscoreFile.front() != '/') return error;
    if (!stored) return error + ": the high scores of this run may not have been saved to " + highscoreFile;
    // Unchanged leaves the switch for the text at the end, while the other two return their own. A
    // new value without a case here would also be told as "unchanged", so it needs its own text.
    switch (*stored) {
    case StoredTableAfterFailure::Unchanged: break;
    case StoredTableAfterFailure::NotSafeOnDisk:
        return error + ": the high scores of this run were written to " + highscoreFile +
               ", but the system did not confirm that they are safe on disk (a power cut may bring back the "
               "table stored there before)";
    case StoredTableAfterFailure::MayBeDamaged:
        return error + ": the high scores of this run could not be saved to " + highscoreFile +
               ", and the table stored there may be damaged (it was being written in place and could not be "
               "put back as it was)";
    }
    return error + ": the high scores of this run could not be saved to " + highscoreFile +
           " (any table stored there before is unchanged)";
}

std::string HighscorePlaceForHelp() {
    // Only works out the path, without the copying that PreparePlayerHighscoreFile does, so asking
    // for help leaves the tables alone.
    std::optional<std::string> dataHome = UserDataHome(std::getenv("XDG_DATA_HOME"), HomeFolder());
    return dataHome ? UserHighscoreFile(*dataHome) : "the data folder";
}

std::string PlayerTableFile() {
    std::optional<std::string> dataHome = UserDataHome(std::getenv("XDG_DATA_HOME"), HomeFolder());
    return dataHome ? UserHighscoreFile(*dataHome) : "highscore.dat";
}

std::string TableFileOfLiveRun(bool dataFolderNamed, const std::string& dataFolder) {
    return dataFolderNamed ? "highscore.dat" : PreparePlayerHighscoreFile(dataFolder);
}

std::string TableFileOfReplay(bool dataFolderNamed, bool replayCarriesTable) {
    // The condition reads as (carries a table, or no folder named). Of the four combinations just
    // one gives a file: a folder named with --data and a replay without a table.
    return replayCarriesTable || !dataFolderNamed ? "" : "highscore.dat";
}

std::string TablePath(const std::string& dataFolder, const std::string& tableFile) {
    return tableFile.empty() ? "" : ResolvePath(dataFolder, tableFile);
}

std::string SettingsPlaceForHelp() {
    const std::optional<std::string> configHome = UserConfigHome(std::getenv("XDG_CONFIG_HOME"), HomeFolder());
    return configHome ? SettingsFileIn(*configHome) : "nowhere (no home folder)";
}

} // namespace shoals
