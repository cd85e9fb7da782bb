// What an event did to the course of a game, as the run sees it from outside: a game started, its game over,
// a name stored on the table, the title back after the game-over screen.
#pragma once
#include <cstdint>

#include "core/Events.h"
#include "core/Game.h"

namespace shoals {

struct CourseNews {
    bool Started = false;  // the title gave way to play
    bool GameOver = false; // play ended: the score is final
    bool Ended = false;    // the game-over screen gave way to the title
    uint8_t Place = 0;     // 1..7 when the event stored an entry on the table; 0 otherwise
    HighscoreEntry Stored{};
};

// Compares the game before and after each event; only the table is copied, and only for the events that can
// store a name (Enter, and typing, which a replay may end with a line break).
class GameCourse {
  public:
    void Before(const Game& game, const InputEvent& event);
    CourseNews After(const Game& game) const;

  private:
    uint8_t StateBefore = TitleState;
    bool TableWatched = false;
    HighscoreTable TableBefore{};
};

} // namespace shoals
