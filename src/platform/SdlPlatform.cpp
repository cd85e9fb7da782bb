// The SDL2 platform: opening and closing a run, the first showing, the display modes the game asks for, and
// what the platform tells the game about its picture.
#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <cstdio>

#include "platform/SdlPlatformImpl.h"

namespace shoals {

SdlPlatform::SdlPlatform() : Self(std::make_unique<Impl>(*this)) {}

SdlPlatform::~SdlPlatform() { Close(); }

bool SdlPlatform::Open(const PlatformOptions& options, std::string& error) {
    Close();
    Impl& s = *Self;
    s.Given = options;
    s.Now.Start(options);
    s.Closed = false;
    if (!s.Window.StartSdl(error) || !s.Window.Create(options.Vsync, options.Windowed, error)) {
        Close();
        return false;
    }
    s.Modes.Start();
    s.Window.GuardDesktopAtTerminate();
    std::string offscreenError;
    if (options.DesktopFullscreen && !s.Modes.PrepareOffscreen(offscreenError)) {
        // Played as designed instead: the display mode is switched.
        ShowError(offscreenError);
        s.Now.DesktopFullscreen = false;
    }
    // Without its fonts the widget set still draws panels, shape and gauge: an error to show, not to stop for.
    s.Renderer = std::make_unique<WidgetRenderer>();
    std::string fontError;
    if (!s.Renderer->Initialise(fontError)) ShowError(fontError);
    // The same fonts: a failure to have them was shown just now.
    s.OverlayTexts = std::make_unique<OverlayRenderer>();
    s.OverlayTexts->Initialise(fontError);
    s.Overlay = PictureOverlay{};
    s.PausedPictureDue = false;
    s.Sound = std::make_unique<SdlSound>();
    s.Sound->SetVolumes(options.MusicVolume, options.EffectsVolume);
    s.Sound->ReadFrom(options.DataFolder);
    s.Input.Steering = options.Keys;
    SDL_ShowCursor(SDL_DISABLE);
    // SDL starts with text input on; it is on only while the name box has the focus.
    SDL_StopTextInput();
    // The game never looks at the mouse's movement: do not wake the loop for it.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    // Without controller support the game is played from the keyboard, as designed: nothing to report.
    std::string padError;
    s.Input.Pads.Initialise(padError);
    s.Timers.Start(SDL_GetTicks64());
    return true;
}

void SdlPlatform::FirstShowing() {
    Impl& s = *Self;
    if (!s.Window.IsOpen()) return;
    s.Window.Show();
    if (!s.Modes.TakeFirstScreen()) {
        ShowError(SDL_GetError());
        s.Modes.KeepDesignWindow();
    }
    s.PresentBlack();
    s.Resized();
    s.ReadRefreshRate();
}

void SdlPlatform::SetDisplayMode(int width, int height, int bitsPerPixel) {
    Impl& s = *Self;
    if (!s.Window.IsOpen()) return;
    s.Shown.Stale = true;
    s.Modes.Change(width, height, bitsPerPixel);
    s.Resized();
    s.ReadRefreshRate();
}

void SdlPlatform::Impl::Resized() {
    Shown.Stale = true;
    if (Modes.Sharp()) FitSharpPicture();
    else if (Modes.DrawsOffscreen() && Modes.Widescreen()) FitScaledPicture();
    // Every size report runs it, as every resize of the window runs the game's resize handling; setting the
    // viewport and projection once more for a size already seen changes nothing.
    if (Owner.OnResize) Owner.OnResize(Modes.ClientWidth(), Modes.ClientHeight());
}

void SdlPlatform::Impl::FitSharpPicture() {
    std::string error;
    if (Modes.FitSharp(error)) return;
    const PixelRect scaled = Modes.ScaledSize();
    std::fprintf(stderr, "shoals: %s: the %d x %d picture is scaled to the screen instead\n", error.c_str(),
                 scaled.Width, scaled.Height);
    LeaveSharp();
}

// A widescreen picture takes the screen's shape, whatever it is now.
void SdlPlatform::Impl::FitScaledPicture() {
    std::string error;
    if (!Modes.FitScaled(error)) Owner.ShowError(error);
}

// Back to the design's size, scaled to the screen as without --sharp.
void SdlPlatform::Impl::LeaveSharp() {
    Now.Sharp = false;
    std::string error;
    if (!Modes.ScaleInstead(error)) Owner.ShowError(error);
    if (Owner.OnResize) Owner.OnResize(Modes.ClientWidth(), Modes.ClientHeight());
}

int SdlPlatform::DisplayWidth() const { return Self->Modes.DisplayWidth(); }

int SdlPlatform::ClientWidth() const { return Self->Modes.ClientWidth(); }

int SdlPlatform::ClientHeight() const { return Self->Modes.ClientHeight(); }

double SdlPlatform::PictureScale() const { return Self->Modes.Scale(); }

bool SdlPlatform::DrawsOffscreen() const { return Self->Modes.DrawsOffscreen(); }

bool SdlPlatform::DrawsSharp() const { return Self->Modes.Sharp(); }

int SdlPlatform::SwapInterval() const { return Self->Window.SwapInterval(); }

double SdlPlatform::RefreshPeriod() const { return Self->Window.RefreshPeriod(); }

std::string SdlPlatform::RendererName() const { return Self->Window.RendererName(); }

SoundDevice& SdlPlatform::Sound() { return *Self->Sound; }

MusicDevice& SdlPlatform::Music() { return *Self->Sound; }

void SdlPlatform::Close() {
    Impl& s = *Self;
    // The desktop's display mode first, whatever else may fail.
    s.Modes.Exit();
    // The widgets' textures and the off-screen picture go while their context is still current; the sound and the
    // controllers before SDL itself.
    if (s.Renderer && s.Window.HasContext()) s.Renderer->ReleaseTextures();
    if (s.OverlayTexts && s.Window.HasContext()) s.OverlayTexts->ReleaseTextures();
    if (s.Window.HasContext()) s.Modes.ReleasePicture();
    s.Renderer.reset();
    s.OverlayTexts.reset();
    s.Sound.reset();
    s.Input.Pads.CloseAll();
    s.Window.Close();
}

} // namespace shoals
