// The one description of the game's keys.
#include "core/GameKeys.h"

namespace shoals {
namespace {

// Holds the table of keys and answers two questions from it: the whole list, for showing, and
// whether one scancode is already taken. Each row groups the physical keys that share a line of
// help, and each physical key carries its own clash text. A null text marks a key that may steer,
// so a new key with another job needs a text here to be refused.
constexpr const char* EditsTheName = "edits the name at game over";

// Left and Right edit the name at game over too, but steering is what they do by default: they may steer.
constexpr GameKey Keys[] = {
    {"Space", "on the title: start a game", {{{44, "starts a game on the title"}}}},
    {"Left, Right", "turn the boat", {{{80, nullptr}, {79, nullptr}}}},
    {"Up", "throttle", {{{82, nullptr}}}},
    {"F1, F2", "low quality / high quality", {{{58, "chooses the low quality"}, {59, "chooses the high quality"}}}},
    {"F11, F12", "640 x 480 / 800 x 600", {{{68, "chooses 640 x 480"}, {69, "chooses 800 x 600"}}}},
    {"Enter", "on the game-over screen: store your name (or return to the title)",
     {{{40, "stores the name at game over"}, {88, "stores the name at game over"}}}},
    {"Backspace, Delete, Home, End", "on the game-over screen: edit the name (Left and Right move in it)",
     {{{42, EditsTheName}, {76, EditsTheName}, {74, EditsTheName}, {77, EditsTheName}}}},
    {"P, Pause", "in play: pause the game (the clock stands still), and go on",
     {{{19, "pauses the game"}, {72, "pauses the game"}}}},
    {"Tab", "on the title: show the table of the seven best, and hide it (X on a controller); in it Up, Down and "
            "Enter, or a place's number (8: the last game), watch its kept game",
     {{{43, "shows the table on the title"}}}},
    {"2, 4", "watching a kept game: play it at 2x or 4x (the same key again: as it was played)",
     {{{31, "plays a kept game faster"}, {33, "plays a kept game faster"}}}},
    {"Esc", "quit (on the table and while watching: back to the title)", {{{41, "quits"}}}},
};

} // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const GameKey> GameKeys() { return Keys; }

const char* OtherUseOfKey(int scancode) {
    // Rows have four slots and the unused ones hold scancode 0, which is skipped. 44 returns
    // "starts a game on the title"; 80 is found too, but its text is null.
    for (const GameKey& key : Keys)
        for (const PhysicalKey& physical : key.Keys)
            if (physical.Scancode != 0 && physical.Scancode == scancode) return physical.OtherUse;
    return nullptr;
}

} // namespace shoals
