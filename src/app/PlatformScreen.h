// The platform's window as the drawing side shows its pictures on it.
#pragma once
#include "picture/PictureScreen.h"
#include "platform/SdlPlatform.h"

namespace shoals {

// Hands each call on its interface straight to the platform and keeps no state of its own; it
// holds the platform by reference, so the platform must outlive it, and showing a step's picture
// is the platform's buffer swap.
class PlatformScreen : public PictureScreen {
  public:
    explicit PlatformScreen(SdlPlatform& platform) : Platform(platform) {}
    double PictureScale() const override { return Platform.PictureScale(); }
    bool DrawsBetween() const override { return Platform.DrawsBetween(); }
    bool MayKeepPicture() const override { return Platform.MayKeepPicture(); }
    void KeepPicture() override { Platform.KeepPicture(); }
    void ShowStepPicture() override { Platform.SwapBuffers(); }
    void SetOverlay(const PictureOverlay& overlay) override { Platform.SetOverlay(overlay); }

  private:
    SdlPlatform& Platform;
};

} // namespace shoals
