// The scene as a picture draws it: the island cells, the flat and the rippled sea, the camera over the boat.
#include "picture/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Game.h"
#include "gl/GlTable.h"
#include "picture/Textures.h"
#include "world/Scene.h"
#include "world/Terrain.h"

namespace shoals {
namespace {

void FillGrid(HeightGrid& grid, float height) {
    for (auto& row : grid)
        for (float& point : row) point = height;
}

// The calls inside the first glBegin ... glEnd batch.
std::vector<GlCall> FirstBatch(const GlRecording& rec) {
    std::vector<GlCall> inside;
    bool open = false;
    for (const GlCall& call : rec.Calls) {
        if (call.Name == "glBegin") {
            open = true;
            continue;
        }
        if (call.Name == "glEnd" && open) break;
        if (open) inside.push_back(call);
    }
    return inside;
}

int IndexOf(const GlRecording& rec, const std::string& name, std::vector<double> args) {
    for (size_t i = 0; i < rec.Calls.size(); ++i)
        if (rec.Calls[i].Name == name && rec.Calls[i].Args == args) return static_cast<int>(i);
    return -1;
}

class ScenePicture : public ::testing::Test {
  protected:
    std::unique_ptr<Game> owned = std::make_unique<Game>();
    Game& game = *owned;
    Assets pictures; // none read
    GlRecording rec;

    void SetUp() override {
        FillRecordingGl(gl, rec);
        FillGrid(game.Terrain, SeaLevel);
        game.BoatX = game.BoatZ = 2.225f;
        game.TimeLeft = 50;
    }
    void TearDown() override { FillNullGl(gl); }

    // The islands and the sea as a picture draws them from this game's values.
    void DrawTerrainOfGame() { DrawTerrain(PicturesOf(pictures), game.Terrain, game.LevelTextureIndex); }
    void DrawWaterOfGame(const ViewReach& reach = ViewReach{}) {
        DrawWater(PicturesOf(pictures), game.Ripples, game.HighQuality,
                  CameraPlace{game.BoatX, game.BoatZ, game.CameraLift}, reach);
    }
};

struct Vertex {
    int A, B;
};

// The first call that draws: an immediate-mode batch or an array draw.
int FirstDraw(const GlRecording& rec) {
    for (size_t i = 0; i < rec.Calls.size(); ++i) {
        const std::string& name = rec.Calls[i].Name;
        if (name == "glBegin" || name == "glDrawArrays" || name == "glDrawElements") return static_cast<int>(i);
    }
    return -1;
}

size_t DrawnVertices(const GlRecording& rec) {
    size_t count = 0;
    for (const DrawnBatch& batch : rec.Batches) count += batch.Vertices.size();
    return count;
}

TEST_F(ScenePicture, OneLandPointDrawsItsFourCellsOpaqueOnlyAtThatCorner) {
    game.Terrain[10][20] = 0.3f;
    DrawTerrainOfGame();

    ASSERT_GE(rec.Calls.size(), 1u);
    EXPECT_EQ(rec.Calls[0].Name, "glColor4f");
    EXPECT_EQ(rec.Calls[0].Args, (std::vector<double>{1, 1, 1, 1}));
    int texturing = IndexOf(rec, "glEnable", {double(GL_TEXTURE_2D)});
    int fill = IndexOf(rec, "glPolygonMode", {double(GL_FRONT_AND_BACK), double(GL_FILL)});
    ASSERT_GE(texturing, 0);
    EXPECT_LT(texturing, fill);
    EXPECT_LT(fill, FirstDraw(rec));

    // Cells (9,19), (9,20), (10,19), (10,20): i outer, j inner; corners (i,j) (i+1,j) (i+1,j+1) (i,j+1).
    const std::vector<Vertex> corners = {
        {9, 19},  {10, 19}, {10, 20}, {9, 20},  {9, 20},  {10, 20}, {10, 21}, {9, 21},
        {10, 19}, {11, 19}, {11, 20}, {10, 20}, {10, 20}, {11, 20}, {11, 21}, {10, 21}};
    const std::array<double, 2> texture[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ASSERT_EQ(rec.Batches.size(), 1u);
    const DrawnBatch& batch = rec.Batches[0];
    EXPECT_EQ(batch.Mode, GL_QUADS);
    ASSERT_EQ(batch.Vertices.size(), corners.size());
    for (size_t v = 0; v < corners.size(); ++v) {
        const DrawnVertex& vertex = batch.Vertices[v];
        const Vertex& c = corners[v];
        bool land = c.A == 10 && c.B == 20;
        SCOPED_TRACE("vertex " + std::to_string(v));
        EXPECT_EQ(vertex.Colour, (std::array<double, 4>{1, 1, 1, land ? 1.0 : 0.0}));
        EXPECT_EQ(vertex.TexCoord, texture[v % 4]);
        EXPECT_EQ(vertex.Position[0], double(static_cast<float>(0.05 * c.A)));
        EXPECT_EQ(vertex.Position[1], double(land ? 0.3f : SeaLevel));
        EXPECT_EQ(vertex.Position[2], double(static_cast<float>(0.05 * c.B)));
    }
}

// The islands are sent as plain quads from client arrays, which llvmpipe cuts into triangles as it cut the
// quads of glBegin and glEnd; the arrays are switched off again for the drawing that follows.
TEST_F(ScenePicture, IslandCellsAreOneArrayDrawOfPlainQuadsWithItsArraysOffAfterwards) {
    game.Terrain[40][40] = 1.0f;
    game.Terrain[80][5] = 1.0f;
    DrawTerrainOfGame();
    const std::vector<GlCall> draws = rec.Named("glDrawArrays");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Args, (std::vector<double>{GL_QUADS, 0, 32}));
    EXPECT_TRUE(rec.Named("glDrawElements").empty());
    EXPECT_FALSE(rec.VertexArray.Enabled);
    EXPECT_FALSE(rec.ColourArray.Enabled);
    EXPECT_FALSE(rec.TexCoordArray.Enabled);
}

struct CellCase {
    const char* Title;
    float Height; // at point (0, 0), the corner of cell (0, 0) only
    size_t Vertices;
};

class TerrainCells : public ScenePicture, public ::testing::WithParamInterface<CellCase> {};

TEST_P(TerrainCells, DrawnOnlyWithACornerAboveTheStoredSeaLevel) {
    game.Terrain[0][0] = GetParam().Height;
    DrawTerrainOfGame();
    EXPECT_EQ(DrawnVertices(rec), GetParam().Vertices);
    // No cell, no draw.
    EXPECT_EQ(rec.Batches.size(), GetParam().Vertices == 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, TerrainCells,
    ::testing::Values(CellCase{"AtSeaLevel", SeaLevel, 0}, CellCase{"Pit", -0.5f, 0},
                      CellCase{"HairAbove", std::nextafter(SeaLevel, 1.0f), 4},
                      CellCase{"UnderWater", -0.05f, 4}, CellCase{"Island", 1.0f, 4}),
    [](const auto& info) { return std::string(info.param.Title); });

TEST_F(ScenePicture, FlatWaterIsOneQuadShortOfTheFarEdgeThenTheShift) {
    game.HighQuality = 0;
    DrawWaterOfGame();

    const float edge = static_cast<float>(4.45);
    EXPECT_NE(IndexOf(rec, "glColor4f", {1, 1, 1, double(static_cast<float>(0.4))}), -1);
    std::vector<GlCall> batch = FirstBatch(rec);
    ASSERT_EQ(batch.size(), 4u);
    const std::vector<std::vector<double>> expected = {
        {0, 0, 0}, {edge, 0, 0}, {edge, 0, edge}, {0, 0, edge}};
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_EQ(batch[v].Name, "glVertex3f");
        EXPECT_EQ(batch[v].Args, expected[v]);
    }
    EXPECT_NE(IndexOf(rec, "glPolygonMode", {double(GL_FRONT), double(GL_FILL)}), -1);
    EXPECT_GT(IndexOf(rec, "glDisable", {double(GL_TEXTURE_2D)}), IndexOf(rec, "glEnd", {}));
    ASSERT_FALSE(rec.Calls.empty());
    EXPECT_EQ(rec.Calls.back().Name, "glTranslatef");
    EXPECT_EQ(rec.Calls.back().Args, (std::vector<double>{0, 0, double(static_cast<float>(0.05))}));
}

// With the camera beyond the sea's near edge the sea goes as it always went: every cell, vertex by vertex.
TEST_F(ScenePicture, NearTheNearEdgeTheRippledSeaIsEveryCellVertexByVertex) {
    game.HighQuality = 1;
    game.BoatZ = 4.0f;
    FillGrid(game.Ripples, 0.0f);
    game.Ripples[1][0] = 0.01f;
    game.Ripples[89][90] = -0.02f;
    DrawWaterOfGame();

    ASSERT_EQ(rec.Batches.size(), 1u);
    EXPECT_EQ(rec.Batches[0].Call, "glBegin");
    EXPECT_EQ(rec.Batches[0].Mode, GL_QUADS);
    const std::vector<DrawnVertex>& vertices = rec.Batches[0].Vertices;
    ASSERT_EQ(vertices.size(), 90u * 90u * 4u);
    EXPECT_EQ(vertices[1].Position, (std::array<double, 4>{double(0.05f), double(0.01f), 0, 1}));
    // The last cell (89, 89): its last corner is (89, 90).
    EXPECT_EQ(vertices.back().Position,
              (std::array<double, 4>{double(static_cast<float>(0.05 * 89)), double(-0.02f), 4.5, 1}));
    EXPECT_LT(FirstDraw(rec), IndexOf(rec, "glDisable", {double(GL_TEXTURE_2D)}));
    EXPECT_EQ(rec.Calls.back().Name, "glTranslatef");
}

struct NearEdgeCase {
    float BoatZ;
    bool Indexed;
};

class SeaPath : public ScenePicture, public ::testing::WithParamInterface<NearEdgeCase> {};

// Indexed while the camera, a unit behind the boat, is over the sea by more than a tenth of a unit.
TEST_P(SeaPath, IndexedOnlyWhileTheCameraIsWellOverTheSea) {
    EXPECT_EQ(SeaGoesByIndices(GetParam().BoatZ), GetParam().Indexed);
}

INSTANTIATE_TEST_SUITE_P(BoatZ, SeaPath,
                         ::testing::Values(NearEdgeCase{0.05f, true}, NearEdgeCase{2.225f, true},
                                           NearEdgeCase{3.39f, true}, NearEdgeCase{3.41f, false},
                                           NearEdgeCase{4.45f, false}));

// The cells sent as indexed quads: each quad is one cell's own four points, in the cells' old order.
std::vector<int> SentSeaCells(const GlRecording& rec) {
    std::vector<int> cells;
    if (rec.Batches.size() != 1) return cells;
    const std::vector<DrawnVertex>& vertices = rec.Batches[0].Vertices;
    const Vertex corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t k = 0; k + 3 < vertices.size(); k += 4) {
        const int i = static_cast<int>(std::lround(vertices[k].Position[0] / 0.05));
        const int j = static_cast<int>(std::lround(vertices[k].Position[2] / 0.05));
        for (int c = 0; c < 4; ++c) {
            const int a = i + corner[c].A, b = j + corner[c].B;
            EXPECT_EQ(vertices[k + c].Position[0], double(static_cast<float>(0.05 * a))) << "cell " << i << "," << j;
            EXPECT_EQ(vertices[k + c].Position[2], double(static_cast<float>(0.05 * b))) << "cell " << i << "," << j;
        }
        cells.push_back(i * 90 + j);
    }
    return cells;
}

// The sea is sent from its 91 x 91 points through the corners of each cell: every cell sent takes its own four
// points at their ripple heights, in the order of glBegin and glEnd, so a fault in the corner table moves a corner.
TEST_F(ScenePicture, TheRippledSeaIsIndexedQuadsReachingEachCellsOwnCorners) {
    game.HighQuality = 1;
    for (int a = 0; a < GridSize; ++a)
        for (int b = 0; b < GridSize; ++b) game.Ripples[a][b] = static_cast<float>(a * 100 + b) / 100000;
    DrawWaterOfGame();

    ASSERT_EQ(rec.Batches.size(), 1u);
    EXPECT_EQ(rec.Batches[0].Call, "glDrawElements");
    EXPECT_EQ(rec.Batches[0].Mode, GL_QUADS);
    const std::vector<GlCall> pointers = rec.Named("glVertexPointer");
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].Args[0], 3); // x, y, z of each point, once

    const std::vector<int> cells = SentSeaCells(rec);
    ASSERT_FALSE(cells.empty());
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
    EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end()) << "a cell sent twice";
    for (const DrawnVertex& vertex : rec.Batches[0].Vertices) {
        const int a = static_cast<int>(std::lround(vertex.Position[0] / 0.05));
        const int b = static_cast<int>(std::lround(vertex.Position[2] / 0.05));
        ASSERT_EQ(vertex.Position[1], double(static_cast<float>(a * 100 + b) / 100000)) << a << "," << b;
        ASSERT_EQ(vertex.Colour, (std::array<double, 4>{1, 1, 1, double(static_cast<float>(0.4))}));
    }
    EXPECT_FALSE(rec.VertexArray.Enabled);
}

// Where a point lands in the projection's clip space, worked out here from the camera's definition (gluLookAt's
// eye, centre and up; the world lowered by the lift; the frustum of 0.005 times the reach on each side at 0.005)
// in double precision.
std::array<double, 4> ClipPosition(const Game& game, const ViewReach& reach, double x, double y, double z) {
    const double eye[3] = {game.BoatX, 1.0, game.BoatZ + 1.0};
    const double centre[3] = {game.BoatX, 0.0, game.BoatZ};
    double f[3] = {centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]};
    const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (double& v : f) v /= fl;
    const double up[3] = {0, 2, 1};
    double side[3] = {f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2], f[0] * up[1] - f[1] * up[0]};
    const double sl = std::sqrt(side[0] * side[0] + side[1] * side[1] + side[2] * side[2]);
    for (double& v : side) v /= sl;
    const double u[3] = {side[1] * f[2] - side[2] * f[1], side[2] * f[0] - side[0] * f[2],
                         side[0] * f[1] - side[1] * f[0]};
    const double p[3] = {x - eye[0], y - game.CameraLift - eye[1], z - eye[2]};
    const double ex = side[0] * p[0] + side[1] * p[1] + side[2] * p[2];
    const double ey = u[0] * p[0] + u[1] * p[1] + u[2] * p[2];
    const double ez = -(f[0] * p[0] + f[1] * p[1] + f[2] * p[2]);
    const double n = 0.005, far = 10000.0;
    const double l = -n * reach.Left, r = n * reach.Right, b = -n * reach.Bottom, t = n * reach.Top;
    return {2 * n / (r - l) * ex + (r + l) / (r - l) * ez, 2 * n / (t - b) * ey + (t + b) / (t - b) * ez,
            -(far + n) / (far - n) * ez - 2 * far * n / (far - n), -ez};
}

bool OutsideOneSide(const std::array<std::array<double, 4>, 4>& corners) {
    for (int axis = 0; axis < 3; ++axis)
        for (int sign : {-1, 1}) {
            if (axis == 2 && sign == 1) continue; // nothing on the sea is near the far plane
            bool all = true;
            for (const auto& c : corners) all = all && sign * c[axis] > c[3];
            if (all) return true;
        }
    return false;
}

struct ViewCase {
    float BoatX, BoatZ, Lift, Ripple;
    ViewReach Reach{};     // the design's, or a widescreen picture's
    bool AddsCells = true; // a wider reach shows cells the design's does not
};

class SeaInView : public ScenePicture, public ::testing::WithParamInterface<ViewCase> {};

// A cell left out is one that cannot show a pixel: all its corners lie beyond the same side of the view, the
// wider view of a widescreen picture too. And the saving is real: the cells under and behind the camera are
// left out.
TEST_P(SeaInView, OnlyCellsWhollyBeyondASideOfTheViewAreLeftOut) {
    const ViewCase& view = GetParam();
    game.HighQuality = 1;
    game.BoatX = view.BoatX;
    game.BoatZ = view.BoatZ;
    game.CameraLift = view.Lift;
    for (int a = 0; a < GridSize; ++a)
        for (int b = 0; b < GridSize; ++b) game.Ripples[a][b] = (a + b) % 2 == 0 ? view.Ripple : -view.Ripple;
    DrawWaterOfGame(view.Reach);
    const std::vector<int> cells = SentSeaCells(rec);
    ASSERT_FALSE(cells.empty());

    size_t next = 0, left = 0;
    for (int cell = 0; cell < 90 * 90; ++cell) {
        if (next < cells.size() && cells[next] == cell) {
            ++next;
            continue;
        }
        ++left;
        const int i = cell / 90, j = cell % 90;
        std::array<std::array<double, 4>, 4> corners;
        const Vertex corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int c = 0; c < 4; ++c) {
            const int a = i + corner[c].A, b = j + corner[c].B;
            corners[c] = ClipPosition(game, view.Reach, static_cast<float>(0.05 * a), game.Ripples[a][b],
                                      static_cast<float>(0.05 * b));
        }
        ASSERT_TRUE(OutsideOneSide(corners)) << "cell (" << i << ", " << j << ") left out but in view";
    }
    EXPECT_EQ(next, cells.size());
    const double behindCamera = (4.5 - (view.BoatZ + 1.0)) / 4.5;
    EXPECT_GE(double(left) / (90 * 90), behindCamera * 0.9) << left << " cells left out";
    if (view.Reach == ViewReach{}) return;
    // The wider view sends every cell the design's sends, and the cells it adds at its sides.
    rec.Clear();
    DrawWaterOfGame();
    const std::vector<int> designCells = SentSeaCells(rec);
    EXPECT_TRUE(std::includes(cells.begin(), cells.end(), designCells.begin(), designCells.end()));
    if (view.AddsCells) {
        EXPECT_GT(cells.size(), designCells.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, SeaInView,
                         ::testing::Values(ViewCase{2.225f, 2.225f, 0, 0.03f}, ViewCase{0.05f, 0.05f, 0, 0.03f},
                                           ViewCase{4.45f, 1.0f, 0, 0.05f}, ViewCase{1.5f, 3.35f, 0, 0.03f},
                                           ViewCase{2.225f, 2.225f, 3.0f, 0.03f},
                                           ViewCase{2.225f, 0.5f, 6.0f, 0.05f},
                                           // 16:9 (853 x 480), 21:9 (1138 x 480), and a 3:4 window (480 x 640).
                                           ViewCase{2.225f, 2.225f, 0, 0.03f, {852.0 / 640, 854.0 / 640, 1, 1}},
                                           ViewCase{0.05f, 0.05f, 0, 0.03f, {1138.0 / 640, 1138.0 / 640, 1, 1}},
                                           ViewCase{4.45f, 1.0f, 0, 0.05f, {1138.0 / 640, 1138.0 / 640, 1, 1}},
                                           // Lifted high, the design's view already holds the sea's width.
                                           ViewCase{2.225f, 0.5f, 6.0f, 0.05f, {852.0 / 640, 854.0 / 640, 1, 1}, false},
                                           ViewCase{2.225f, 2.225f, 0, 0.03f, {1, 1, 640.0 / 360, 640.0 / 360}}));

TEST_F(ScenePicture, CameraLooksDownFromAboveTheBoatAndLowersTheWorldByItsLift) {
    game.CameraLift = 6.0f;
    PlaceCamera(game.BoatX, game.BoatZ, game.CameraLift);
    ASSERT_EQ(rec.Calls.size(), 2u);
    const double x = 2.225f;
    EXPECT_EQ(rec.Calls[0].Name, "gluLookAt");
    EXPECT_EQ(rec.Calls[0].Args, (std::vector<double>{x, 1, x + 1.0, x, 0, x, 0, 2, 1}));
    EXPECT_EQ(rec.Calls[1].Name, "glTranslatef");
    EXPECT_EQ(rec.Calls[1].Args, (std::vector<double>{0, -6, 0}));
}

TEST_F(ScenePicture, RightAfterALevelChangeNoTerrainIsDrawn) {
    FillGrid(game.Terrain, 2.0f);
    FlattenTerrain(game);
    DrawTerrainOfGame();
    EXPECT_EQ(DrawnVertices(rec), 0u);
}

} // namespace
} // namespace shoals
