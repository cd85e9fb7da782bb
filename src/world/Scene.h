// The scene of a playing frame: the camera over the boat, the island cells, the sea and its waves.
#pragma once
#include <cstdint>

#include "core/Game.h"

namespace shoals {

void PlaceCamera(Game& game);
void RaiseCamera(Game& game);
void DrawTerrain(const Game& game);
void DrawWater(const Game& game);
void AnimateWaves(Game& game);
void RefreshSineTable(Game& game, int32_t last);

} // namespace shoals
