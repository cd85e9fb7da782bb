// The flat pictures of the title and game-over screens, and the logo fading out at the start of play.
#include "picture/Overlays.h"

#include "core/Numbers.h"
#include "gl/GlTable.h"
#include "picture/Textures.h"

#include <cmath>

namespace shoals {
namespace {

constexpr int kBandStrips = 100;

struct BandCorner {
    GLfloat S, T, X, Y;
};

// Corners in drawing order; every overlay lies at eye depth 1, where the projection maps x and y straight
// onto the window's -1..1, so the pictures stretch with the window.
void DrawPictureQuad(const BandCorner (&corners)[4]) {
    gl.glBegin(GL_POLYGON);
    for (const BandCorner& corner : corners) {
        gl.glTexCoord2f(corner.S, corner.T);
        gl.glVertex3f(corner.X, corner.Y, -1);
    }
    gl.glEnd();
}

void DrawUpperPictureBand() {
    const GLfloat bottom = Single(0.1), top = Single(0.6);
    DrawPictureQuad({{0, 0, -1, bottom}, {0, 1, -1, top}, {1, 1, 1, top}, {1, 0, 1, bottom}});
}

void DrawMiddlePictureBand() {
    const GLfloat bottom = Single(-0.25), top = Single(0.25);
    DrawPictureQuad({{0, 0, -1, bottom}, {0, 1, -1, top}, {1, 1, 1, top}, {1, 0, 1, bottom}});
}

// The two logos take turns every 157 frames, following the sign of one slow sine.
void UploadBlinkingLogo(const PictureTextures& textures, double frames) {
    if (SecondLogoShows(frames))
        UploadTexture(textures.Logo2);
    else
        UploadTexture(textures.Logo);
}

// A blue band over the lower half of the screen: 100 strips whose top edge jitters and whose blue and
// opacity fade from left to right, all pulsing with the same slow sine as the blink.
void DrawShimmerBand(double frames) {
    if (!BandShows(frames)) return;
    const double pulse = std::sin(frames / 50) + 0.5;
    gl.glBegin(GL_QUADS);
    for (int i = 0; i < kBandStrips; ++i) {
        const double x0 = double(i) / 50 - 1;
        const double x1 = x0 + 0.02;
        const GLfloat c = Single(pulse * double(100 - i) / 100);
        const GLfloat tint = Single(0.1);
        gl.glColor4f(tint, tint, c, c);
        gl.glVertex3f(Single(x0), -1, -1);
        gl.glColor4f(tint, tint, c, c);
        gl.glVertex3f(Single(x0), Single(0.02 * std::sin(double(i) + frames)), -1);
        gl.glColor4f(tint, tint, c, c);
        gl.glVertex3f(Single(x1), Single(0.02 * std::sin(double(i) + frames + 1)), -1);
        gl.glColor4f(tint, tint, c, c);
        gl.glVertex3f(Single(x1), -1, -1);
    }
    gl.glEnd();
}

} // namespace

bool SecondLogoShows(double frames) { return std::sin(frames / 50) > 0; }

// At a pulse of 0 or less every strip's opacity is 0 (OpenGL clamps it there), and blending a transparent strip
// leaves each pixel as it was: a third of the time the band shows nothing and is not sent.
bool BandShows(double frames) { return std::sin(frames / 50) + 0.5 > 0; }

TitleLook TitleLookAt(double frames, float logoAlpha) {
    return TitleLook{BandShows(frames), SecondLogoShows(frames), logoAlpha};
}

void DrawTitlePicture(const PictureTextures& textures, double frames, float logoAlpha) {
    // Each shape of the title has one colour at all its corners: flat shading gives the same pixels and spares
    // the rasterizer interpolating the colours across the band's hundred thin strips.
    gl.glShadeModel(GL_FLAT);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glEnable(GL_TEXTURE_2D);
    SetTextureEnv();
    UploadBlinkingLogo(textures, frames);
    gl.glColor4f(1, 1, 1, logoAlpha);
    DrawUpperPictureBand();
    gl.glDisable(GL_TEXTURE_2D);
    DrawShimmerBand(frames);
    gl.glColor4f(1, 1, 1, Single(0.75));
    gl.glEnable(GL_TEXTURE_2D);
    gl.glShadeModel(GL_SMOOTH);
}

// The depth test stays on: the band is nearer than the whole scene, which stays hidden behind it and so the
// logo fades to black rather than into the scene.
void DrawLogoFade(const PictureTextures& textures, float logoAlpha) {
    gl.glEnable(GL_TEXTURE_2D);
    UploadTexture(textures.Logo);
    gl.glColor4f(1, 1, 1, logoAlpha);
    if (logoAlpha > 0) DrawMiddlePictureBand();
    gl.glColor4f(1, 1, 1, 1);
}

void DrawGameOverPicture(const PictureTextures& textures) {
    gl.glDisable(GL_DEPTH_TEST);
    gl.glEnable(GL_TEXTURE_2D);
    SetTextureEnv();
    UploadTexture(textures.GameOver);
    gl.glColor4f(1, 1, 1, 1);
    DrawUpperPictureBand();
    gl.glDisable(GL_TEXTURE_2D);
    gl.glEnable(GL_DEPTH_TEST);
}

} // namespace shoals
