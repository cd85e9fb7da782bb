// The loop of a run in a window. It owns the 33 ms frame deadline, the one-second clock and its phase, the pause,
// the focus, the pictures between steps and the fallbacks that give them up, the still title kept on screen, and
// when a picture must be drawn anew. It drives the session and the drawing side, and calls nothing of the
// platform but its leaf services, which never call back.
#pragma once
#include <cstdio>

#include "core/Events.h"
#include "core/Game.h"
#include "core/RunConfig.h"
#include "core/WindowServices.h"
#include "picture/WindowPictures.h"
#include "run/KeyEvents.h"
#include "run/LoopTimers.h"
#include "run/PicturePacing.h"
#include "run/PicturesShown.h"
#include "run/Session.h"
#include "run/TitleFront.h"
#include "run/WindowDisplay.h"

namespace shoals {

class Runner {
  public:
    // pictures: null for a window that shows nothing of the game (a test's). frameTimes: the --frame-times file,
    // or null.
    Runner(WindowServices& platform, WindowDisplay& display, Session& session, const Game& game,
           WindowPictures* pictures, const RunConfig& config, std::FILE* frameTimes = nullptr);

    // Runs the loop until the run has ended: it sleeps until an event, a tick or a picture between steps is due,
    // hands the events to the game, runs the clock, the steps and the pictures between them (none of them while
    // paused, when the paused picture is drawn as the window needs it). Never spins.
    void Run();

    // The run's screens over the title (the table, watching a kept game, the demo): they take the keys first
    // and are drawn over the title. Without them the title is the game's alone (a replay, a test's run).
    void UseFront(TitleFront& front);

    // What the loop has done so far.
    long StepPictures() const { return Shown.StepPictures(); } // presented or kept on screen
    long BetweenPictures() const { return Shown.BetweenPictures(); }
    bool Paused() const { return Timers.Paused(); }
    // Whether pictures are drawn between steps now (--smooth, until they fell behind the display).
    bool DrawsBetween() const { return Between; }

  private:
    // ---- the loop (Runner.cpp)
    bool Over() const { return TheSession.Finished(); }
    // A replay runs its frames whatever has the focus.
    bool FramesRun() const { return !Timers.Paused() && (Active || TheSession.Replaying()); }
    bool GameInPlay() const { return TheGame.GameState == PlayingState; }
    void Deliver(EventKind kind);
    void AfterEvent();
    void SyncTextInput();
    void ReadRefreshRate();

    // ---- the window's events (RunnerInput.cpp)
    void Dispatch(const PlatformEvent& event);
    void DispatchKeyDown(const PlatformEvent& event);
    void DispatchFocus(bool gained);
    void DispatchPadButton(const PlatformEvent& event);
    void DeliverPendingEnter();
    void SampleKeys();
    void WindowChanged();
    // The pause, the run's and never the game's.
    bool HandlePauseKey(const PlatformEvent& event);
    void PauseWhenAway();
    void Pause();
    void Resume();

    // ---- the pictures (RunnerPictures.cpp)
    void TimedFrame();
    void RunFrame();
    void ShowStep();
    double NextStepAt(double now) const;
    uint32_t BetweenWait() const;
    void DrawBetweenIfDue();
    void DrawPausedPictureIfDue();
    void Watched(double durationMs, bool step);

    // ---- the screens over the title (RunnerFront.cpp)
    bool WatchingNow() const { return Front != nullptr && Front->IsWatching(); }
    bool FrontTakesKey(const PlatformEvent& event);
    bool FrontTakesPad(const PlatformEvent& event);
    void RunWatchedFrame();
    void AfterFront();

    WindowServices& Platform;
    WindowDisplay& Display;
    Session& TheSession;
    const Game& TheGame;
    WindowPictures* Pictures;
    const RunConfig& Config;
    std::FILE* FrameTimes;

    LoopTimers Timers;
    BetweenSchedule Schedule;
    PictureWatch Watch;
    bool Between = false; // pictures between steps now: --smooth, until given up

    bool Active = false;      // the window has the keyboard focus
    bool TextInputOn = false; // typed text reaches the game (the name box has the focus)
    StartButton Start;        // the controllers' Start buttons, as one
    InputEvent Event;         // reused for every event: nothing is allocated during play
    PlatformEvent Incoming;   // likewise

    PicturesShown Shown;
    bool PausedPictureDue = false; // paused, and the window is to be drawn anew

    TitleFront* Front = nullptr;
    uint32_t FrontRevision = 0; // of the front's view last drawn
};

} // namespace shoals
