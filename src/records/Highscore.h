// The seven best scores with their players' names, and the file "highscore.dat" that keeps them between runs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GameError.h"
#include "core/HighscoreTable.h"

namespace shoals {

struct FileCalls;

// The files are opened by the paths given, as they stand: whoever names a file of the game (the data folder's
// table, the first music track) finds it in its folder first (ResolvePath).

// True when the path is a regular file that can be opened for reading (a read-only file is fine).
bool FileCanOpen(const std::string &path);

// Fills the table from the file, or creates the file empty when there is none (an existing file is never
// emptied); when its folder does not exist either, nothing is created and the table starts empty. A file shorter
// than the record still counts as loaded but raises "I/O error 100" after copying the bytes it had. Forgets the
// entries an earlier table had stored. Throws GameError.
void LoadHighscores(HighscoreRecords &records, const std::string &path);

// Writes the table back, with whatever another game saved there meanwhile: under an advisory lock beside it
// ("highscore.dat.lock", made if missing, never deleted; the table itself where no file can be made there) the
// file is read again, and unless it still holds what this run read, this run's entries are put onto what it
// holds now, in the order they were stored. The result goes to a new file of this save's own name beside the
// table, made safe on disk and then put in its place, and the folder is synced; the first save also makes the
// missing folders on the way (mode 0700). Where no file can be made beside it (a read-only folder) a writable
// table is written in place: never emptied first, the whole record in one write, then cut to 112 bytes.
// Afterwards records hold the table written. Does nothing unless the table was loaded. Throws
// HighscoreSaveError, which says what became of the stored table.
void SaveHighscores(HighscoreRecords &records, const std::string &path);

// What a failed save left of the table stored in the file.
enum class StoredTableAfterFailure : uint8_t {
    Unchanged,     // as it was (or still missing)
    NotSafeOnDisk, // the new table is in its place, but the system did not confirm it is on disk: a power cut
                   // may bring back the old one
    MayBeDamaged,  // a write in place failed half-way and the old bytes could not all be put back
};

class HighscoreSaveError : public GameError {
  public:
    HighscoreSaveError(const GameError &error, StoredTableAfterFailure stored)
        : GameError(error), Stored(stored) {}
    StoredTableAfterFailure StoredTable() const { return Stored; }

  private:
    StoredTableAfterFailure Stored;
};

// The same three through other file calls.
bool FileCanOpen(const std::string &path, const FileCalls &calls);
void LoadHighscores(HighscoreRecords &records, const std::string &path, const FileCalls &calls);
void SaveHighscores(HighscoreRecords &records, const std::string &path, const FileCalls &calls);

// What is saved together with the table, under its lock (the games kept beside it): told what the file held once
// the lock was taken and what is about to be written in its place, then whether the new table stands in the file.
// Its own failures are its own: it never fails the table's save.
class TableSaveCompanion {
  public:
    virtual ~TableSaveCompanion() = default;
    virtual void Prepare(const HighscoreTable &stored, const HighscoreTable &next) = 0;
    virtual void Commit() = 0;  // the new table is in the file (perhaps not yet safe on disk)
    virtual void Abandon() = 0; // it is not: the save failed before (also when Prepare was never called)
};

// SaveHighscores with a companion (none: the table alone).
void SaveHighscores(HighscoreRecords &records, const std::string &path, const FileCalls &calls,
                    TableSaveCompanion *companion);

// The table as the file at path holds it now, read only (never made, never locked): a missing file is an empty
// table, a short one what it holds, a longer one its first 112 bytes. Throws GameError when it cannot be read.
HighscoreTable ReadTableAsStored(const std::string &path);

// The place 1..7 the score would take, 0 if none. A score must beat an entry strictly to pass it.
uint8_t HighscorePlace(const HighscoreTable &table, int32_t score);

// Inserts the score with the first 10 characters of the name (UTF-8; characters Windows-1251 cannot hold are
// dropped) and returns its place 1..7, or 0 and leaves the table alone.
uint8_t AddHighscore(HighscoreTable &table, std::string_view nameUtf8, int32_t score);

// AddHighscore into the run's table, keeping the entry for the save as well.
uint8_t StoreHighscore(HighscoreRecords &records, std::string_view nameUtf8, int32_t score);

// The stored table with this run's kept entries put onto it, one after another, as AddHighscore puts them.
HighscoreTable WithRunEntries(HighscoreTable stored, const HighscoreRecords &records);

// The entry's name as UTF-8, at most 10 characters.
std::string EntryNameUtf8(const HighscoreEntry &entry);

} // namespace shoals
