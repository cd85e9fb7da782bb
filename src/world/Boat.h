// The boat: steering from the arrow keys, and the move with its land test.
#pragma once
#include "core/Game.h"

namespace shoals {

void SteerBoat(Game& game);
void MoveBoat(Game& game);

} // namespace shoals
