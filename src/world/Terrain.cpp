// The island height grids: the random generator, the height under a point, the morph and the flattening.
#include "world/Terrain.h"

#include <cmath>

#include "core/Numbers.h"

namespace shoals {
namespace {

constexpr int32_t FewestBumps = 26;
constexpr int32_t ScatterPasses = 251;
// A point within this of its target no longer keeps the morph going.
constexpr double MorphNear = 0.025;
constexpr double MorphStep = 0.001;

void Fill(HeightGrid& grid, float height) {
    for (auto& row : grid)
        for (float& point : row) point = height;
}

// One increment of a bump: k tenths, 0..0.4, with its own draw.
double BumpIncrement(Random& rng) { return rng.Next(5) / 10.0; }

// Grid index of a world coordinate; halves go to the even neighbour. Kept inside the grid so that a bad
// coordinate can never read outside it (the boat's own probes always lie inside).
int32_t GridIndex(float coordinate) {
    double scaled = 20.0 * double(coordinate);
    if (!(scaled >= 0.0)) scaled = 0.0;
    if (scaled > GridSize - 1) scaled = GridSize - 1;
    return RoundEven(scaled);
}

// Clears MorphDone when any point is still MorphNear or more away from its target.
// Both walks over the grids go row by row through plain pointers: a checked index per point would cost a
// sanitizer build more than the test itself.
bool TerrainArrived(const Game& game) {
    for (int i = 0; i < GridSize; ++i) {
        const float* terrain = game.Terrain[i].data();
        const float* target = game.TerrainTarget[i].data();
        for (int j = 0; j < GridSize; ++j) {
            double t = terrain[j];
            double g = target[j];
            if (t > g && t - g >= MorphNear) return false;
            if (g > t && g - t >= MorphNear) return false;
        }
    }
    return true;
}

// Raise then lower: a point less than a step below its target goes up and comes back in the same frame.
void StepPoint(float& point, float target) {
    if (point == target) return;
    if (point < target) point = Single(double(point) + MorphStep);
    if (point > target) point = Single(double(point) - MorphStep);
}

void StepTerrain(Game& game) {
    for (int i = 0; i < GridSize; ++i) {
        float* terrain = game.Terrain[i].data();
        const float* target = game.TerrainTarget[i].data();
        for (int j = 0; j < GridSize; ++j) StepPoint(terrain[j], target[j]);
    }
}

} // namespace

void RaiseBump(Random& rng, HeightGrid& grid) {
    int32_t r = rng.Next(GridSize - 2);
    int32_t c = rng.Next(GridSize - 2);
    // Only the corner is added to; its three neighbours are set from the corner's new value.
    grid[r][c] = Single(double(grid[r][c]) + BumpIncrement(rng));
    grid[r + 1][c] = Single(double(grid[r][c]) + BumpIncrement(rng));
    grid[r + 1][c + 1] = Single(double(grid[r][c]) + BumpIncrement(rng));
    grid[r][c + 1] = Single(double(grid[r][c]) + BumpIncrement(rng));
}

void ScatterPass(Random& rng, HeightGrid& grid, int32_t pass) {
    int32_t r1 = rng.Next(GridSize - 1);
    int32_t c1 = rng.Next(GridSize - 1);
    int32_t r2 = rng.Next(GridSize - 1);
    int32_t c2 = rng.Next(GridSize - 1);
    int32_t k = rng.Next(5);
    grid[r1][c1] = Single(double(grid[r2][c2]) + k * std::sin(double(pass)) / 10.0);
}

void GenerateHeightGrid(Random& rng, HeightGrid& grid, int32_t n) {
    Fill(grid, SeaLevel);
    // n below 1 would make no sense as a count; Random(1) draws once just as Random(0) would.
    int32_t bumps = rng.Next(n < 1 ? 1 : n) + FewestBumps;
    for (int32_t b = 0; b < bumps; ++b) RaiseBump(rng, grid);
    for (int32_t p = 0; p < ScatterPasses; ++p) ScatterPass(rng, grid, p);
}

float HeightAt(const HeightGrid& terrain, float x, float z) { return terrain[GridIndex(x)][GridIndex(z)]; }

float HeightAt(const Game& game, float x, float z) { return HeightAt(game.Terrain, x, z); }

void MorphTerrain(Game& game) {
    game.MorphDone = TerrainArrived(game) ? 1 : 0;
    if (game.MorphDone == 0) {
        StepTerrain(game);
        return;
    }
    // Higher levels raise more bumps on the next shape.
    GenerateHeightGrid(game.Rng, game.TerrainTarget, game.Level * 10 + 90);
}

void FlattenTerrain(Game& game) { Fill(game.Terrain, SeaLevel); }

} // namespace shoals
