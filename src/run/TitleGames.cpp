// Finding the recording of a place of the table or of the last game, in memory or beside the table.
#include "run/TitleGames.h"

#include <vector>

#include "core/DataFile.h"
#include "core/FilePaths.h"

namespace shoals {

// Rows resolve to a source in one lookup, which prefers this run's recording in memory to a kept
// file and comes back empty where neither exists. Asking whether a row has a game reads no file,
// so an unreadable one shows only when its recording is fetched. The last score is taken in the
// same order, memory first, so it belongs to the game the last row plays.
TitleGames::Source TitleGames::Find(const Game& game, int row) const {
    Source source;
    // With seven places, rows 0 to 6 are the table and 7 the last game; -1 or 8 finds nothing.
    if (row < 0 || row > LastGameRow) return source;
    if (row == LastGameRow) {
        if (Live != nullptr) {
            if (const auto last = Live->Games(game).Last) {
                source.InMemory = last->Recording;
                return source;
            }
        }
        if (Kept.Index.Last) source.File = JoinPath(Kept.Folder, Kept.Index.Last->File.Name);
        return source;
    }
    const HighscoreEntry& entry = game.Records.Highscores[row];
    if (IsEmptyEntry(entry)) return source;
    // The run's own games first: the latest that stored this name and score.
    if (Live != nullptr) {
        const GamesOfRun run = Live->Games(game);
        for (auto stored = run.Entries.rbegin(); stored != run.Entries.rend(); ++stored)
            if (SameEntry(stored->Entry, entry)) {
                source.InMemory = stored->Recording;
                return source;
            }
    }
    // The first match wins, so two places with an equal name and score lead to the same file.
    for (const EntryTie& tie : Kept.Index.Entries)
        if (SameEntry(tie.Entry, entry)) {
            source.File = JoinPath(Kept.Folder, tie.File.Name);
            break;
        }
    return source;
}

bool TitleGames::HasGame(const Game& game, int row) const { return Find(game, row).Found(); }

std::optional<int32_t> TitleGames::LastScore(const Game& game) const {
    if (Live != nullptr)
        if (const auto last = Live->Games(game).Last) return last->Score;
    if (Kept.Index.Last) return Kept.Index.Last->Score;
    return std::nullopt;
}

// On failure only problem is set; bytes and name keep what the caller had.
bool TitleGames::Recording(const Game& game, int row, std::string& bytes, std::string& name,
                           std::string& problem) const {
    const Source source = Find(game, row);
    if (!source.InMemory.empty()) {
        bytes.assign(source.InMemory);
        name = "the game of this run";
        return true;
    }
    if (source.File.empty()) {
        problem = "no game is kept for it";
        return false;
    }
    std::vector<uint8_t> read;
    if (const DataFileResult result = ReadDataFile(source.File, KeptGameLargest, read); !result.Ok()) {
        problem = result.Problem(source.File);
        return false;
    }
    // The length is passed because a recording may hold zero bytes.
    bytes.assign(reinterpret_cast<const char*>(read.data()), read.size());
    name = source.File;
    return true;
}

// The last game's row is not tried: if it alone has a game, the result is -1.
int TitleGames::BestRow(const Game& game) const {
    for (int row = 0; row < kHighscoreCount; ++row)
        if (HasGame(game, row)) return row;
    return -1;
}

} // namespace shoals
