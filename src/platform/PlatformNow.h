// What the platform does now: the options as the command line gave them, less what it gave up at run time.
#pragma once
#include "platform/SdlPlatform.h"

namespace shoals {

// Open starts it from the options; afterwards only the fallbacks write it, and each only ever turns a thing
// off. The options themselves stay as given, so that what was asked for and what is done can both be told.
struct PlatformNow {
    // The game's picture drawn off screen and scaled to the desktop's own mode. Given up for the display
    // modes when the driver cannot draw off screen.
    bool DesktopFullscreen = false;
    // Pictures between steps. Given up when they fall behind the display, or when one fails.
    bool Between = false;
    // The picture at the screen's own resolution (drawn only where there is an off-screen picture). Given up
    // when the steps fall behind with it, or when the screen's size cannot be drawn.
    bool Sharp = false;

    void Start(const PlatformOptions& options) {
        DesktopFullscreen = options.DesktopFullscreen;
        Between = options.Smooth;
        Sharp = options.Sharp;
    }
};

} // namespace shoals
