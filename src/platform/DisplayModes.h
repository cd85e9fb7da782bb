// The display modes and the size of the game's picture: a window, the game's own full-screen mode kept in
// step with the focus, or the desktop full screen with the picture drawn off screen (scaled, or sharp at the
// screen's own resolution).
#pragma once
#include <memory>
#include <string>

#include "platform/OffscreenPicture.h"
#include "platform/PlatformNow.h"
#include "platform/PlatformWindow.h"
#include "platform/ScreenModes.h"

namespace shoals {

class DisplayModes {
  public:
    static constexpr int FirstModeWidth = 640;
    static constexpr int FirstModeHeight = 480;

    DisplayModes(PlatformWindow& window, const PlatformSetup& setup, const PlatformNow& now)
        : Window(window), Setup(setup), Now(now) {}
    DisplayModes(const DisplayModes&) = delete;
    DisplayModes& operator=(const DisplayModes&) = delete;

    // A new run in the open window: the screen reached through the caller's modes (SDL's where it gives none).
    void Start();
    // The desktop full screen's picture at the first mode's size. False with a message when the driver cannot
    // draw off screen.
    bool PrepareOffscreen(std::string& error);
    // The first showing's full screen: the desktop's, or the game's first mode (nothing in a window). False
    // (the reason is SDL's error) when it cannot be had.
    bool TakeFirstScreen();
    // It could not: the window keeps its design size, and no mode is taken again on the focus's return.
    void KeepDesignWindow();
    // F11 and F12: the window's size, the picture's (the desktop full screen) or the display mode. Throws
    // GameError when the picture or the mode cannot be had.
    void Change(int width, int height, int bitsPerPixel);
    // The sharp picture fitted anew to the screen. False with the driver's message when it cannot be made.
    bool FitSharp(std::string& error);
    // A widescreen picture, scaled, made anew to the screen's shape where that changed. False with the
    // driver's message when it cannot be made.
    bool FitScaled(std::string& error);
    // The picture at the mode's size (widescreen: its height by the screen's shape), to be scaled to the screen
    // (the sharp one given up). False with the driver's message when it cannot be made.
    bool ScaleInstead(std::string& error);
    // The size of the scaled picture: the mode's, widened to the screen's shape with widescreen.
    PixelRect ScaledSize() const;
    // The desktop gets its own mode back (the end of a run), whatever the focus.
    void Exit();
    // Deletes the off-screen picture; call while the context is current.
    void ReleasePicture() { Picture.Release(); }

    // Null when no run is open.
    ModeKeeper* Keeper() const { return TheKeeper.get(); }
    OffscreenPicture& Offscreen() { return Picture; }
    bool DrawsOffscreen() const { return Picture.Ready(); }
    // The picture is drawn at the screen's own resolution now.
    bool Sharp() const { return Now.Sharp && Picture.Ready(); }
    // The picture's pixels per design pixel: its middle 4:3 area's width (all of it without widescreen) over
    // the design's.
    double Scale() const;
    bool Widescreen() const { return Setup.Widescreen(); }
    // The width the game last asked of the display (the window's in a window).
    int DisplayWidth() const;
    // The game's picture: the off-screen one, else the window's client area.
    int ClientWidth() const;
    int ClientHeight() const;

  private:
    PlatformWindow& Window;
    const PlatformSetup& Setup;
    const PlatformNow& Now;
    std::unique_ptr<ScreenModes> OwnModes;
    std::unique_ptr<ModeKeeper> TheKeeper;
    OffscreenPicture Picture; // the desktop full screen's
    // The size last asked of the display in a full-screen run. The game compares the width with the width it
    // wants, so a display that gives a larger mode than asked (SDL's fallback) does not make it switch again
    // every frame.
    int ModeWidth = FirstModeWidth;
    int ModeHeight = FirstModeHeight;
};

} // namespace shoals
