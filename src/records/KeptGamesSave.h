// Keeping a run's games with the table's save: the recordings of the entries it stored and of its last game
// written beside the table, the index that ties them to the entries rewritten whole, and the recordings of
// games that dropped off the table removed, all under the table's lock and on the table it writes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileCalls.h"
#include "records/Highscore.h"
#include "records/KeptGames.h"

namespace shoals {

// A game of this run that stored an entry: the entry as stored and its recording (the run's recording up to
// the name's storing, an ordinary replay).
struct GameOfRun {
    HighscoreEntry Entry{};
    std::string_view Recording;
    int64_t EndedAt = 0; // seconds since 1970
};

// The last game this run played to its end, whether or not it entered the table.
struct LastGameOfRun {
    std::string_view Recording;
    int64_t EndedAt = 0;
    int32_t Score = 0;
};

struct GamesOfRun {
    std::vector<GameOfRun> Entries; // in the order stored
    std::optional<LastGameOfRun> Last;
    bool Any() const { return !Entries.empty() || Last.has_value(); }
};

// The companion of the table's save that keeps the games. Each place of the table written takes its tie: an
// entry that was in the stored table keeps the tie the index had for it (so a game saved by another game open
// at the same time keeps its recording), an entry of this run gets its recording written anew. The last game
// is this run's unless the index holds one that ended later. The new recordings are written before the table,
// the index after it, and the recordings nothing ties any more are removed last: a save cut off anywhere
// leaves every tie of the index pointing at a whole recording, at worst a recording tied to nothing.
class KeptGamesSave : public TableSaveCompanion {
  public:
    KeptGamesSave(const std::string& tablePath, GamesOfRun games, const FileCalls& calls = SystemFileCalls());

    void Prepare(const HighscoreTable& stored, const HighscoreTable& next) override;
    void Commit() override;
    void Abandon() override;

    // What could not be kept, one line each for standard error (at most one for the writing of the games).
    const std::vector<std::string>& Notes() const { return Said; }
    // The index as it stands after the save (the stored one where nothing was written).
    const KeptIndex& Index() const { return Next; }

  private:
    void TieEntries(const HighscoreTable& stored, const HighscoreTable& next);
    void ChooseLastGame();
    // The recording kept in a file of its own (one of the same bytes written by this save is shared); nothing
    // when it could not be written.
    std::optional<KeptFile> Keep(std::string_view recording, int32_t score, int64_t endedAt);
    int MakeFolder();
    void RemoveMade();
    void RemoveUntied();
    void CannotKeep(const std::string& reason);

    std::string Folder, IndexPath;
    GamesOfRun Games;
    const FileCalls& Calls;
    KeptIndex Stored, Next;
    std::vector<KeptFile> Made; // written by this save
    bool Prepared = false;
    bool CleanUp = false; // the stored index has bad lines
    bool FolderFailed = false;
    std::vector<std::string> Said;
};

} // namespace shoals
