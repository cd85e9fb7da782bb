// The SDL2 platform: the window "FrmGL" with its OpenGL context, display modes, the main loop and its two timers.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Events.h"
#include "core/PictureOverlay.h"
#include "core/Platform.h"
#include "core/Widgets.h"
#include "platform/KeyMap.h"
#include "platform/LoopTimers.h"

namespace shoals {

struct ScreenshotRequest {
    int Frame = 0;     // the step whose picture is taken (1 = the first; pictures between steps are not counted)
    std::string Path;  // PNG file
};

class ScreenModes;

struct PlatformOptions {
    bool Windowed = false;         // keep a normal window; F11 and F12 size the window only
    // Full screen at the desktop's own resolution: the game's picture (640 x 480, 800 x 600 after F12) is drawn off
    // screen and scaled to fill the screen, aspect ratio kept; F11 and F12 size the picture, never the display.
    bool DesktopFullscreen = false;
    bool SkipErrorBox = false;     // automated runs: errors go to standard error only
    bool TickWithoutFocus = false; // replays in a window run their frames whatever has the focus
    std::vector<ScreenshotRequest> Screenshots;
    bool FinishEachFrame = false;  // glFinish before the swap (benchmarks)
    // Against tearing: adaptive vsync, else vsync, else none (what the driver takes). The steps keep their
    // own clock.
    bool Vsync = true;
    // Pictures between steps at the display's refresh rate, each drawn by DrawBetween (the steps run as
    // ever).
    bool Smooth = false;
    // With DesktopFullscreen: the picture drawn at the screen's own resolution, in the largest area of the
    // design's shape, the widgets scaled; F11 and F12 then choose the design size they are placed in.
    bool Sharp = false;
    // The view widens to the window's shape, or with DesktopFullscreen to the screen's (the scaled picture is
    // the design's height by the screen's shape, the sharp one the whole screen): the middle 4:3 shows what the
    // design's picture shows, more of the sea beside it. The HUD spans the width, the game-over panels keep to
    // the middle.
    bool Widescreen = false;
    // Smooth and Sharp are kept however long the pictures take (else the loop gives them up when they fall
    // behind).
    bool KeepPictures = false;
    // The physical keys that steer and throttle; the frame's sample holds them as Left, Right and Up.
    SteeringKeys Keys = DefaultSteeringKeys();
    // The volumes, 0 (silent) to 100 (the waves' own full volume).
    int MusicVolume = 100;
    int EffectsVolume = 100;
    // A game in play pauses when the window loses the focus, as it does with P (it goes on with P only).
    bool PauseWhenAway = false;
    // The data folder: the waves and the music tracks are read there by the names the game gives them.
    std::string DataFolder;
    // Tests: what the platform does to the display mode goes here instead of to SDL (null: SDL's own).
    ScreenModes* Modes = nullptr;
};

class SdlSound;
class WidgetRenderer;

class SdlPlatform : public Display {
  public:
    SdlPlatform();
    ~SdlPlatform() override;

    // Creates the borderless window (client 632 x 453, centred, cursor hidden, black) with a double-buffered
    // RGBA OpenGL context with a depth buffer, made current, and fills the GL table from libGL and libGLU.
    // Returns false with a message when no window or context can be had.
    bool Open(const PlatformOptions& options, std::string& error);
    // The first showing: full screen at 640 x 480 x 16 (unless windowed); a failure is shown in the error box and
    // the window keeps its design size. Runs the resize handler with the context current.
    void FirstShowing();
    // Dispatches events, runs the frame tick (33 ms, only while the window has the focus, missed ticks not made
    // up) and the one-second clock (also in the background) until sink.Finished(). Sleeps between ticks. P and
    // Pause pause a game in play (sink.GameInPlay()) and resume it: while paused neither tick runs, the clock's
    // phase stands still, no picture is drawn between steps, and every other event goes through as ever.
    void RunLoop(EventSink& sink);
    // Gives the desktop its own display mode back and releases the context and the window. The destructor does it
    // too, and so does a C++ exception that ends the program uncaught (std::terminate).
    void Close();

    // Display
    int DisplayWidth() const override;
    void SetDisplayMode(int width, int height, int bitsPerPixel) override;
    // Presents the step's picture the caller has just drawn: the widgets over it, counted as a frame.
    void SwapBuffers();
    // Presents a picture between steps that the caller has just drawn (the benchmark's; the loop presents
    // those of DrawBetween itself): the widgets over it, not counted as a frame.
    void PresentBetween();
    void CloseWindow() override;
    // The size of the game's picture: the off-screen one in the desktop full screen, else the window's client
    // area.
    int ClientWidth() const;
    int ClientHeight() const;
    // How many of the picture's pixels stand for one of the design's: above 1 for a sharp picture (points and
    // lines are sized by it).
    double PictureScale() const;
    // Whether the picture on screen may stand for this step's, were that the same: not where the window was
    // uncovered, resized or refocused, or a picture between steps was shown, since the last step's picture, nor
    // where this step's picture is to be saved.
    bool MayKeepPicture() const;
    // This step's picture is the one on screen: it counts as shown, and nothing is drawn or swapped.
    void KeepPicture();

    // The error box (error icon, the executable's name as caption, a full stop appended), also on standard error.
    void ShowError(const std::string& text);

    SoundDevice& Sound();
    MusicDevice& Music();

    // Called on every change of the client size and on a click (the game's FormResize / FormClick).
    std::function<void(int width, int height)> OnResize;
    std::function<void()> OnClick;
    // The widgets drawn over the picture before each swap.
    const Widgets* Ui = nullptr;
    // The texts drawn over the pictures presented from now on, after the widgets (the drawing side's choice).
    void SetOverlay(const PictureOverlay& overlay);
    // With Smooth: draws the picture at fraction (0..1) of the way from the last step's picture to the next
    // one's (the platform then draws the widgets and presents it); false when there is nothing to draw yet.
    // Never an event: nothing of it is recorded.
    std::function<bool(double fraction)> DrawBetween;
    // Called after each picture between steps is presented (the timing log of --frame-times).
    std::function<void()> AfterBetween;
    // While paused: draws the last picture again with the word for pause over it (the platform then draws the
    // widgets and presents it); false when there is none. Called as the pause begins and whenever the window is
    // to be drawn anew during it (uncovered, resized). Never an event: nothing of it is recorded.
    std::function<bool()> DrawPaused;

    // Frames (steps' pictures) presented so far; the pictures between steps are not counted.
    long PresentedFrames() const;
    // Pictures between steps presented so far.
    long BetweenPictures() const;
    // Whether pictures are drawn between steps now (Smooth, until they fell behind the display).
    bool DrawsBetween() const;
    // Whether the picture is drawn at the screen's own resolution now (Sharp, until it fell behind).
    bool DrawsSharp() const;
    // The swap interval the driver took: -1 adaptive vsync, 1 vsync, 0 none.
    int SwapInterval() const;
    // The display's refresh period in ms (SDL's refresh rate; 60 Hz where it gives none).
    double RefreshPeriod() const;
    // "RENDERER, OpenGL VERSION" as the driver names them ("unknown" for what it does not name, or without a
    // window).
    std::string RendererName() const;

    // Whether the game is paused now.
    bool Paused() const;
    // Whether the window has been closed (CloseWindow, or the window system closing it): the loop has ended.
    bool WindowClosed() const;
    // Whether the game's picture is drawn off screen and scaled (the desktop full screen).
    bool DrawsOffscreen() const;
    // Game controllers open now.
    int GamepadCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> Self;
};

} // namespace shoals
