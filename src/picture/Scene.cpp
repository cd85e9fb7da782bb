// The scene of a playing picture: the camera over the boat, the island cells and the sea surface.
#include "picture/Scene.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "core/Numbers.h"
#include "gl/GlTable.h"
#include "picture/Textures.h"
#include "world/Terrain.h"

namespace shoals {
namespace {

constexpr double CellSize = 0.05;
constexpr int Cells = GridSize - 1;
// The flat sea stops one cell short of the grid's far edges.
constexpr float FlatSeaEdge = static_cast<float>(4.45);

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

// ---- the island cells: four corners of their own each, since every cell spans its texture once ----

struct CellCornerVertex {
    float X, Y, Z;
    float R, G, B, A;
    float S, T;
};
constexpr int MaxCellCorners = Cells * Cells * 4;
// Filled anew for every frame's islands; never allocated during play.
std::array<CellCornerVertex, MaxCellCorners> IslandCorners;

// Land corners are opaque and sea corners transparent, so a shore cell fades into the water.
CellCornerVertex* AddTerrainCell(const HeightGrid& grid, int i, int j, CellCornerVertex* out) {
    for (const Corner& corner : CellCorners) {
        int a = i + corner.Di;
        int b = j + corner.Dj;
        float height = grid[a][b];
        *out++ = {GridCoordinate(a), height, GridCoordinate(b), 1, 1, 1, AboveSeaLevel(height) ? 1.0f : 0.0f,
                  corner.S, corner.T};
    }
    return out;
}

// One draw of plain quads from client arrays: a non-indexed draw takes the driver's path of glBegin and glEnd, so
// llvmpipe cuts the cells into the very triangles it cut them into when they were sent vertex by vertex.
void DrawIslandCells(int corners) {
    if (corners == 0) return;
    constexpr GLsizei Stride = sizeof(CellCornerVertex);
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    gl.glEnableClientState(GL_COLOR_ARRAY);
    gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.glVertexPointer(3, GL_FLOAT, Stride, &IslandCorners[0].X);
    gl.glColorPointer(4, GL_FLOAT, Stride, &IslandCorners[0].R);
    gl.glTexCoordPointer(2, GL_FLOAT, Stride, &IslandCorners[0].S);
    gl.glDrawArrays(GL_QUADS, 0, corners);
    gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.glDisableClientState(GL_COLOR_ARRAY);
    gl.glDisableClientState(GL_VERTEX_ARRAY);
}

// ---- the rippled sea: every grid point is a corner of up to four cells and is sent once ----

constexpr int SeaPoints = GridSize * GridSize;
constexpr int SeaCorners = Cells * Cells * 4;

int PointIndex(int a, int b) { return a * GridSize + b; }

// The four corners of every cell, in the cells' drawing order, as indices into the grid's points.
std::array<uint16_t, SeaCorners> MakeSeaCorners() {
    static_assert(SeaPoints <= 65536, "the sea's points are indexed with 16 bits");
    std::array<uint16_t, SeaCorners> corners{};
    size_t k = 0;
    for (int i = 0; i < Cells; ++i)
        for (int j = 0; j < Cells; ++j)
            for (const Corner& corner : CellCorners)
                corners[k++] = static_cast<uint16_t>(PointIndex(i + corner.Di, j + corner.Dj));
    return corners;
}

const std::array<uint16_t, SeaCorners> SeaCornerIndices = MakeSeaCorners();
std::array<float, SeaPoints * 3> SeaPointCoordinates;
// Per grid point, the sides of the view it lies clearly beyond (one bit each); a cell all of whose corners lie
// beyond the same side cannot show a pixel.
std::array<uint8_t, SeaPoints> SeaPointOutside;
// The corners of the cells that may show, filled anew every frame; never allocated during play.
std::array<uint16_t, SeaCorners> SeaCornersInView;

// The camera looks from (x, 1 + lift, z + 1) at the boat, down at 45 degrees, and sees 45 degrees to every side
// (the projection's near plane is 0.005 on each side at a distance of 0.005), further on a side a widescreen
// picture widens: there a point at depth d is in view up to d times the side's reach. In the camera's frame a
// point lies at depth (dy + dz) / sqrt 2 and height (dz - dy) / sqrt 2, where dy and dz are the eye's height and
// z above the point's. A point counts as beyond a side only when it is a hundredth of a unit beyond it, far more
// than single-precision rounding can move it.
constexpr float ViewMargin = 0.01f;
constexpr float NearDistance = 0.005f;
constexpr uint8_t BeyondLeft = 1, BeyondRight = 2, BeyondBottom = 4, BeyondTop = 8, BeforeNear = 16;

struct SeaCamera {
    double X, Y, Z;
};

SeaCamera CameraOverBoat(const CameraPlace& camera) {
    return {double(camera.BoatX), 1.0 + double(camera.Lift), double(camera.BoatZ) + 1.0};
}

uint8_t SidesBeyond(const SeaCamera& eye, const ViewReach& reach, double x, double y, double z) {
    const double dy = eye.Y - y, dz = eye.Z - z;
    const double depth = (dy + dz) / std::sqrt(2.0);
    const double height = (dz - dy) / std::sqrt(2.0);
    const double across = x - eye.X;
    uint8_t sides = 0;
    if (across < -depth * reach.Left - ViewMargin) sides |= BeyondLeft;
    if (across > depth * reach.Right + ViewMargin) sides |= BeyondRight;
    if (height < -depth * reach.Bottom - ViewMargin) sides |= BeyondBottom;
    if (height > depth * reach.Top + ViewMargin) sides |= BeyondTop;
    if (depth < NearDistance - ViewMargin) sides |= BeforeNear;
    return sides;
}

// Every point once: its place (the ripple its height) and the sides of the view it lies beyond.
void PlaceSeaPoints(const HeightGrid& ripples, const SeaCamera& eye, const ViewReach& reach) {
    for (int a = 0; a < GridSize; ++a)
        for (int b = 0; b < GridSize; ++b) {
            const int k = PointIndex(a, b);
            float* point = &SeaPointCoordinates[static_cast<size_t>(k) * 3];
            point[0] = GridCoordinate(a);
            point[1] = ripples[a][b];
            point[2] = GridCoordinate(b);
            SeaPointOutside[static_cast<size_t>(k)] = SidesBeyond(eye, reach, point[0], point[1], point[2]);
        }
}

// The corners of every cell that may show, in the cells' old order; returns how many.
int GatherSeaCornersInView() {
    int count = 0;
    for (int cell = 0; cell < Cells * Cells; ++cell) {
        const uint16_t* corners = &SeaCornerIndices[static_cast<size_t>(cell) * 4];
        const uint8_t commonSides = SeaPointOutside[corners[0]] & SeaPointOutside[corners[1]] &
                                    SeaPointOutside[corners[2]] & SeaPointOutside[corners[3]];
        if (commonSides != 0) continue;
        for (int c = 0; c < 4; ++c) SeaCornersInView[static_cast<size_t>(count++)] = corners[c];
    }
    return count;
}

// Vertex by vertex, every cell, as the sea has always been sent.
void SendRippledSeaVertexByVertex(const HeightGrid& ripples) {
    gl.glBegin(GL_QUADS);
    for (int i = 0; i < Cells; ++i)
        for (int j = 0; j < Cells; ++j)
            for (const Corner& corner : CellCorners) {
                int a = i + corner.Di;
                int b = j + corner.Dj;
                gl.glVertex3f(GridCoordinate(a), ripples[a][b], GridCoordinate(b));
            }
    gl.glEnd();
}

} // namespace

// The sea's cells beyond the grid's near edge lie below the view while the camera, a unit behind the boat, is
// over the sea; then every stretch of quads the driver takes at once reaches out of the view, and llvmpipe cuts
// each of them into the triangles (0, 1, 3) and (1, 2, 3) of its corners, as it cuts indexed quads always. With
// the camera beyond the near edge it cut stretches wholly in view the other way, so there the sea is sent as it
// always was.
bool SeaGoesByIndices(float boatZ) { return double(boatZ) + 1.0 < SeaNearEdge - SeaIndexMargin; }

namespace {

// Indexed quads of the cells that may show: each point goes through the vertex stage once instead of four times,
// and the cells wholly beyond a side of the view (those under and behind the camera, a third of the sea) are not
// sent at all.
void DrawRippledSea(const HeightGrid& ripples, const CameraPlace& camera, const ViewReach& reach) {
    if (!SeaGoesByIndices(camera.BoatZ)) {
        SendRippledSeaVertexByVertex(ripples);
        return;
    }
    PlaceSeaPoints(ripples, CameraOverBoat(camera), reach);
    const int corners = GatherSeaCornersInView();
    if (corners == 0) return;
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    gl.glVertexPointer(3, GL_FLOAT, 0, SeaPointCoordinates.data());
    gl.glDrawElements(GL_QUADS, corners, GL_UNSIGNED_SHORT, SeaCornersInView.data());
    gl.glDisableClientState(GL_VERTEX_ARRAY);
}

// Sphere mapping generates the texture coordinates, so the flat quad needs none of its own.
void DrawFlatSea() {
    gl.glBegin(GL_QUADS);
    gl.glVertex3f(0, 0, 0);
    gl.glVertex3f(FlatSeaEdge, 0, 0);
    gl.glVertex3f(FlatSeaEdge, 0, FlatSeaEdge);
    gl.glVertex3f(0, 0, FlatSeaEdge);
    gl.glEnd();
}

} // namespace

void PlaceCamera(float boatX, float boatZ, float lift) {
    double x = boatX;
    double z = boatZ;
    gl.gluLookAt(x, 1.0, z + 1.0, x, 0.0, z, 0.0, 2.0, 1.0);
    gl.glTranslatef(0, -lift, 0);
}

void DrawTerrain(const PictureTextures& textures, const HeightGrid& terrain, int32_t levelTextureIndex) {
    gl.glColor4f(1, 1, 1, 1);
    UploadTexture(textures.Level[static_cast<size_t>(levelTextureIndex)]);
    gl.glEnable(GL_TEXTURE_2D);
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Cells whose corners all lie at or below sea level are the sea floor, which is never drawn.
    CellCornerVertex* end = IslandCorners.data();
    for (int i = 0; i < Cells; ++i)
        for (int j = 0; j < Cells; ++j)
            if (CellHasLand(terrain, i, j)) end = AddTerrainCell(terrain, i, j, end);
    DrawIslandCells(static_cast<int>(end - IslandCorners.data()));
}

void DrawWater(const PictureTextures& textures, const HeightGrid& ripples, uint8_t highQuality,
               const CameraPlace& camera, const ViewReach& reach) {
    EnableSphereMap();
    gl.glColor4f(1, 1, 1, static_cast<float>(0.4));
    UploadTexture(textures.Sky);
    gl.glEnable(GL_TEXTURE_2D);
    gl.glPolygonMode(GL_FRONT, GL_FILL);
    if (highQuality == 1)
        DrawRippledSea(ripples, camera, reach);
    else
        DrawFlatSea();

    gl.glDisable(GL_TEXTURE_2D);
    DisableSphereMap();
    // Everything drawn after the sea in this frame stands on this shift.
    gl.glTranslatef(0, 0, static_cast<float>(0.05));
}

} // namespace shoals
