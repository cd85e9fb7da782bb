// The seven best scores as the game holds them: the 16-byte entries, which are also the bytes of "highscore.dat".
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace shoals {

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

// Another game may save into the same file while this one runs. The save therefore puts this run's own entries
// onto the table the file holds then, unless the file still holds what this run read (then this run's table is
// written as it stands).
struct HighscoreRecords {
    HighscoreTable Highscores{}; // all zero before loading: seven empty names with score 0
    bool Loaded = false;         // LoadHighscores read or created the file, so the exit may write it back
    HighscoreTable AsRead{};     // the file's first ReadSize bytes when it was read (or last saved)
    uint8_t ReadSize = 0;        // 0..112
    // The entries this run stored, as stored (name bytes, length, score), in the order stored. At most seven are
    // kept, the best of the run: a weaker one could never reach a table of seven past seven better ones of its
    // own run.
    std::array<HighscoreEntry, kHighscoreCount> RunEntries{};
    uint8_t RunEntryCount = 0;
};

} // namespace shoals
