// The platform's display as the steps reach it, remembering that the game closed the window so that the main loop
// can end.
#pragma once
#include "core/Platform.h"
#include "platform/SdlPlatform.h"

namespace shoals {

class ClosingDisplay : public Display {
  public:
    explicit ClosingDisplay(SdlPlatform& platform) : Platform(platform) {}
    bool Closed = false;
    int DisplayWidth() const override { return Platform.DisplayWidth(); }
    void SetDisplayMode(int width, int height, int bits) override { Platform.SetDisplayMode(width, height, bits); }
    void CloseWindow() override {
        Closed = true;
        Platform.CloseWindow();
    }

  private:
    SdlPlatform& Platform;
};

} // namespace shoals
