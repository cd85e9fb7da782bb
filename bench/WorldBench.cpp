// Timings of the world's per-frame steps against the 33 ms frame: morph, waves, and the terrain and sea drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Game.h"
#include "gl/GlTable.h"
#include "picture/Scene.h"
#include "world/Scene.h"
#include "world/Terrain.h"

namespace shoals {
namespace {

// Two generated grids far apart, so the morph walks every point twice (test and step) for many frames.
std::unique_ptr<Game> MorphingGame() {
    auto game = std::make_unique<Game>();
    game->Level = 1;
    game->Rng.Seed(20240601);
    GenerateHeightGrid(game->Rng, game->Terrain, 100);
    GenerateHeightGrid(game->Rng, game->TerrainTarget, 100);
    for (auto& row : game->TerrainTarget)
        for (float& point : row) point += 5.0f;
    return game;
}

void BM_MorphTerrain(benchmark::State& state) {
    auto game = MorphingGame();
    for (auto _ : state) {
        MorphTerrain(*game);
        benchmark::DoNotOptimize(game->Terrain[45][45]);
    }
}
BENCHMARK(BM_MorphTerrain);

void BM_AnimateWaves(benchmark::State& state) {
    auto game = std::make_unique<Game>();
    for (auto _ : state) {
        AnimateWaves(*game);
        benchmark::DoNotOptimize(game->Ripples[45][45]);
    }
}
BENCHMARK(BM_AnimateWaves);

void BM_GenerateHeightGrid(benchmark::State& state) {
    Random rng;
    rng.Seed(7);
    auto grid = std::make_unique<HeightGrid>();
    for (auto _ : state) {
        GenerateHeightGrid(rng, *grid, 100);
        benchmark::DoNotOptimize((*grid)[0][0]);
    }
}
BENCHMARK(BM_GenerateHeightGrid);

// The drawing through the does-nothing GL table: the cost of the game's own loops and calls.
void BM_DrawTerrainAllLand(benchmark::State& state) {
    FillNullGl(gl);
    auto game = std::make_unique<Game>();
    for (auto& row : game->Terrain) row.fill(0.5f);
    const Assets none;
    const PictureTextures textures = PicturesOf(none);
    for (auto _ : state) DrawTerrain(textures, game->Terrain, 0);
}
BENCHMARK(BM_DrawTerrainAllLand);

// The rippled sea by each of its two paths: with the camera over the sea (the boat mid-sea, argument 0) as indexed
// quads of the cells in view, whose points are placed and judged against the view; past the near edge (the boat
// at 4.2, argument 1) vertex by vertex.
void BM_DrawWaterRippled(benchmark::State& state) {
    FillNullGl(gl);
    auto game = std::make_unique<Game>();
    game->HighQuality = 1;
    game->BoatX = 2.225f;
    game->BoatZ = state.range(0) == 0 ? 2.225f : 4.2f;
    state.SetLabel(SeaGoesByIndices(game->BoatZ) ? "indexed, cells in view" : "vertex by vertex");
    const Assets none;
    const PictureTextures textures = PicturesOf(none);
    const CameraPlace camera{game->BoatX, game->BoatZ, game->CameraLift};
    for (auto _ : state) DrawWater(textures, game->Ripples, game->HighQuality, camera);
}
BENCHMARK(BM_DrawWaterRippled)->Arg(0)->Arg(1);

} // namespace
} // namespace shoals
