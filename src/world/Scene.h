// The scene of a playing frame: the camera over the boat, the island cells, the sea and its waves.
#pragma once
#include <cstdint>

#include "core/Game.h"

namespace shoals {

void PlaceCamera(Game& game);
void RaiseCamera(Game& game);
void DrawTerrain(const Game& game);
void DrawWater(const Game& game);
// The sea's near edge, and how far from it the camera must be for the sea to go as indexed quads of the cells
// in view rather than vertex by vertex.
inline constexpr double SeaNearEdge = 4.5;
inline constexpr double SeaIndexMargin = 0.1;
bool SeaGoesByIndices(const Game& game);
void AnimateWaves(Game& game);
void RefreshSineTable(Game& game, int32_t last);

} // namespace shoals
