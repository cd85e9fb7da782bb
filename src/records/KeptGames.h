// The games kept beside the high-score table: a recording for each entry that a live game stored, the last
// game played, and the index that ties them to the table's entries ("kept-games/index").
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/HighscoreTable.h"

namespace shoals {

// Beside the table: the folder of the kept games, and the index in it.
inline constexpr char KeptGamesFolderName[] = "kept-games";
inline constexpr char KeptIndexName[] = "index";
inline constexpr std::string_view KeptIndexMagic = "shoals-kept-games 1";
// No index the game writes comes near this (eight lines of about a hundred bytes); a larger one is refused
// unread.
inline constexpr uint64_t KeptIndexLargest = 16 * 1024;
// A recording of some forty hours of play; a larger file is no kept game and is not read.
inline constexpr uint64_t KeptGameLargest = 64ull * 1024 * 1024;

std::string KeptGamesFolderOf(const std::string& tablePath);
std::string KeptIndexPathOf(const std::string& tablePath);

// FNV-1a, 64 bits: what the index remembers of a recording's bytes, so that a recording changed after it was
// kept is known as changed (a check against slips and hand edits, not a signature).
uint64_t RecordingHash(std::string_view bytes);

// A recording the index names: its file in the kept games' folder (a plain name, never a path), and its size
// and hash as written.
struct KeptFile {
    std::string Name;
    uint64_t Size = 0;
    uint64_t Hash = 0;
    bool operator==(const KeptFile&) const = default;
};

// A kept game tied to an entry: the entry it was written for (the name's bytes and the score; the bytes
// behind a name are no part of it) at the place it then held.
struct EntryTie {
    uint8_t Place = 0; // 1..7
    HighscoreEntry Entry{};
    KeptFile File;
};

// The last game played, whether or not it entered the table: kept until a game that ended later replaces it.
struct LastGameTie {
    int64_t EndedAt = 0; // seconds since 1970, when the game ended
    int32_t Score = 0;
    KeptFile File;
};

struct KeptIndex {
    std::vector<EntryTie> Entries; // in the order of their places
    std::optional<LastGameTie> Last;
    // What could not be taken: a file that is no index at all (then nothing of it is), or each bad line.
    std::vector<std::string> Problems;
    bool Refused = false; // the file is no index of kept games: nothing in it is taken
};

// Whether two entries are the same name with the same score.
bool SameEntry(const HighscoreEntry& a, const HighscoreEntry& b);
// An entry nobody stored: no name and no score, as a new table holds seven of them.
bool IsEmptyEntry(const HighscoreEntry& entry);

// The index's text, and back. Reading takes what is good: each bad line is one problem and is skipped; a
// first line that is not the magic line refuses the whole text.
std::string FormatKeptIndex(const KeptIndex& index);
KeptIndex ParseKeptIndex(std::string_view text);
// A name the index may give a recording: letters, digits, '-', '_' and '.', not first, at most 100 bytes,
// ending in ".replay". Nothing that could name another folder or file.
bool IsKeptFileName(std::string_view name);

// The index at path, read as the data files are (a regular file only, at most KeptIndexLargest bytes). A
// missing index is an empty one without a problem; one that cannot be read is refused with the reason.
KeptIndex ReadKeptIndex(const std::string& path);

// For each place of the table, the tie of the index that stands for its entry, if any: the first unused tie
// written for the same name and score (the one written for that very place first). With byPlace, a place
// whose entry no tie was written for takes the tie written for that place, if it is unused: the table was
// changed under it, and the game tied there tells how.
std::array<std::optional<EntryTie>, kHighscoreCount> TiesOfTable(const HighscoreTable& table,
                                                                 const KeptIndex& index, bool byPlace);

// What a reader of the kept games (the check of the scores, the title's table) finds beside a table.
struct KeptGamesListing {
    std::string TablePath;
    std::string Folder;       // the kept games' folder
    HighscoreTable Table{};   // as the file holds it; a missing file is an empty table
    std::string TableProblem; // the table could not be read ("PATH: REASON"); then every place is empty
    KeptIndex Index;
    std::array<std::optional<EntryTie>, kHighscoreCount> Ties; // each place's, by TiesOfTable(..., true)
};

// Reads the table (never made, never written) and the index beside it.
KeptGamesListing ListKeptGames(const std::string& tablePath);

// Whether the save at exit could write the kept games beside the table as the folders stand now: the kept
// games' folder, or the nearest folder above it that is there, takes new files. A guess made ahead for the
// player (the save still says what really happened), never a check the save relies on.
bool KeptGamesWritable(const std::string& tablePath);

} // namespace shoals
