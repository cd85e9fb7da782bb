// What every picture starts from: viewport and projection, and the state every frame sets.
#include "picture/PictureStart.h"

#include "core/Game.h"
#include "gl/GlTable.h"

namespace shoals {

void PictureSize::FormResize(int clientWidth, int clientHeight) {
    ClientWidth = clientWidth;
    ClientHeight = clientHeight;
    Changed = true;
}

void PictureSize::SetWidescreen(bool widescreen) {
    Changed = Changed || widescreen != Widescreen;
    Widescreen = widescreen;
}

void PictureSize::ApplyIfChanged() {
    if (!Changed) return;
    Changed = false;
    gl.glViewport(0, 0, ClientWidth, ClientHeight);
    // The design's frustum is square: 90 degrees both across and up, so a wide window stretches the picture.
    // Widescreen keeps that stretch in the 4:3 middle and reaches further out beside it.
    TheReach = ReachOf(ClientWidth, ClientHeight, Widescreen);
    constexpr double Near = 0.005;
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    gl.glFrustum(-Near * TheReach.Left, Near * TheReach.Right, -Near * TheReach.Bottom, Near * TheReach.Top,
                 Near, 10000.0);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
}

void StartPicture(uint8_t gameState, uint8_t highQuality, double pictureScale) {
    // The title tests no depth, so its pictures clear the colours only.
    gl.glClear(gameState == TitleState ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (highQuality == 1) {
        gl.glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        gl.glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
        gl.glEnable(GL_LINE_SMOOTH);
    } else {
        gl.glDisable(GL_LINE_SMOOTH);
        gl.glDisable(GL_POLYGON_SMOOTH);
    }
    // Lines and points are sized in pixels: a picture drawn larger than the design draws them larger too.
    gl.glLineWidth(static_cast<float>(0.5 * pictureScale));
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glEnable(GL_POINT_SMOOTH);
    gl.glPointSize(static_cast<float>(15.0 * pictureScale));
    gl.glPushMatrix();
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

} // namespace shoals
