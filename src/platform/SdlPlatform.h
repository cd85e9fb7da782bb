// The SDL2 platform: the window "FrmGL" with its OpenGL context, display modes, events and the key sample,
// presenting the picture, the error box, sound and music, and the font renderer the drawing side sets its texts
// with. Leaf services only: it never calls back into the game or the drawing side.
#pragma once
#include <memory>
#include <string>

#include "core/RunConfig.h"
#include "core/TextSetter.h"
#include "core/WindowServices.h"
#include "platform/PlatformNow.h"

namespace shoals {

class SdlSound;

class SdlPlatform : public WindowServices {
  public:
    SdlPlatform();
    ~SdlPlatform() override;

    // Creates the borderless window (client 632 x 453, centred, cursor hidden, black) with a double-buffered
    // RGBA OpenGL context with a depth buffer, made current, and fills the GL table from libGL and libGLU. The
    // platform reads the configuration (which must outlive it) whenever it needs a choice. Returns false with a
    // message when no window or context can be had.
    bool Open(const RunConfig& config, std::string& error, const PlatformExtras& extras = {});
    // The first showing: full screen at 640 x 480 x 16 (unless windowed); a failure is shown in the error box and
    // the window keeps its design size.
    void FirstShowing();
    // Gives the desktop its own display mode back and releases the context and the window. The destructor does it
    // too, and so does a C++ exception that ends the program uncaught (std::terminate).
    void Close();

    // WindowServices
    uint64_t Ticks() const override;
    double PreciseMs() const override;
    bool WaitEvent(PlatformEvent& event, uint32_t timeoutMs) override;
    bool PollEvent(PlatformEvent& event) override;
    bool HasFocus() override;
    KeyboardSample SampleKeys() override;
    void SetTextInput(bool on) override;
    bool TakeTrackEnded() override;
    PictureFrame Picture() const override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    void Present() override;
    double RefreshPeriod() const override;
    bool SwapWaits() const override;
    bool DrawsSharp() const override;
    PictureFrame ScaledPicture() const override;
    void LeaveSharp() override;
    int DisplayWidth() const override;
    void SetDisplayMode(int width, int height, int bitsPerPixel) override;
    // The error box (error icon, the executable's name as caption, a full stop appended), also on standard error.
    void ShowError(const std::string& text) override;
    SoundDevice& Sound() override;
    MusicDevice& Music() override;

    // The mixer itself: its volumes and voices, for the tests.
    SdlSound& Mixer();
    // The font renderer the drawing side sets its texts with.
    TextSetter& Texts();
    // The swap interval the driver took: -1 adaptive vsync, 1 vsync, 0 none.
    int SwapInterval() const;
    // "RENDERER, OpenGL VERSION" as the driver names them ("unknown" for what it does not name, or without a
    // window).
    std::string RendererName() const;
    // Whether the game's picture is drawn off screen and scaled (the desktop full screen).
    bool DrawsOffscreen() const;
    // Game controllers open now.
    int GamepadCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> Self;
};

} // namespace shoals
