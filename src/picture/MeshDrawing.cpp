// Drawing a mesh: its polygons in array order, plain or shaded from the sine table.
#include "picture/MeshDrawing.h"

#include <algorithm>
#include <optional>

#include "core/Numbers.h"
#include "gl/GlTable.h"

namespace shoals {
namespace {

constexpr uint8_t kRunStart = 1;
constexpr uint8_t kRunEnd = 2;

// The record that closes the run opened at first; nothing when the run never closes.
std::optional<size_t> FindRunEnd(const QZMesh& mesh, size_t first) {
    for (size_t j = first; j < mesh.size(); ++j)
        if (mesh[j].Flag == kRunEnd) return j;
    return std::nullopt;
}

void SendVertex(const MeshVertex& vertex) {
    gl.glVertex3f(vertex.X, vertex.Y, vertex.Z);
}

// Every polygon in array order; beforeVertex(first) runs before each vertex but the closing one. A run that
// never closes is not drawn, and since no later run could close either, the walk ends there.
template <typename BeforeVertex> void WalkPolygons(const QZMesh& mesh, BeforeVertex beforeVertex) {
    if (mesh.size() <= 2) return;
    size_t i = 0;
    while (i < mesh.size() - 1) {
        if (mesh[i].Flag != kRunStart) {
            ++i;
            continue;
        }
        std::optional<size_t> end = FindRunEnd(mesh, i);
        if (!end) return;
        gl.glBegin(GL_POLYGON);
        for (size_t j = i; j < *end; ++j) {
            beforeVertex(i);
            SendVertex(mesh[j]);
        }
        SendVertex(mesh[*end]);
        gl.glEnd();
        i = *end + 1;
    }
}

// The boat's mesh keeps its polygon starts within 0..100, where the table is renewed every frame. Later
// starts take the nearest entries that exist: alpha from entry 0, red and blue at most from entry 1000.
void SetPolygonColour(const std::array<float, SineTableSize>& sineTable, float headingCos, size_t first) {
    const size_t wave = std::min(first, size_t(SineTableSize - 1));
    const size_t mirrored = first <= 100 ? 100 - first : 0;
    const double sine = sineTable[wave];
    gl.glColor4f(sineTable[wave], headingCos, Single(1.0 - sine),
                 Single(double(sineTable[mirrored]) * 0.25 + 0.75));
}

} // namespace

void DrawMesh(const QZMesh& mesh) {
    WalkPolygons(mesh, [](size_t) {});
}

void DrawShadedMesh(const QZMesh& mesh, const SineTableValues& sineTable, float headingCos) {
    WalkPolygons(mesh, [&](size_t first) { SetPolygonColour(sineTable, headingCos, first); });
}

} // namespace shoals
