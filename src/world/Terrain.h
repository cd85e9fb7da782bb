// The island height grids: generation, the height query, the morph toward the target and the flattening.
#pragma once
#include <cstdint>

#include "core/Game.h"

namespace shoals {

// Inline: the islands ask it of every grid point every frame.
inline bool AboveSeaLevel(float height) { return height > SeaLevel; }
void GenerateHeightGrid(Random& rng, HeightGrid& grid, int32_t n);
// The generator's two kinds of step, one at a time, so that each can be watched on its own.
void RaiseBump(Random& rng, HeightGrid& grid);
void ScatterPass(Random& rng, HeightGrid& grid, int32_t pass);
// The height of the grid point nearest to (x, z), halves to the even index, never outside the grid.
float HeightAt(const HeightGrid& terrain, float x, float z);
float HeightAt(const Game& game, float x, float z);
void MorphTerrain(Game& game);
// The level change: every point of Terrain back to sea level; the target stays.
void FlattenTerrain(Game& game);

} // namespace shoals
