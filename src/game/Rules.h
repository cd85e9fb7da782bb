// The game's rules: new game, the one-second clock, the quality keys, the level end, the game end, and Enter.
#pragma once
#include "core/Game.h"

namespace shoals {

void StartNewGame(Game& game);
// Starts a game as Space on the title would, but at the given level: how the benchmark (--bench-level), the
// allocation test and the soak reach high levels, which play alone never does (the clock drains life faster
// the higher the level).
void StartGameAtLevel(Game& game, int32_t level);
// The one-second clock (the form's TimerTimer): the time left, and from level 2 on the life it drains.
void ClockTick(Game& game);
void ReadQualityKeys(Game& game);
void CheckLevelEnd(Game& game);
void CheckGameOver(Game& game);
// A character typed while the window has the keyboard focus (the form's FormKeyPress).
void WindowKeyPress(Game& game, char32_t character);
// A character typed into the name box.
void NameBoxKeyPress(Game& game, char32_t character);

} // namespace shoals
