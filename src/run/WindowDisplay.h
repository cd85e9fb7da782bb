// The window's display as the game's steps reach it (F11, F12, Esc): the display modes go to the platform, and
// closing the window is the one fact that ends the run.
#pragma once
#include "core/Platform.h"
#include "core/WindowServices.h"

namespace shoals {

class WindowDisplay : public Display {
  public:
    explicit WindowDisplay(WindowServices& platform) : Platform(platform) {}

    int DisplayWidth() const override { return Platform.DisplayWidth(); }
    void SetDisplayMode(int width, int height, int bitsPerPixel) override {
        Changed = true;
        Platform.SetDisplayMode(width, height, bitsPerPixel);
    }
    void CloseWindow() override { Closed = true; }
    bool WindowClosed() const override { return Closed; }

    // Whether the game has asked for a display mode since the last call: the screen shows something else now.
    bool TakeChanged() {
        const bool changed = Changed;
        Changed = false;
        return changed;
    }

  private:
    WindowServices& Platform;
    bool Closed = false;
    bool Changed = false;
};

} // namespace shoals
