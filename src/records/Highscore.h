// The seven best scores with their players' names, and the file "highscore.dat" that keeps them between runs.
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace shoals {

struct FileCalls;

// One place of the table. Its memory is also its file layout: the file is these bytes as they stand.
struct HighscoreEntry {
    uint8_t NameLength; // 0..10; a larger byte from a file is read as 10
    char Name[10];      // Windows-1251 bytes; those past NameLength may hold an older, longer name
    uint8_t Padding;
    int32_t Score;
};
static_assert(sizeof(HighscoreEntry) == 16 && offsetof(HighscoreEntry, Name) == 1 &&
              offsetof(HighscoreEntry, Padding) == 11 && offsetof(HighscoreEntry, Score) == 12);
static_assert(std::endian::native == std::endian::little, "the file stores scores little-endian");

constexpr int kHighscoreCount = 7;
constexpr int kHighscoreNameMax = 10;

using HighscoreTable = std::array<HighscoreEntry, kHighscoreCount>; // index 0 = place 1
static_assert(sizeof(HighscoreTable) == 112, "the file record is exactly the table");

struct HighscoreRecords {
    HighscoreTable Highscores{}; // all zero before loading: seven empty names with score 0
    bool Loaded = false;         // LoadHighscores read or created the file, so the exit may write it back
};

// True when the file exists and can be opened for reading and writing (a read-only file gives false).
bool FileCanOpen(const std::string &fileName);

// Fills the table from the file, or creates the file empty when there is none. A file shorter than the
// record still counts as loaded but raises "I/O error 100" after copying the bytes it had. Throws GameError.
void LoadHighscores(HighscoreRecords &records, const std::string &fileName);

// Writes the table to a new file beside the old one and then puts it in the old one's place, so that a failed
// save leaves the old table whole. Does nothing unless the table was loaded. Throws GameError.
void SaveHighscores(const HighscoreRecords &records, const std::string &fileName);

// The same three through other file calls.
bool FileCanOpen(const std::string &fileName, const FileCalls &calls);
void LoadHighscores(HighscoreRecords &records, const std::string &fileName, const FileCalls &calls);
void SaveHighscores(const HighscoreRecords &records, const std::string &fileName, const FileCalls &calls);

// The place 1..7 the score would take, 0 if none. A score must beat an entry strictly to pass it.
uint8_t HighscorePlace(const HighscoreTable &table, int32_t score);

// Inserts the score with the first 10 characters of the name (UTF-8; characters Windows-1251 cannot hold are
// dropped) and returns its place 1..7, or 0 and leaves the table alone.
uint8_t AddHighscore(HighscoreTable &table, std::string_view nameUtf8, int32_t score);

// The entry's name as UTF-8, at most 10 characters.
std::string EntryNameUtf8(const HighscoreEntry &entry);

} // namespace shoals
