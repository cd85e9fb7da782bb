// The scene of a playing frame: the camera over the boat, the island cells, the sea surface and its waves.
#include "world/Scene.h"

#include <cmath>

#include "core/Numbers.h"
#include "gl/GlTable.h"
#include "graphics/QzTexture.h"
#include "world/Terrain.h"

namespace shoals {
namespace {

constexpr double CellSize = 0.05;
constexpr int Cells = GridSize - 1;
// The flat sea stops one cell short of the grid's far edges.
constexpr float FlatSeaEdge = static_cast<float>(4.45);
constexpr double CameraTop = 6.0;

// The corners of cell (i, j) in drawing order, with the texture corner each one takes.
struct Corner {
    int Di, Dj;
    float S, T;
};
constexpr Corner CellCorners[4] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 1}, {0, 1, 0, 1}};

float GridCoordinate(int index) { return Single(CellSize * index); }

bool CellHasLand(const HeightGrid& grid, int i, int j) {
    for (const Corner& corner : CellCorners)
        if (AboveSeaLevel(grid[i + corner.Di][j + corner.Dj])) return true;
    return false;
}

// Land corners are opaque and sea corners transparent, so a shore cell fades into the water.
void DrawTerrainCell(const HeightGrid& grid, int i, int j) {
    for (const Corner& corner : CellCorners) {
        int a = i + corner.Di;
        int b = j + corner.Dj;
        float height = grid[a][b];
        gl.glColor4f(1, 1, 1, AboveSeaLevel(height) ? 1.0f : 0.0f);
        gl.glTexCoord2f(corner.S, corner.T);
        gl.glVertex3f(GridCoordinate(a), height, GridCoordinate(b));
    }
}

void DrawRippledSea(const HeightGrid& ripples) {
    for (int i = 0; i < Cells; ++i)
        for (int j = 0; j < Cells; ++j)
            for (const Corner& corner : CellCorners) {
                int a = i + corner.Di;
                int b = j + corner.Dj;
                gl.glVertex3f(GridCoordinate(a), ripples[a][b], GridCoordinate(b));
            }
}

// Sphere mapping generates the texture coordinates, so the flat quad needs none of its own.
void DrawFlatSea() {
    gl.glVertex3f(0, 0, 0);
    gl.glVertex3f(FlatSeaEdge, 0, 0);
    gl.glVertex3f(FlatSeaEdge, 0, FlatSeaEdge);
    gl.glVertex3f(0, 0, FlatSeaEdge);
}

float RippleHeight(int i, int j, int32_t frameCounter) {
    double phase = frameCounter / 10.0;
    return Single(std::sin(i + phase) * std::cos(j + phase) / 50.0);
}

} // namespace

void PlaceCamera(Game& game) {
    game.CameraLift = DescendedCameraLift(game);
    AimCamera(game.BoatX, game.BoatZ, game.CameraLift);
}

float DescendedCameraLift(const Game& game) {
    // No cut-off: the descent keeps 95 % each frame and never quite reaches 0.
    if (game.TimeLeft != 0 && game.CameraLift > 0)
        return Single(double(game.CameraLift) - double(game.CameraLift) / 20.0);
    return game.CameraLift;
}

void AimCamera(float boatX, float boatZ, float lift) {
    double x = boatX;
    double z = boatZ;
    gl.gluLookAt(x, 1.0, z + 1.0, x, 0.0, z, 0.0, 2.0, 1.0);
    gl.glTranslatef(0, -lift, 0);
}

void RaiseCamera(Game& game) {
    double lift = game.CameraLift;
    game.CameraLift = Single(lift + 0.05 + (CameraTop - lift) / 10.0);
}

void DrawTerrain(const Game& game) {
    gl.glColor4f(1, 1, 1, 1);
    UploadTexture(game.LevelTextures[game.LevelTextureIndex]);
    gl.glEnable(GL_TEXTURE_2D);
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.glBegin(GL_QUADS);
    // Cells whose corners all lie at or below sea level are the sea floor, which is never drawn.
    for (int i = 0; i < Cells; ++i)
        for (int j = 0; j < Cells; ++j)
            if (CellHasLand(game.Terrain, i, j)) DrawTerrainCell(game.Terrain, i, j);
    gl.glEnd();
}

void DrawWater(const Game& game) {
    DrawWater(game, game.Ripples, game.HighQuality);
}

void DrawWater(const Game& game, const HeightGrid& ripples, uint8_t highQuality) {
    EnableSphereMap();
    gl.glColor4f(1, 1, 1, static_cast<float>(0.4));
    UploadTexture(game.SkyTexture);
    gl.glEnable(GL_TEXTURE_2D);
    gl.glPolygonMode(GL_FRONT, GL_FILL);
    gl.glBegin(GL_QUADS);
    if (highQuality == 1)
        DrawRippledSea(ripples);
    else
        DrawFlatSea();
    gl.glEnd();
    gl.glDisable(GL_TEXTURE_2D);
    DisableSphereMap();
    // Everything drawn after the sea in this frame stands on this shift.
    gl.glTranslatef(0, 0, static_cast<float>(0.05));
}

void AnimateWaves(Game& game) {
    game.FrameCounter += 1;
    for (int i = 0; i < GridSize; ++i)
        for (int j = 0; j < GridSize; ++j) game.Ripples[i][j] = RippleHeight(i, j, game.FrameCounter);
    RefreshSineTable(game, 100);
}

void RefreshSineTable(Game& game, int32_t last) {
    if (last > SineTableSize - 1) last = SineTableSize - 1;
    double phase = game.FrameCounter / 50.0;
    for (int32_t k = 0; k <= last; ++k) game.SineTable[k] = Single(std::sin(3.0 * k / 100.0 + phase));
}

} // namespace shoals
