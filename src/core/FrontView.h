// What the run shows over the title of its own (the table of the seven best, a kept game being watched, the
// demo, a notice): a view the drawing side reads, as it reads a step's. None of it is the game's.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/HighscoreTable.h"

namespace shoals {

// One row of the table on the title.
struct TableRow {
    std::string Text;     // "3.  630  Вася", or the place with the word for an empty one
    bool Empty = true;    // nobody stored a score there (or no last game yet)
    bool HasGame = false; // a kept game can be watched from it
};

struct FrontView {
    enum class Screen : uint8_t {
        Title,    // nothing over the title (a notice may stand there)
        Table,    // the table of the seven best
        Watching, // a kept game chosen from the table
        Demo,     // the best kept game, after half a minute without a key
    };
    Screen Shown = Screen::Title;

    std::string Heading;                          // over the table
    std::array<TableRow, kHighscoreCount + 1> Rows; // places 1 to 7, then the last game
    int Selected = 0;                             // the row chosen, 0..7
    int Marked = 0;                               // 1..7: the entry just stored; 0: none
    std::string Hint;                             // the keys, under the table

    std::string Banner; // watching: the name and the score; the demo: its word
    std::string Keys;   // watching: its keys
    int Speed = 1;      // watching: 1, 2 or 4 steps a tick
    std::string Notice; // a line under the table or over the title: a game that cannot be played or kept
    uint32_t Revision = 0; // counts the changes, so that the still title is drawn again when this changes
};

} // namespace shoals
