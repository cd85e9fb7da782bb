// What the platform was asked for (the run's configuration and what its caller adds), and what it does now: that
// less what it gave up at run time.
#pragma once
#include "core/RunConfig.h"

namespace shoals {

class ScreenModes;

// What a caller asks of the platform beyond the run's choices.
struct PlatformExtras {
    // glFinish before each swap: the benchmark times each picture whole.
    bool FinishEachFrame = false;
    // Tests: what the platform does to the display mode goes here instead of to SDL (null: SDL's own).
    ScreenModes* Modes = nullptr;
};

// The run's configuration as the platform reads it, with its caller's extras.
struct PlatformSetup {
    const RunConfig* Config = nullptr;
    PlatformExtras Extras;

    const Settings& Chosen() const { return Config->Chosen; }
    // A normal window; F11 and F12 size the window only.
    bool Windowed() const { return Chosen().Display == DisplayChoice::Window; }
    // Full screen at the desktop's own resolution: the game's picture is drawn off screen and scaled to fill the
    // screen, aspect ratio kept; F11 and F12 size the picture, never the display.
    bool DesktopFullscreen() const { return Chosen().Display == DisplayChoice::Desktop; }
    // The view widens to the window's shape, or at desktop full screen to the screen's.
    bool Widescreen() const { return Chosen().Widescreen; }
};

// Open starts it from the configuration; afterwards only the fallbacks write it, and each only ever turns a thing
// off. The configuration stays as given, so that what was asked for and what is done can both be told.
struct PlatformNow {
    // The game's picture drawn off screen and scaled to the desktop's own mode. Given up for the display
    // modes when the driver cannot draw off screen.
    bool DesktopFullscreen = false;
    // The picture at the screen's own resolution (drawn only where there is an off-screen picture). Given up
    // when the steps fall behind with it, or when the screen's size cannot be drawn.
    bool Sharp = false;

    void Start(const PlatformSetup& setup) {
        DesktopFullscreen = setup.DesktopFullscreen();
        Sharp = setup.Chosen().Sharp;
    }
};

} // namespace shoals
