// The display modes of a run: the first showing's full screen, F11 and F12, the sharp picture fitted to the
// screen, and the desktop's own mode given back at the end.
#include "platform/DisplayModes.h"

#include "core/GameError.h"
#include "core/PictureShape.h"
#include "gl/GlTable.h"
#include "platform/GlLoader.h"

namespace shoals {

namespace {

// The display modes through SDL. Leaving full screen is what gives the desktop its own mode back.
class SdlScreenModes : public ScreenModes {
  public:
    explicit SdlScreenModes(PlatformWindow& window) : Owner(window), Window(window.Handle()) {}

    bool TakeScreen(int width, int height, int bitsPerPixel) override {
        // X11 cannot change the colour depth, which the game does not need.
        uint32_t format = bitsPerPixel <= 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
        if ((SDL_GetWindowFlags(Window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(Window);
        SDL_DisplayMode mode{format, width, height, 0, nullptr};
        if (SDL_SetWindowDisplayMode(Window, &mode) != 0) return false;
        // In full screen SDL sizes the window to the mode it chose (the nearest larger one where the asked one is
        // not offered).
        SDL_DisplayMode chosen;
        if ((SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) == 0 &&
            SDL_GetWindowDisplayMode(Window, &chosen) == 0)
            Owner.CoverDisplay(chosen.w, chosen.h);
        return SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN) == 0;
    }

    void GiveScreenBack(bool minimise) override {
        SDL_SetWindowFullscreen(Window, 0);
        if (minimise) SDL_MinimizeWindow(Window);
    }

  private:
    PlatformWindow& Owner;
    SDL_Window* Window;
};

} // namespace

void DisplayModes::Start() {
    if (Setup.Extras.Modes == nullptr) OwnModes = std::make_unique<SdlScreenModes>(Window);
    TheKeeper = std::make_unique<ModeKeeper>(Setup.Extras.Modes != nullptr ? *Setup.Extras.Modes : *OwnModes);
    // A run opened again after F12 starts from the first mode's size too (its height left at 600 would make
    // the sharp picture 819 pixels wide on a 1024 x 768 screen).
    ModeWidth = FirstModeWidth;
    ModeHeight = FirstModeHeight;
}

bool DisplayModes::PrepareOffscreen(std::string& error) {
    std::string missing;
    if (!HasFramebufferObjects(gl, missing)) {
        error = "The desktop full screen needs OpenGL framebuffer objects (" + missing + ")";
        return false;
    }
    return Picture.Resize(FirstModeWidth, FirstModeHeight, Window.DepthBits(), error);
}

bool DisplayModes::TakeFirstScreen() {
    // The picture keeps being drawn off screen, scaled into whatever the window is.
    if (Now.DesktopFullscreen) return Window.TakeDesktop();
    // A window keeps the 640 x 480 it was made with (PlatformWindow::Create).
    if (Setup.Windowed()) return true;
    return TheKeeper->Take(FirstModeWidth, FirstModeHeight, 16);
}

void DisplayModes::KeepDesignWindow() {
    TheKeeper->Forget();
    Window.KeepDesignSize();
}

void DisplayModes::Change(int width, int height, int bitsPerPixel) {
    if (Setup.Windowed()) {
        Window.SizeCentred(width, height);
    } else if (Now.DesktopFullscreen) {
        // The picture takes the mode's size (a sharp one keeps the screen's, and the widgets the mode's
        // places); the display keeps the desktop's.
        ModeWidth = width;
        ModeHeight = height;
        std::string error;
        const PixelRect scaled = ScaledSize();
        if (!Sharp() && !Picture.Resize(scaled.Width, scaled.Height, Window.DepthBits(), error))
            throw GameError(error);
    } else {
        // Noted before the attempt: a failing mode is reported once, not again in every frame the key is held.
        ModeWidth = width;
        ModeHeight = height;
        if (!TheKeeper->Take(width, height, bitsPerPixel)) throw GameError(SDL_GetError());
    }
}

// The sharp picture fills the largest area of the design's shape on the screen, or the whole screen with
// widescreen.
bool DisplayModes::FitSharp(std::string& error) {
    int screenWidth = 0, screenHeight = 0;
    Window.DrawableSize(screenWidth, screenHeight);
    const PixelRect fit = Setup.Widescreen() ? PixelRect{0, 0, screenWidth, screenHeight}
                                             : FitPicture(ModeWidth, ModeHeight, screenWidth, screenHeight);
    if (fit.Width <= 0 || (fit.Width == Picture.Width() && fit.Height == Picture.Height())) return true;
    return Picture.Resize(fit.Width, fit.Height, Window.DepthBits(), error);
}

bool DisplayModes::FitScaled(std::string& error) {
    const PixelRect scaled = ScaledSize();
    if (scaled.Width <= 0 || (scaled.Width == Picture.Width() && scaled.Height == Picture.Height())) return true;
    return Picture.Resize(scaled.Width, scaled.Height, Window.DepthBits(), error);
}

bool DisplayModes::ScaleInstead(std::string& error) {
    const PixelRect scaled = ScaledSize();
    return Picture.Resize(scaled.Width, scaled.Height, Window.DepthBits(), error);
}

PixelRect DisplayModes::ScaledSize() const {
    if (!Setup.Widescreen()) return {0, 0, ModeWidth, ModeHeight};
    int screenWidth = 0, screenHeight = 0;
    Window.DrawableSize(screenWidth, screenHeight);
    const PixelRect widened = WidenPicture(ModeWidth, ModeHeight, screenWidth, screenHeight);
    return widened.Width > 0 ? widened : PixelRect{0, 0, ModeWidth, ModeHeight};
}

double DisplayModes::Scale() const {
    if (!Sharp()) return 1.0;
    const PictureArea middle = MiddleFourThree(Picture.Width(), Picture.Height(), Setup.Widescreen());
    return static_cast<double>(middle.Width) / ModeWidth;
}

void DisplayModes::Exit() {
    if (TheKeeper) TheKeeper->Exit();
    TheKeeper.reset();
    OwnModes.reset();
}

int DisplayModes::DisplayWidth() const {
    if (Setup.Windowed() && Window.IsOpen()) return Window.Width();
    return ModeWidth;
}

int DisplayModes::ClientWidth() const {
    if (Picture.Ready()) return Picture.Width();
    int width = PlatformWindow::DesignWidth, height = PlatformWindow::DesignHeight;
    Window.DrawableSize(width, height);
    return width;
}

int DisplayModes::ClientHeight() const {
    if (Picture.Ready()) return Picture.Height();
    int width = PlatformWindow::DesignWidth, height = PlatformWindow::DesignHeight;
    Window.DrawableSize(width, height);
    return height;
}

} // namespace shoals
