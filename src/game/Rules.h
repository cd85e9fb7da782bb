// The game's rules: new game, the one-second clock, the quality keys, the level end, the game end, and Enter.
#pragma once
#include "core/Game.h"

namespace shoals {

void StartNewGame(Game& game);
void TimerTimer(Game& game);
void ReadQualityKeys(Game& game);
void CheckLevelEnd(Game& game);
void CheckGameOver(Game& game);
// A character typed while the window has the keyboard focus.
void FormKeyPress(Game& game, char32_t character);
// A character typed into the name box.
void NameEditKeyPress(Game& game, char32_t character);

} // namespace shoals
