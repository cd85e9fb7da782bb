// The games the table on the title can play: for each place, the recording of the game that stored its entry,
// from this run's recording in memory (a game stored in this run reaches the folder only at exit) or from the
// kept games beside the table as they were at start-up; and the last game played.
#pragma once
#include <optional>
#include <string>

#include "core/Game.h"
#include "records/KeptGames.h"
#include "run/LiveRecording.h"

namespace shoals {

// The row of the last game, after the seven places.
inline constexpr int LastGameRow = kHighscoreCount;

class TitleGames {
  public:
    // live: this run's recording, or null (nothing stored in this run). kept: the kept games as start-up found
    // them.
    TitleGames(const LiveRecording* live, KeptGamesListing kept) : Live(live), Kept(std::move(kept)) {}

    // Whether a game can be watched from the row (0..6 a place of the game's table, LastGameRow the last game).
    bool HasGame(const Game& game, int row) const;
    // The last game's score, where there is one.
    std::optional<int32_t> LastScore(const Game& game) const;
    // The recording of the row's game read into bytes, with a name for the messages; false with the problem
    // where it has none or it cannot be read.
    bool Recording(const Game& game, int row, std::string& bytes, std::string& name, std::string& problem) const;
    // The best place with a game to watch, or -1.
    int BestRow(const Game& game) const;

  private:
    // Where the row's game is: a part of the run's recording, or a kept file.
    struct Source {
        std::string_view InMemory;
        std::string File;
        bool Found() const { return !InMemory.empty() || !File.empty(); }
    };
    Source Find(const Game& game, int row) const;

    const LiveRecording* Live;
    KeptGamesListing Kept;
};

} // namespace shoals
