// The seven best scores with their players' names, and the file "highscore.dat" that keeps them between runs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/HighscoreTable.h"

namespace shoals {

struct FileCalls;

// True when the name is a regular file that can be opened for reading (a read-only file is fine).
bool FileCanOpen(const std::string &fileName);

// Fills the table from the file, or creates the file empty when there is none; when its folder does not exist
// either, nothing is created and the table starts empty. A file shorter than the record still counts as loaded
// but raises "I/O error 100" after copying the bytes it had. Throws GameError.
void LoadHighscores(HighscoreRecords &records, const std::string &fileName);

// Writes the table to a new file beside the old one and then puts it in the old one's place, so that a failed
// save leaves the old table whole; the first save also makes the missing folders on the way (mode 0700).
// Where no file can be made beside it (a read-only folder) a writable table is written in place: never
// emptied first, the whole record in one write, then cut to 112 bytes. Does nothing unless the table was
// loaded. Throws GameError.
void SaveHighscores(const HighscoreRecords &records, const std::string &fileName);

// Makes the folders on the way to the file at path that do not exist yet, private to the player (mode 0700), as
// the XDG rules ask; an existing one is left as it is. Returns 0, or the errno of the first that failed.
int MakeFoldersFor(const std::string &path);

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
