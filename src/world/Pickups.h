// Pickups on the sea and the popups they leave: placing, collecting, ageing and drawing.
#pragma once
#include "core/Game.h"

namespace shoals {

void DrawPickups(Game& game); // draws a fresh jitter per vertex from the game's generator
void UpdatePickups(Game& game);
void CollectPickups(Game& game);
void AgePopups(Game& game);

} // namespace shoals
