// The island grids: generation, the height query, the morph toward the target and the flattening.
#include "world/Terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Game.h"

namespace shoals {
namespace {

// How many draws took the generator from `before` to `after` (the generator has no other way to tell).
int DrawsBetween(Random before, const Random& after, int limit = 100000) {
    // `before` is a copy, so stepping it leaves the caller's generator alone. The states are
    // compared ahead of the first step, so equal generators give 0.
    for (int draws = 0; draws <= limit; ++draws) {
        if (before.State == after.State) return draws;
        before.Advance();
    }
    // No expected count is negative, so running past the limit fails the comparison. The largest
    // case here, n = 2000, needs at most 1 + 2025 * 6 + 1255 = 13406 draws, well below the default
    // limit.
    return -1;
}

void FillGrid(HeightGrid& grid, float height) {
    for (auto& row : grid)
        for (float& point : row) point = height;
}

// 251 scatter passes of five draws: two points of two indices each, and the size of the shift.
constexpr int ScatterDraws = 251 * 5;
// Two draws place the corner and four give the heights of the corner and its three neighbours.
constexpr int DrawsPerBump = 6;

class TerrainTest : public ::testing::Test {
  protected:
    // Declared ahead of `game`, because members are initialised in this order and the reference is
    // bound to what this pointer owns.
    std::unique_ptr<Game> owned = std::make_unique<Game>();
    Game& game = *owned;
};

struct GenerateCase {
    uint32_t Seed;
    int32_t N;
};

class GeneratedGrids : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(GeneratedGrids, FarRowAndColumnStayAtSeaLevel) {
    Random rng;
    rng.Seed(GetParam().Seed);
    HeightGrid grid;
    FillGrid(grid, 7.0f); // whatever the grid held before is overwritten
    GenerateHeightGrid(rng, grid, GetParam().N);
    // A bump's corner index is at most 88 and its neighbours' at most 89, and a scatter pass picks
    // indices up to 89. So index 90 keeps its first fill on both axes.
    for (int k = 0; k < GridSize; ++k) {
        EXPECT_EQ(grid[90][k], SeaLevel) << "row 90, column " << k;
        EXPECT_EQ(grid[k][90], SeaLevel) << "row " << k << ", column 90";
    }
    int land = 0;
    for (const auto& row : grid)
        for (float point : row) land += AboveSeaLevel(point) ? 1 : 0;
    EXPECT_GT(land, 0) << "at least 26 bumps were raised";
}

TEST_P(GeneratedGrids, DrawsOneCountBumpsAndTheScatterInOrder) {
    Random rng;
    rng.Seed(GetParam().Seed);
    Random copy = rng;
    // The copy foretells the generator's first draw, which has to be the bump count. With n = 100
    // that gives 26 to 125 bumps; a draw added ahead of it would break the prediction.
    int bumps = copy.Next(GetParam().N) + 26;
    HeightGrid grid;
    Random before = rng;
    GenerateHeightGrid(rng, grid, GetParam().N);
    EXPECT_EQ(DrawsBetween(before, rng), 1 + bumps * DrawsPerBump + ScatterDraws);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedGrids,
                         ::testing::Values(GenerateCase{1, 1}, GenerateCase{12345, 100},
                                           GenerateCase{0xdeadbeef, 100}, GenerateCase{777, 110},
                                           GenerateCase{42, 2000}));

TEST(GenerateHeightGridTest, FewestBumpsIsTwentySix) {
    // With n = 1 the count draw can only give 0.
    for (uint32_t seed : {1u, 99u, 31337u, 0xffffffffu}) {
        Random rng;
        rng.Seed(seed);
        Random before = rng;
        HeightGrid grid;
        GenerateHeightGrid(rng, grid, 1);
        // 1 + 156 + 1255 = 1412 draws for every seed.
        EXPECT_EQ(DrawsBetween(before, rng), 1 + 26 * DrawsPerBump + ScatterDraws) << "seed " << seed;
    }
}

// Two separate generators must give equal grids point for point, which holds only while the
// heights depend on nothing but the seed and n.
TEST(GenerateHeightGridTest, SameSeedGivesSameGrid) {
    Random a, b;
    a.Seed(2024);
    b.Seed(2024);
    HeightGrid first, second;
    GenerateHeightGrid(a, first, 100);
    GenerateHeightGrid(b, second, 100);
    EXPECT_EQ(first, second);
}

// A grid whose every point differs from its neighbours, so an overwritten neighbour shows.
HeightGrid DistinctGrid() {
    HeightGrid grid;
    // A whole row spans 90 * 0.0001 = 0.009, less than the 0.01 between rows, so no two points
    // share a height: [0][90] is 0.009 and [1][0] is 0.01.
    for (int i = 0; i < GridSize; ++i)
        for (int j = 0; j < GridSize; ++j) grid[i][j] = static_cast<float>(i * 0.01 + j * 0.0001);
    return grid;
}

TEST(RaiseBumpTest, NeighboursAreSetFromTheCornersNewValue) {
    for (uint32_t seed : {3u, 400u, 98765u}) {
        Random rng;
        rng.Seed(seed);
        Random copy = rng;
        // Drawn from the copy in the order RaiseBump must draw: row, column, then the four rises
        // of 0 to 0.4. Swapping any two draws changes the expected points.
        int r = copy.Next(89), c = copy.Next(89);
        double k1 = copy.Next(5) / 10.0, k2 = copy.Next(5) / 10.0, k3 = copy.Next(5) / 10.0,
               k4 = copy.Next(5) / 10.0;

        HeightGrid before = DistinctGrid();
        HeightGrid grid = before;
        RaiseBump(rng, grid);

        // The corner is rounded to float before its neighbours build on it, and their own old
        // heights are dropped. With r = 10, c = 20, k1 = 0.3 and k2 = 0.1 the corner goes from
        // 0.102 to 0.402 and the point at r + 1 becomes 0.502, not 0.212.
        float corner = static_cast<float>(double(before[r][c]) + k1);
        EXPECT_EQ(grid[r][c], corner);
        EXPECT_EQ(grid[r + 1][c], static_cast<float>(double(corner) + k2));
        EXPECT_EQ(grid[r + 1][c + 1], static_cast<float>(double(corner) + k3));
        EXPECT_EQ(grid[r][c + 1], static_cast<float>(double(corner) + k4));
        EXPECT_EQ(rng.State, copy.State) << "six draws";

        int changed = 0;
        for (int i = 0; i < GridSize; ++i)
            for (int j = 0; j < GridSize; ++j) changed += grid[i][j] != before[i][j] ? 1 : 0;
        // At most four rather than exactly four, since a rise of 0 leaves the corner as it was.
        EXPECT_LE(changed, 4);
    }
}

TEST(ScatterPassTest, CopiesOnePointOntoAnotherShiftedBySineOfThePass) {
    // Pass 4: sin(4) is about -0.757, so a draw of k digs up to 0.3 below the copied height.
    Random rng;
    rng.Seed(5150);
    Random copy = rng;
    int r1 = copy.Next(90), c1 = copy.Next(90), r2 = copy.Next(90), c2 = copy.Next(90), k = copy.Next(5);
    HeightGrid before = DistinctGrid();
    HeightGrid grid = before;
    ScatterPass(rng, grid, 4);
    // The factor is sin(4) / 10, so k = 2 puts the point about 0.151 below the copied height. The
    // source is read from `before`, which stays right even when both picks fall on the same point.
    EXPECT_NEAR(grid[r1][c1], before[r2][c2] + k * -0.0756802495, 1e-6);
    EXPECT_EQ(rng.State, copy.State) << "five draws";
}

TEST(AboveSeaLevelTest, StrictlyAboveTheStoredFillValue) {
    EXPECT_FALSE(AboveSeaLevel(SeaLevel));
    // nextafter gives the adjacent float, so the smallest possible step decides. The last check
    // shows that sea level lies below zero: a grid of zeros is land.
    EXPECT_TRUE(AboveSeaLevel(std::nextafter(SeaLevel, 1.0f)));
    EXPECT_FALSE(AboveSeaLevel(std::nextafter(SeaLevel, -1.0f)));
    EXPECT_TRUE(AboveSeaLevel(0.0f));
}

// Index is the coordinate times 20, rounded: 0.125 gives 2.5 and goes to 2, 0.375 gives 7.5 and
// goes to 8. Rounding halves upward would fail on the first.
struct LookupCase {
    float Coordinate;
    int Index;
};

class HeightAtLookup : public TerrainTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(HeightAtLookup, RoundsHalvesToTheEvenIndexOnBothAxes) {
    // The height spells out its own indices, so a swap of axes shows. The fixed coordinate 1.0 is
    // index 20: for 0.375 the two lookups expect 820 and 2008.
    for (int i = 0; i < GridSize; ++i)
        for (int j = 0; j < GridSize; ++j) game.Terrain[i][j] = static_cast<float>(i * 100 + j);
    const LookupCase& c = GetParam();
    EXPECT_EQ(HeightAt(game, c.Coordinate, 1.0f), static_cast<float>(c.Index * 100 + 20)) << "along x";
    EXPECT_EQ(HeightAt(game, 1.0f, c.Coordinate), static_cast<float>(20 * 100 + c.Index)) << "along z";
}

INSTANTIATE_TEST_SUITE_P(Coordinates, HeightAtLookup,
                         ::testing::Values(LookupCase{0.125f, 2}, LookupCase{0.375f, 8}, LookupCase{0.625f, 12},
                                           LookupCase{0.875f, 18}, LookupCase{0.0f, 0}, LookupCase{2.25f, 45},
                                           LookupCase{0.1f, 2}, LookupCase{4.45f, 89},
                                           LookupCase{4.49f, 90}));

TEST_F(TerrainTest, HeightAtNeverReadsOutsideTheGrid) {
    FillGrid(game.Terrain, 1.0f);
    game.Terrain[0][0] = 2.0f;
    game.Terrain[90][90] = 3.0f;
    EXPECT_EQ(HeightAt(game, -1.0f, -1.0f), 2.0f);
    EXPECT_EQ(HeightAt(game, 100.0f, 100.0f), 3.0f);
    // Converting NaN to an integer is undefined in C++, so it has to be dealt with before it
    // becomes an index; it is expected to read the same point as a coordinate below the grid.
    EXPECT_EQ(HeightAt(game, std::nanf(""), std::nanf("")), 2.0f);
}

// A morph between grids of 0.3 everywhere, with the points under test changed.
class MorphTest : public TerrainTest {
  protected:
    void SetUp() override {
        game.Level = 1;
        game.Rng.Seed(77);
        FillGrid(game.Terrain, 0.3f);
        FillGrid(game.TerrainTarget, 0.3f);
    }
};

TEST_F(MorphTest, PointsWithinAStepOfTheirTarget) {
    // The other points are at most 0.01 from their targets, under the 0.025 that keeps a morph
    // going. Without this one the call would renew the target and move nothing.
    game.Terrain[0][0] = 0.8f;               // far away: keeps the morph going
    game.Terrain[1][1] = 0.3f - 0.0005f;     // just below: raised and lowered again
    game.Terrain[2][2] = 0.3f + 0.0005f;     // just above: lowered past the target
    game.Terrain[3][3] = 0.3f - 0.01f;       // well below: one step up
    const float justBelow = game.Terrain[1][1];

    MorphTerrain(game);
    EXPECT_EQ(game.MorphDone, 0);
    // These values pin the order, raise first and then lower: 0.2995 goes to 0.3005 and back,
    // while 0.3005 is only lowered, to 0.2995. Lowering first would bring the second point back to
    // 0.3005.
    EXPECT_NEAR(game.Terrain[1][1], justBelow, 1e-7);
    EXPECT_NEAR(game.Terrain[2][2], 0.3 - 0.0005, 1e-7);
    EXPECT_NEAR(game.Terrain[3][3], 0.3 - 0.009, 1e-7);
    EXPECT_NEAR(game.Terrain[0][0], 0.799, 1e-7);
    EXPECT_EQ(game.Terrain[4][4], 0.3f) << "a point at its target is not touched";

    // From below the target the point is raised and lowered again every frame.
    const float settled = game.Terrain[2][2];
    MorphTerrain(game);
    EXPECT_NEAR(game.Terrain[2][2], settled, 1e-7);
    EXPECT_LT(game.Terrain[2][2], game.TerrainTarget[2][2]);
}

struct ThresholdCase {
    float Terrain;
    float Target;
    bool KeepsGoing;
};

class MorphThreshold : public TerrainTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(MorphThreshold, OnePointDecidesForTheWholeGrid) {
    const ThresholdCase& c = GetParam();
    game.Level = 1;
    game.Rng.Seed(99);
    FillGrid(game.Terrain, 0.0f);
    FillGrid(game.TerrainTarget, 0.0f);
    game.Terrain[45][45] = c.Terrain;
    game.TerrainTarget[45][45] = c.Target;
    // Snapshots of both grids and the generator, because the two outcomes exclude each other:
    // either the terrain steps and the rest stays, or the target is drawn anew and the terrain
    // stays.
    const HeightGrid terrainBefore = game.Terrain;
    const HeightGrid targetBefore = game.TerrainTarget;
    const uint32_t stateBefore = game.Rng.State;

    MorphTerrain(game);

    EXPECT_EQ(game.MorphDone, c.KeepsGoing ? 0 : 1);
    if (c.KeepsGoing) {
        EXPECT_NE(game.Terrain, terrainBefore);
        EXPECT_EQ(game.TerrainTarget, targetBefore);
        EXPECT_EQ(game.Rng.State, stateBefore) << "no new target, no draw";
    } else {
        EXPECT_EQ(game.Terrain, terrainBefore) << "no step in the frame the target is renewed";
        EXPECT_NE(game.TerrainTarget, targetBefore);
    }
}

// The size of the difference counts, not its sign or which grid is higher. 0.025 itself still
// keeps the morph going and 0.0249 ends it.
INSTANTIATE_TEST_SUITE_P(Differences, MorphThreshold,
                         ::testing::Values(ThresholdCase{0.025f, 0.0f, true}, ThresholdCase{0.0f, 0.025f, true},
                                           ThresholdCase{0.0249f, 0.0f, false},
                                           ThresholdCase{0.0f, 0.0249f, false},
                                           ThresholdCase{-0.025f, 0.0f, true},
                                           ThresholdCase{0.0f, -0.0249f, false}));

TEST_F(TerrainTest, EqualGridsRenewTheTargetForTheCurrentLevelWithoutMovingAPoint) {
    game.Level = 3;
    game.Rng.Seed(4242);
    GenerateHeightGrid(game.Rng, game.Terrain, 100);
    game.TerrainTarget = game.Terrain;
    const HeightGrid terrainBefore = game.Terrain;

    Random expectedRng = game.Rng;
    HeightGrid expectedTarget;
    // Level 3 gives n = 120. The expected target is drawn from a copy of the generator taken
    // before the morph, so both grids start from the same state.
    GenerateHeightGrid(expectedRng, expectedTarget, 3 * 10 + 90);

    MorphTerrain(game);
    EXPECT_EQ(game.MorphDone, 1);
    EXPECT_EQ(game.Terrain, terrainBefore);
    EXPECT_EQ(game.TerrainTarget, expectedTarget);
    EXPECT_EQ(game.Rng.State, expectedRng.State);
}

TEST_F(TerrainTest, MorphBetweenGeneratedGridsEndsAndRenews) {
    game.Level = 1;
    game.Rng.Seed(1);
    GenerateHeightGrid(game.Rng, game.Terrain, 100);
    GenerateHeightGrid(game.Rng, game.TerrainTarget, 100);
    int frames = 0;
    // The cap turns a morph that does not settle into a failed check instead of a test that hangs.
    while (frames < 20000) {
        ++frames;
        MorphTerrain(game);
        if (game.MorphDone) break;
    }
    EXPECT_EQ(game.MorphDone, 1);
    EXPECT_GT(frames, 100) << "a point moves a thousandth per frame";
    EXPECT_LT(frames, 20000);
}

TEST_F(TerrainTest, LevelChangeFlattensTheTerrainAndKeepsTheTarget) {
    game.Rng.Seed(8);
    GenerateHeightGrid(game.Rng, game.Terrain, 100);
    GenerateHeightGrid(game.Rng, game.TerrainTarget, 100);
    // Kept to show that flattening touches the terrain alone; the target generated above has to
    // survive it unchanged.
    const HeightGrid target = game.TerrainTarget;
    FlattenTerrain(game);
    for (int i = 0; i < GridSize; ++i)
        for (int j = 0; j < GridSize; ++j) ASSERT_EQ(game.Terrain[i][j], SeaLevel);
    EXPECT_EQ(game.TerrainTarget, target);
    EXPECT_EQ(HeightAt(game, 2.25f, 1.5f), SeaLevel);
}

} // namespace
} // namespace shoals
