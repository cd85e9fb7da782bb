/*
 * Brackets flat drawing between two calls that lean on OpenGL's own attribute and matrix stacks,
 * so nothing is stored here and each begin needs its matching end in the same context.
 */
#include "gl/FlatDrawing.h"

#include <iterator>

#include "gl/GlTable.h"

namespace shoals {
namespace {

// Fixed-function switches that would change a flat textured quad (standard GL values).
constexpr GLenum GL_FOG_CAP = 0x0B60;
constexpr GLenum GL_ALPHA_TEST_CAP = 0x0BC0;
constexpr GLenum GL_STENCIL_TEST_CAP = 0x0B90;
constexpr GLenum GL_COLOR_LOGIC_OP_CAP = 0x0BF2;
constexpr GLenum GL_POLYGON_STIPPLE_CAP = 0x0B42;
constexpr GLenum GL_TEXTURE_1D_CAP = 0x0DE0;
constexpr GLenum GL_TEXTURE_GEN_R_CAP = 0x0C62;
constexpr GLenum GL_TEXTURE_GEN_Q_CAP = 0x0C63;

constexpr GLenum SavedMatrices[] = {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE};

} // namespace

void BeginFlatDrawing(int width, int height) {
    // Comes before the first glMatrixMode, so that the caller's matrix mode is among the saved
    // attributes. The matrices themselves are not attributes and need their own pushes.
    gl.glPushAttrib(GL_ALL_ATTRIB_BITS);
    for (GLenum matrix : SavedMatrices) {
        gl.glMatrixMode(matrix);
        gl.glPushMatrix();
        gl.glLoadIdentity();
    }
    gl.glViewport(0, 0, width, height);
    for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_CULL_FACE, GL_BLEND, GL_TEXTURE_2D, GL_TEXTURE_GEN_S,
                       GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R_CAP, GL_TEXTURE_GEN_Q_CAP, GL_TEXTURE_1D_CAP, GL_FOG_CAP,
                       GL_ALPHA_TEST_CAP, GL_STENCIL_TEST_CAP, GL_SCISSOR_TEST, GL_COLOR_LOGIC_OP_CAP,
                       GL_POLYGON_STIPPLE_CAP, GL_POLYGON_SMOOTH})
        gl.glDisable(cap);
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void EndFlatDrawing() {
    for (auto matrix = std::rbegin(SavedMatrices); matrix != std::rend(SavedMatrices); ++matrix) {
        gl.glMatrixMode(*matrix);
        gl.glPopMatrix();
    }
    // Comes last because the loop above changes the matrix mode; this pop brings back the
    // caller's.
    gl.glPopAttrib();
}

} // namespace shoals
