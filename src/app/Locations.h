// Where the program finds the game's data and keeps the player's high-score table.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/Highscore.h"

namespace shoals {

struct DataFolderSearch {
    std::optional<std::string> Found; // absolute
    std::vector<std::string> Tried;   // every place looked at, in order
};

// HOME, or the password database's entry when HOME is unset (as for a service started without it); null when
// neither names one.
const char* HomeFolder();

// The data folder: the one named with --data when given; otherwise the build tree's "data" when the
// executable runs from its build tree (a CMakeCache.txt beside it); otherwise the installed one,
// ../share/shoals from the executable's folder (as configured), so that an installed tree works wherever it
// is moved.
DataFolderSearch FindDataFolder(const std::string& namedFolder);

// The one message for a data folder that is nowhere, naming every place tried.
std::string DataFolderMissingText(const DataFolderSearch& search);

// Where this player's table lives ($XDG_DATA_HOME/shoals/highscore.dat, by default
// ~/.local/share/shoals/highscore.dat), after copying the table an older version kept in the data folder when the
// player has none yet. Says on standard error what it copied or could not. Without any home folder the table
// stays in the data folder: "highscore.dat".
std::string PreparePlayerHighscoreFile(const std::string& dataFolder);

// The player's own table, as PreparePlayerHighscoreFile finds it but without copying anything: for a run that
// only reads it.
std::string PlayerTableFile();

// Where a live run (and the bench) keeps its table: the player's own, after the one-time copy of an old table
// from the data folder, or "highscore.dat" in the data folder when one was named (--data DIR).
std::string TableFileOfLiveRun(bool dataFolderNamed, const std::string& dataFolder);
// A replay is the same game wherever it is watched, and watching it writes no player's table. One that carries
// its table neither reads nor writes a table file (""); one from before the table line starts from
// DIR/highscore.dat with --data (and writes it back, as the regression replays expect), otherwise from an empty
// table that is written nowhere. The player's own table is never touched, nor an old one copied into place.
std::string TableFileOfReplay(bool dataFolderNamed, bool replayCarriesTable);
// The table's file as start-up opens it: a name of the two above found in the data folder whatever its case, the
// player's own path as it is found from the root, nothing for none.
std::string TablePath(const std::string& dataFolder, const std::string& tableFile);

// The text shown when the exit could not save the player's own table (an absolute path): the error, the file,
// and what became of the table stored there as far as the save knows it (nothing: not known). For a table
// named relative to the data folder (--data), the error alone, as the game always showed it.
std::string HighscoreSaveFailureText(const std::string& error, const std::string& highscoreFile,
                                     std::optional<StoredTableAfterFailure> stored);

// The place of the table as --help tells it.
std::string HighscorePlaceForHelp();
// The place of the player's settings file as --help tells it.
std::string SettingsPlaceForHelp();

} // namespace shoals
