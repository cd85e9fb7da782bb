// Where a player's own high-score table lives (the XDG data folder rules), and the one-time copy of the table
// an older version kept in the data folder.
#pragma once
#include <optional>
#include <string>

namespace shoals {

struct FileCalls;

// The player's data folder by the XDG rules: XDG_DATA_HOME when it is set and absolute (a relative one is
// ignored), otherwise HOME/.local/share when HOME is absolute, otherwise nothing. Either may be null (unset).
std::optional<std::string> UserDataHome(const char* xdgDataHome, const char* home);

// The table's path in a data folder of that kind: DATA_HOME/shoals/highscore.dat.
std::string UserHighscoreFile(const std::string& dataHome);

enum class TableCopy {
    UserTableThere, // the player has a table (perhaps one that appeared during the copy): nothing done
    NothingToCopy,  // no old table with any bytes in it: nothing done, no folder made
    Copied,         // the old table's bytes are now the player's table; the old one stays where it was (Error
                    // is set when the new name could not be made safe on disk)
    Failed,         // nothing changed but perhaps a new empty folder; Error says why
};

struct TableCopyResult {
    TableCopy Outcome = TableCopy::NothingToCopy;
    std::string Error;
};

// When userTable does not exist and oldTable is a regular file with at least one byte, copies its bytes as
// they stand into userTable, making its folders (mode 0700) if need be. The copy reaches its name only when
// whole and only if no table has appeared there meanwhile (it never replaces one), and is the player's to write
// whatever the old file's mode was. Nothing is ever deleted.
TableCopyResult CopyOldTable(const std::string& oldTable, const std::string& userTable);
TableCopyResult CopyOldTable(const std::string& oldTable, const std::string& userTable, const FileCalls& calls);

} // namespace shoals
