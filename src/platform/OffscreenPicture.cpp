// The framebuffer object of the desktop full screen, and its picture drawn onto the screen as one textured
// quad.
//
// The quad, not glBlitFramebuffer: Mesa's blit (22.3, llvmpipe) leaves the rasterizer state of the moment of
// the blit in force behind the GL state, so the boat's outline mode, set last in a frame, went on drawing
// every polygon of the following frames as lines. A quad goes through the ordinary drawing path.
#include "platform/OffscreenPicture.h"

#include <algorithm>

#include "gl/GlTable.h"
#include "gl/FlatDrawing.h"

namespace shoals {

PixelRect FitPicture(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
    // Compared as cross products in 64 bits: whole numbers, no rounding in the choice of the limiting side.
    const long long wide = static_cast<long long>(screenWidth) * pictureHeight;
    const long long tall = static_cast<long long>(screenHeight) * pictureWidth;
    PixelRect fit;
    if (wide >= tall) { // the screen is wider than the picture: full height, bars left and right
        fit.Height = screenHeight;
        fit.Width = static_cast<int>(
            (static_cast<long long>(screenHeight) * pictureWidth + pictureHeight / 2) / pictureHeight);
    } else {
        fit.Width = screenWidth;
        fit.Height = static_cast<int>(
            (static_cast<long long>(screenWidth) * pictureHeight + pictureWidth / 2) / pictureWidth);
    }
    fit.Width = std::min(fit.Width, screenWidth);
    fit.Height = std::min(fit.Height, screenHeight);
    fit.X = (screenWidth - fit.Width) / 2;
    fit.Y = (screenHeight - fit.Height) / 2;
    return fit;
}

PixelRect WidenPicture(int designWidth, int designHeight, int screenWidth, int screenHeight) {
    if (designWidth <= 0 || designHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
    const long long wide = static_cast<long long>(screenWidth) * designHeight;
    const long long tall = static_cast<long long>(screenHeight) * designWidth;
    if (wide >= tall)
        return {0, 0, static_cast<int>((wide + screenHeight / 2) / screenHeight), designHeight};
    return {0, 0, designWidth, static_cast<int>((tall + screenWidth / 2) / screenWidth)};
}

namespace {

GLenum DepthFormat(int depthBits) {
    if (depthBits > 24) return GL_DEPTH_COMPONENT32;
    if (depthBits > 16) return GL_DEPTH_COMPONENT24;
    return GL_DEPTH_COMPONENT16;
}

} // namespace

bool OffscreenPicture::Resize(int width, int height, int depthBits, std::string& error) {
    if (Framebuffer == 0) {
        gl.glGenFramebuffers(1, &Framebuffer);
        gl.glGenTextures(1, &ColourTexture);
        gl.glGenRenderbuffers(1, &DepthBuffer);
    }
    // The game draws into texture 0 and nothing else: the binding it had goes back.
    GLint bound = 0;
    gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    gl.glBindTexture(GL_TEXTURE_2D, ColourTexture);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA8), width, height, 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, nullptr);
    // Linear both ways (the picture is enlarged on most screens, made smaller on a few), no mipmaps, and no
    // border colour bled in at the edges.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_LINEAR));
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_LINEAR));
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GL_CLAMP_TO_EDGE));
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GL_CLAMP_TO_EDGE));
    gl.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    gl.glBindRenderbuffer(GL_RENDERBUFFER, DepthBuffer);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(depthBits), width, height);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, ColourTexture, 0);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, DepthBuffer);
    if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "Cannot draw off screen at " + std::to_string(width) + " x " + std::to_string(height);
        Release();
        return false;
    }
    PictureWidth = width;
    PictureHeight = height;
    // A new picture starts black, as a window does.
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void OffscreenPicture::Present(int screenWidth, int screenHeight, bool fill) {
    if (Framebuffer == 0) return;
    const PixelRect fit = fill ? PixelRect{0, 0, screenWidth, screenHeight}
                               : FitPicture(PictureWidth, PictureHeight, screenWidth, screenHeight);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint bound = 0;
    gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    BeginFlatDrawing(screenWidth, screenHeight);
    // The bars: the whole screen black, then the picture over its middle.
    gl.glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    gl.glEnable(GL_TEXTURE_2D);
    gl.glBindTexture(GL_TEXTURE_2D, ColourTexture);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(GL_REPLACE));
    gl.glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The fitted rectangle in the identity projection's -1..1, bottom row first as GL counts.
    const auto across = [screenWidth](int x) { return static_cast<float>(2.0 * x / screenWidth - 1.0); };
    const auto up = [screenHeight](int y) { return static_cast<float>(2.0 * y / screenHeight - 1.0); };
    const float x0 = across(fit.X), x1 = across(fit.X + fit.Width);
    const float y0 = up(fit.Y), y1 = up(fit.Y + fit.Height);
    gl.glBegin(GL_QUADS);
    gl.glTexCoord2f(0.0f, 0.0f);
    gl.glVertex2f(x0, y0);
    gl.glTexCoord2f(1.0f, 0.0f);
    gl.glVertex2f(x1, y0);
    gl.glTexCoord2f(1.0f, 1.0f);
    gl.glVertex2f(x1, y1);
    gl.glTexCoord2f(0.0f, 1.0f);
    gl.glVertex2f(x0, y1);
    gl.glEnd();
    gl.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    EndFlatDrawing();
}

void OffscreenPicture::Bind() {
    if (Framebuffer != 0) gl.glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
}

void OffscreenPicture::Release() {
    if (Framebuffer == 0) return;
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glDeleteFramebuffers(1, &Framebuffer);
    gl.glDeleteTextures(1, &ColourTexture);
    gl.glDeleteRenderbuffers(1, &DepthBuffer);
    Framebuffer = ColourTexture = DepthBuffer = 0;
    PictureWidth = PictureHeight = 0;
}

} // namespace shoals
