// The picture of the desktop full screen: the game draws at its mode's size (640 x 480 or 800 x 600) into an
// OpenGL framebuffer object, and each frame the picture is scaled onto the screen, aspect ratio kept, with
// black bars beside it.
#pragma once
#include <string>

#include "gl/GlTypes.h"

namespace shoals {

struct PixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest rectangle of the picture's aspect ratio that fits the screen, centred (bars beside it on a
// wider screen, above and below on a taller one).
PixelRect FitPicture(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight);

// A widescreen picture of the design's height (or width, on a screen narrower than 4:3) and the screen's shape,
// its other side rounded to the nearest pixel.
PixelRect WidenPicture(int designWidth, int designHeight, int screenWidth, int screenHeight);

class OffscreenPicture {
  public:
    OffscreenPicture() = default;
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    // Makes the picture, or makes it again at a new size, with a colour buffer and a depth buffer of
    // depthBits (as the window's, so that the game's depth tests come out as on the screen), and binds it:
    // the game's drawing and the screenshots' reading go to it. False with a message when the driver cannot
    // make it.
    bool Resize(int width, int height, int depthBits, std::string& error);
    bool Ready() const { return Framebuffer != 0; }
    int Width() const { return PictureWidth; }
    int Height() const { return PictureHeight; }

    // Scales the picture onto the window's own framebuffer of screenWidth x screenHeight with linear
    // filtering, the rest of it black, and leaves every piece of the game's GL state as it found it. The
    // window's framebuffer stays bound until Bind. fill: onto the whole screen (a widescreen picture, of the
    // screen's shape to within a pixel), else aspect ratio kept.
    void Present(int screenWidth, int screenHeight, bool fill = false);
    // Binds the picture again for the next frame's drawing (after the swap).
    void Bind();
    // Deletes the GL objects; call while the context is current.
    void Release();

  private:
    GLuint Framebuffer = 0, ColourTexture = 0, DepthBuffer = 0;
    int PictureWidth = 0, PictureHeight = 0;
};

} // namespace shoals
