// The SDL2 platform: opening and closing a run, the first showing, the display modes the game asks for, the
// picture's size and the sharp picture given up.
#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <cstdio>

#include "platform/SdlPlatformImpl.h"

namespace shoals {
namespace {

// The choices of a platform never opened: its error box and its display are the design's.
const RunConfig NoChoices;

} // namespace

SdlPlatform::SdlPlatform() : Self(std::make_unique<Impl>(*this)) { Self->Setup.Config = &NoChoices; }

SdlPlatform::~SdlPlatform() { Close(); }

bool SdlPlatform::Open(const RunConfig& config, std::string& error, const PlatformExtras& extras) {
    Close();
    Impl& s = *Self;
    s.Setup.Config = &config;
    s.Setup.Extras = extras;
    s.Now.Start(s.Setup);
    if (!s.Window.StartSdl(error) ||
        !s.Window.Create(config.Chosen.Vsync, s.Setup.Windowed(), error)) {
        Close();
        return false;
    }
    s.Modes.Start();
    s.Window.GuardDesktopAtTerminate();
    std::string offscreenError;
    if (s.Setup.DesktopFullscreen() && !s.Modes.PrepareOffscreen(offscreenError)) {
        // Played as designed instead: the display mode is switched.
        ShowError(offscreenError);
        s.Now.DesktopFullscreen = false;
    }
    s.Texts = std::make_unique<SdlTextSetter>();
    s.Sound = std::make_unique<SdlSound>();
    s.Sound->SetVolumes(config.Chosen.MusicVolume, config.Chosen.EffectsVolume);
    s.Sound->ReadFrom(config.DataFolder);
    SDL_ShowCursor(SDL_DISABLE);
    // SDL starts with text input on; it is on only while the name box has the focus.
    SDL_StopTextInput();
    // The game never looks at the mouse's movement: do not wake the loop for it.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    // Without controller support the game is played from the keyboard, as designed: nothing to report.
    std::string padError;
    s.Input.Pads.Initialise(padError);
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
    s.Window.ReadRefreshRate();
}

void SdlPlatform::SetDisplayMode(int width, int height, int bitsPerPixel) {
    Impl& s = *Self;
    if (!s.Window.IsOpen()) return;
    s.Modes.Change(width, height, bitsPerPixel);
    s.Resized();
    s.Window.ReadRefreshRate();
}

// Every size report fits the picture drawn off screen to the screen anew.
void SdlPlatform::Impl::Resized() {
    if (Modes.Sharp()) FitSharpPicture();
    else if (Modes.DrawsOffscreen() && Modes.Widescreen()) FitScaledPicture();
}

void SdlPlatform::Impl::FitSharpPicture() {
    std::string error;
    if (Modes.FitSharp(error)) return;
    const PixelRect scaled = Modes.ScaledSize();
    std::fprintf(stderr, "shoals: %s: the %d x %d picture is scaled to the screen instead\n", error.c_str(),
                 scaled.Width, scaled.Height);
    Owner.LeaveSharp();
}

// A widescreen picture takes the screen's shape, whatever it is now.
void SdlPlatform::Impl::FitScaledPicture() {
    std::string error;
    if (!Modes.FitScaled(error)) Owner.ShowError(error);
}

// Back to the design's size, scaled to the screen as without --sharp.
void SdlPlatform::LeaveSharp() {
    Impl& s = *Self;
    s.Now.Sharp = false;
    std::string error;
    if (!s.Modes.ScaleInstead(error)) ShowError(error);
}

PictureFrame SdlPlatform::Picture() const {
    const Impl& s = *Self;
    return {s.Modes.ClientWidth(), s.Modes.ClientHeight(), s.Modes.Scale(), s.Modes.Widescreen()};
}

PictureFrame SdlPlatform::ScaledPicture() const {
    const PixelRect scaled = Self->Modes.ScaledSize();
    return {scaled.Width, scaled.Height, 1.0, Self->Modes.Widescreen()};
}

int SdlPlatform::DisplayWidth() const { return Self->Modes.DisplayWidth(); }

bool SdlPlatform::DrawsOffscreen() const { return Self->Modes.DrawsOffscreen(); }

bool SdlPlatform::DrawsSharp() const { return Self->Modes.Sharp(); }

int SdlPlatform::SwapInterval() const { return Self->Window.SwapInterval(); }

bool SdlPlatform::SwapWaits() const { return Self->Window.SwapInterval() != 0; }

double SdlPlatform::RefreshPeriod() const { return Self->Window.RefreshPeriod(); }

std::string SdlPlatform::RendererName() const { return Self->Window.RendererName(); }

SoundDevice& SdlPlatform::Sound() { return *Self->Sound; }

MusicDevice& SdlPlatform::Music() { return *Self->Sound; }

SdlSound& SdlPlatform::Mixer() { return *Self->Sound; }

TextSetter& SdlPlatform::Texts() { return *Self->Texts; }

void SdlPlatform::Close() {
    Impl& s = *Self;
    // The desktop's display mode first, whatever else may fail.
    s.Modes.Exit();
    // The off-screen picture goes while its context is still current; the fonts, the sound and the controllers
    // before SDL itself.
    if (s.Window.HasContext()) s.Modes.ReleasePicture();
    s.Texts.reset();
    s.Sound.reset();
    s.Input.Pads.CloseAll();
    s.Window.Close();
}

} // namespace shoals
