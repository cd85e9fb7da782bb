// Ranking a score against the high-score table, inserting a new entry, and this run's entries kept for the save.
#include "records/Highscore.h"

#include "core/Cp1251.h"

#include <algorithm>

namespace shoals {
namespace {

void MoveDownFrom(HighscoreTable &table, int place) {
    for (int i = kHighscoreCount - 2; i >= place; --i)
        table[i + 1] = table[i];
}

// Only the length byte and the new characters are written: the bytes behind them keep what the place held.
uint8_t InsertEntry(HighscoreTable &table, const HighscoreEntry &entry) {
    uint8_t place = HighscorePlace(table, entry.Score);
    if (place == 0)
        return 0;
    int index = place - 1;
    MoveDownFrom(table, index);
    std::copy_n(entry.Name, entry.NameLength, table[index].Name);
    table[index].NameLength = entry.NameLength;
    table[index].Score = entry.Score;
    return place;
}

// The name box never lets in a character the file cannot hold; should one come anyway it is left out rather
// than stored as something else.
HighscoreEntry NewEntry(std::string_view nameUtf8, int32_t score) {
    HighscoreEntry entry{};
    entry.NameLength = static_cast<uint8_t>(HoldableCp1251Prefix(nameUtf8, entry.Name, kHighscoreNameMax));
    entry.Score = score;
    return entry;
}

// Appends the entry; past seven the weakest goes (the lowest score, of equal ones the last stored, as the table
// ranks them).
void KeepRunEntry(HighscoreRecords &records, const HighscoreEntry &entry) {
    if (records.RunEntryCount < kHighscoreCount) {
        records.RunEntries[records.RunEntryCount++] = entry;
        return;
    }
    int weakest = -1;
    for (int i = 0; i < kHighscoreCount; ++i) {
        if (weakest < 0 || records.RunEntries[i].Score <= records.RunEntries[weakest].Score)
            weakest = i;
    }
    if (entry.Score <= records.RunEntries[weakest].Score)
        return;
    std::copy(records.RunEntries.begin() + weakest + 1, records.RunEntries.end(),
              records.RunEntries.begin() + weakest);
    records.RunEntries[kHighscoreCount - 1] = entry;
}

} // namespace

uint8_t HighscorePlace(const HighscoreTable &table, int32_t score) {
    int place = -1;
    for (int i = kHighscoreCount - 1; i >= 0; --i) {
        if (score > table[i].Score)
            place = i;
    }
    return static_cast<uint8_t>(place + 1);
}

uint8_t AddHighscore(HighscoreTable &table, std::string_view nameUtf8, int32_t score) {
    return InsertEntry(table, NewEntry(nameUtf8, score));
}

uint8_t StoreHighscore(HighscoreRecords &records, std::string_view nameUtf8, int32_t score) {
    const HighscoreEntry entry = NewEntry(nameUtf8, score);
    uint8_t place = InsertEntry(records.Highscores, entry);
    if (place != 0)
        KeepRunEntry(records, entry);
    return place;
}

HighscoreTable WithRunEntries(HighscoreTable stored, const HighscoreRecords &records) {
    for (int i = 0; i < records.RunEntryCount; ++i)
        InsertEntry(stored, records.RunEntries[i]);
    return stored;
}

std::string EntryNameUtf8(const HighscoreEntry &entry) {
    size_t length = std::min<size_t>(entry.NameLength, kHighscoreNameMax);
    return Cp1251ToUtf8(std::string_view(entry.Name, length));
}

} // namespace shoals
