// Ranking a score against the high-score table and inserting a new entry.
#include "records/Highscore.h"

#include "core/Cp1251.h"

#include <algorithm>

namespace shoals {
namespace {

void MoveDownFrom(HighscoreTable &table, int place) {
    for (int i = kHighscoreCount - 2; i >= place; --i)
        table[i + 1] = table[i];
}

// The name box never lets in a character the file cannot hold; should one come anyway it is left out rather
// than stored as something else. Only the length byte and the new characters are written: the bytes behind
// them keep what the place held.
void StoreName(HighscoreEntry &entry, std::string_view nameUtf8) {
    entry.NameLength = static_cast<uint8_t>(HoldableCp1251Prefix(nameUtf8, entry.Name, kHighscoreNameMax));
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
    uint8_t place = HighscorePlace(table, score);
    if (place == 0)
        return 0;
    int index = place - 1;
    MoveDownFrom(table, index);
    StoreName(table[index], nameUtf8);
    table[index].Score = score;
    return place;
}

std::string EntryNameUtf8(const HighscoreEntry &entry) {
    size_t length = std::min<size_t>(entry.NameLength, kHighscoreNameMax);
    return Cp1251ToUtf8(std::string_view(entry.Name, length));
}

} // namespace shoals
