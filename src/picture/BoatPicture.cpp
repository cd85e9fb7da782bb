// Drawing the boat: its mesh shaded from the sine table and outlined in white, floating over water or land.
#include "picture/BoatPicture.h"

#include "core/Numbers.h"
#include "gl/GlTable.h"
#include "picture/MeshDrawing.h"
#include "world/Terrain.h"

namespace shoals {
namespace {

constexpr double BoatFloat = 0.05;

} // namespace

void DrawBoat(const QZMesh& mesh, const HeightGrid& terrain, const BoatPose& pose, const SineTableValues& sineTable) {
    // The boat floats above the water, or above land that has risen under it.
    float height = HeightAt(terrain, pose.X, pose.Z);
    double base = height < 0 ? 0.0 : double(height);
    gl.glTranslatef(pose.X, Single(base + BoatFloat), pose.Z);
    gl.glScalef(static_cast<float>(0.1), static_cast<float>(0.1), static_cast<float>(0.1));
    gl.glRotatef(pose.Heading, 0, 1, 0);
    DrawShadedMesh(mesh, sineTable, pose.HeadingCos);
    // The outline in opaque white; GL_LEQUAL lets the lines at the faces' depth pass.
    gl.glColor4f(1, 1, 1, 1);
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    DrawMesh(mesh);
}

} // namespace shoals
