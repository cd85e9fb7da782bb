// Presenting the game's picture: a step's, one between steps or the paused one, with the widgets and the texts
// over it, the steps' screenshots, the off-screen picture scaled to the screen, glFinish for the benchmarks, and a
// step's picture kept on screen when nothing would change it.
#include "gl/GlTable.h"
#include "platform/Screenshot.h"
#include "platform/SdlPlatformImpl.h"

namespace shoals {

void SdlPlatform::Impl::TakeScreenshots(int width, int height) {
    for (const ScreenshotRequest& request : Options.Screenshots) {
        if (request.Frame != Shown.Steps) continue;
        std::string error;
        if (!SaveScreenshot(request.Path, width, height, error)) Owner.ShowError(error);
    }
}

void SdlPlatform::SwapBuffers() {
    Self->Present(Presented::Step);
}

void SdlPlatform::PresentBetween() {
    Self->Present(Presented::Between);
}

void SdlPlatform::SetOverlay(const PictureOverlay& overlay) { Self->Overlay = overlay; }

// A step's picture, one between steps or the paused one: the widgets and the texts over it, the screenshots of
// steps, the scaling to the screen.
void SdlPlatform::Impl::Present(Presented kind) {
    if (!Window.IsOpen()) return;
    int width = Modes.ClientWidth(), height = Modes.ClientHeight();
    // The widgets and the texts are part of the game's picture: off screen they are drawn into it and scale with
    // it.
    if (Owner.Ui != nullptr && Renderer)
        Renderer->Draw(*Owner.Ui, width, height, Modes.Scale(), Modes.Widescreen());
    if (OverlayTexts) OverlayTexts->Draw(Overlay, width, height, Modes.Scale(), Modes.Widescreen());
    if (kind == Presented::Step) {
        ++Shown.Steps;
        // Read before the swap (afterwards the back buffer's content is undefined), and before the scaling:
        // the game's own picture.
        TakeScreenshots(width, height);
    } else if (kind == Presented::Between) {
        ++Shown.Between;
    }
    OffscreenPicture& picture = Modes.Offscreen();
    if (picture.Ready()) {
        int screenWidth = 0, screenHeight = 0;
        Window.DrawableSize(screenWidth, screenHeight);
        picture.Present(screenWidth, screenHeight, Modes.Widescreen());
    }
    if (Options.FinishEachFrame) gl.glFinish();
    Window.Swap();
    picture.Bind();
    Shown.Stale = kind != Presented::Step;
}

// The window is black until the first frame.
void SdlPlatform::Impl::PresentBlack() {
    OffscreenPicture& picture = Modes.Offscreen();
    if (picture.Ready()) gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    Window.Swap();
    picture.Bind();
}

bool SdlPlatform::MayKeepPicture() const {
    if (!Self->Window.IsOpen() || Self->Shown.Stale) return false;
    for (const ScreenshotRequest& request : Self->Options.Screenshots)
        if (request.Frame == Self->Shown.Steps + 1) return false;
    return true;
}

void SdlPlatform::KeepPicture() { ++Self->Shown.Steps; }

long SdlPlatform::PresentedFrames() const { return Self->Shown.Steps; }

long SdlPlatform::BetweenPictures() const {
    return Self->Shown.Between;
}

} // namespace shoals
