// The platform's display, remembering that the game closed the window so that the main loop can end.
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
    void SwapBuffers() override { Platform.SwapBuffers(); }
    void CloseWindow() override {
        Closed = true;
        Platform.CloseWindow();
    }
    int ClientWidth() const override { return Platform.ClientWidth(); }
    int ClientHeight() const override { return Platform.ClientHeight(); }
    double PictureScale() const override { return Platform.PictureScale(); }
    bool MayKeepPicture() const override { return Platform.MayKeepPicture(); }
    void KeepPicture() override { Platform.KeepPicture(); }

  private:
    SdlPlatform& Platform;
};

} // namespace shoals
