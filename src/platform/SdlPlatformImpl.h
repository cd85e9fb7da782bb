// What the SDL platform's files share: SdlPlatform::Impl, made of parts that each hold their own fields, and
// the steps that join them.
#pragma once
#include <SDL.h>
#include <cstdint>
#include <memory>

#include "platform/DisplayModes.h"
#include "platform/OverlayRenderer.h"
#include "platform/PicturePacing.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformNow.h"
#include "platform/PlatformWindow.h"
#include "platform/SdlPlatform.h"
#include "platform/SdlSound.h"
#include "platform/WidgetRenderer.h"

namespace shoals {

// The pictures shown so far, and whether the screen still shows the last step's.
struct ShownPictures {
    long Steps = 0;   // the steps' pictures, presented or kept on screen
    long Between = 0; // the pictures between steps
    // Set by whatever may leave the screen other than the last step's picture, cleared by the next one shown.
    bool Stale = true;
};

// How a picture is presented: a step's (counted, its screenshots taken), one between steps, or the last one drawn
// again with the word for pause (neither).
enum class Presented { Step, Between, Paused };

// The pictures between steps: when the next is due, and the watch that gives them up (then the sharp picture)
// when they fall behind.
struct BetweenPacing {
    BetweenSchedule Schedule;
    PictureWatch Watch;
};

struct SdlPlatform::Impl {
    explicit Impl(SdlPlatform& owner) : Owner(owner) {}

    SdlPlatform& Owner;
    // What the command line asked for: written by Open only, read through Options.
    PlatformOptions Given;
    const PlatformOptions& Options = Given;
    PlatformNow Now; // what the platform does now: the options less what it gave up
    PlatformWindow Window;
    DisplayModes Modes{Window, Options, Now};
    ShownPictures Shown;
    PlatformInput Input;
    BetweenPacing Pacing;
    LoopTimers Timers;
    bool Closed = false; // the loop has ended for good: CloseWindow, or the window system closed the window
    std::unique_ptr<SdlSound> Sound;
    std::unique_ptr<WidgetRenderer> Renderer;
    std::unique_ptr<OverlayRenderer> OverlayTexts;
    PictureOverlay Overlay;         // the texts over the pictures presented now
    bool PausedPictureDue = false;  // paused, and the window is to be drawn anew

    // The window's size and the sharp picture (SdlPlatform.cpp).
    void Resized();
    void FitSharpPicture();
    void FitScaledPicture();
    void LeaveSharp();

    // Presenting (Presenting.cpp).
    void Present(Presented kind);
    void PresentBlack();
    void TakeScreenshots(int width, int height);

    // Input (PlatformInput.cpp).
    void Deliver(EventSink& sink, EventKind kind);
    void DeliverFrame(EventSink& sink);
    void DeliverPendingEnter(EventSink& sink);
    void Dispatch(const SDL_Event& event, EventSink& sink);
    void DispatchWindowEvent(const SDL_WindowEvent& event, EventSink& sink);
    void DispatchPadButton(const SDL_ControllerButtonEvent& event, bool down, EventSink& sink);

    // The pause (Pausing.cpp).
    bool HandlePauseKey(const SDL_KeyboardEvent& key, const EventSink& sink);
    void PauseWhenAway(const EventSink& sink);
    void Pause();
    void Resume();
    void DrawPausedPictureIfDue();

    // The pictures between steps (BetweenSteps.cpp).
    void ReadRefreshRate();
    void TimedFrame(EventSink& sink);
    double NextStepAt(double now) const;
    uint32_t BetweenWait() const;
    void DrawBetweenIfDue();
    void Watched(double durationMs, bool step);

    // The loop (MainLoop.cpp).
    bool FramesRun() const { return !Timers.Paused() && (Input.Active || Options.TickWithoutFocus); }
    bool Over(const EventSink& sink) const { return Closed || sink.Finished(); }
};

} // namespace shoals
