// libFuzzer target: any mesh file parses to its records plus the zero record, and both walks stay inside the
// mesh and the sine table while sending well-formed polygons.
#include "gl/GlTable.h"
#include "graphics/QzObjects.h"
#include "picture/MeshDrawing.h"

#include <cmath>
#include <cstdlib>

namespace {

struct WalkCount {
    int Open = 0; // glBegin without its glEnd so far
    size_t Vertices = 0;
    size_t Colours = 0;
};
WalkCount Count;

void Check(bool condition) {
    if (!condition) std::abort();
}

void CountBegin(shoals::GLenum mode) {
    Check(mode == shoals::GL_POLYGON && Count.Open == 0);
    Count.Open = 1;
}
void CountEnd() {
    Check(Count.Open == 1);
    Count.Open = 0;
}
void CountVertex(shoals::GLfloat, shoals::GLfloat, shoals::GLfloat) {
    Check(Count.Open == 1);
    ++Count.Vertices;
}
void CountColour(shoals::GLfloat, shoals::GLfloat, shoals::GLfloat, shoals::GLfloat alpha) {
    Check(Count.Open == 1 && (std::isnan(alpha) || (alpha >= 0.5f && alpha <= 1.0f)));
    ++Count.Colours;
}

void InstallCountingGl() {
    shoals::FillNullGl(shoals::gl);
    shoals::gl.glBegin = CountBegin;
    shoals::gl.glEnd = CountEnd;
    shoals::gl.glVertex3f = CountVertex;
    shoals::gl.glColor4f = CountColour;
}

// The table as the playing frame leaves it: a rolling sine, so every entry lies in -1..1.
shoals::Game& ShadingGame() {
    static shoals::Game game = [] {
        shoals::Game g;
        for (int k = 0; k < shoals::SineTableSize; ++k) g.SineTable[size_t(k)] = float(std::sin(k / 7.0));
        g.HeadingCos = 0.5f;
        return g;
    }();
    return game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool installed = (InstallCountingGl(), true);
    (void)installed;
    shoals::QZMesh mesh = shoals::ParseMesh(data, size);
    Check(mesh.size() == size / 16 + 1);
    const shoals::MeshVertex& last = mesh.back();
    Check(last.X == 0 && last.Y == 0 && last.Z == 0 && last.Flag == 0);

    Count = {};
    shoals::DrawMesh(mesh);
    Check(Count.Open == 0 && Count.Vertices < mesh.size() && Count.Colours == 0);
    const size_t plainVertices = Count.Vertices;

    const shoals::Game& game = ShadingGame();
    Count = {};
    shoals::DrawShadedMesh(mesh, game.SineTable, game.HeadingCos);
    Check(Count.Open == 0 && Count.Vertices == plainVertices && Count.Colours <= plainVertices);
    return 0;
}
