// The boat: steering from the arrow keys, the move with its land test, and its drawing.
#pragma once
#include "core/Game.h"

namespace shoals {

void SteerBoat(Game& game);
void MoveBoat(Game& game);
void DrawBoat(const Game& game);

} // namespace shoals
