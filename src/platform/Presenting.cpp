// Presenting the game's picture: the off-screen picture scaled to the screen, glFinish for the benchmarks, the swap;
// and the screenshots, read from the picture before it is presented.
#include "gl/GlTable.h"
#include "platform/Screenshot.h"
#include "platform/SdlPlatformImpl.h"

namespace shoals {

bool SdlPlatform::SaveScreenshot(const std::string& path, std::string& error) {
    const Impl& s = *Self;
    return shoals::SaveScreenshot(path, s.Modes.ClientWidth(), s.Modes.ClientHeight(), error);
}

void SdlPlatform::Present() {
    Impl& s = *Self;
    if (!s.Window.IsOpen()) return;
    OffscreenPicture& picture = s.Modes.Offscreen();
    if (picture.Ready()) {
        int screenWidth = 0, screenHeight = 0;
        s.Window.DrawableSize(screenWidth, screenHeight);
        picture.Present(screenWidth, screenHeight, s.Modes.Widescreen());
    }
    if (s.Setup.Extras.FinishEachFrame) gl.glFinish();
    s.Window.Swap();
    picture.Bind();
}

// The window is black until the first frame.
void SdlPlatform::Impl::PresentBlack() {
    OffscreenPicture& picture = Modes.Offscreen();
    if (picture.Ready()) gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    Window.Swap();
    picture.Bind();
}

} // namespace shoals
