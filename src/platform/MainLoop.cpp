// The main loop: it sleeps until an event, a tick or a picture between steps is due, dispatches the events,
// and runs the one-second clock, the frame tick and the pictures between steps (none of them while paused, when
// the paused picture is drawn as the window needs it), until the game has finished.
#include <SDL.h>
#include <algorithm>

#include "platform/SdlPlatformImpl.h"

namespace shoals {

void SdlPlatform::RunLoop(EventSink& sink) {
    Impl& s = *Self;
    if (!s.Window.IsOpen()) return;
    s.Input.Active = s.Window.HasFocus();
    s.Modes.Keeper()->FocusChanged(s.Input.Active, SDL_GetTicks64());
    PlatformInput::SyncTextInput(sink);
    s.Pacing.Watch.Configure(s.Now.Between && !s.Options.KeepPictures,
                             s.Modes.Sharp() && !s.Options.KeepPictures, s.Window.RefreshPeriod());
    while (!s.Over(sink)) {
        // Sleep until an event comes or the nearer deadline is reached; never spin.
        SDL_Event event;
        uint64_t now = SDL_GetTicks64();
        int wait = static_cast<int>(std::min(
            {s.Timers.SleepTime(now, s.FramesRun()), s.Modes.Keeper()->WakeIn(now), s.BetweenWait()}));
        if (SDL_WaitEventTimeout(&event, wait) != 0) {
            s.Dispatch(event, sink);
            while (!s.Over(sink) && SDL_PollEvent(&event) != 0) s.Dispatch(event, sink);
        }
        if (!s.Over(sink) && s.Sound && s.Sound->TakeTrackEnded()) s.Deliver(sink, EventKind::MusicEnd);
        if (s.Over(sink)) break;
        s.DrawPausedPictureIfDue();
        s.Modes.Keeper()->Update(SDL_GetTicks64());
        DueTicks due = s.Timers.Take(SDL_GetTicks64(), s.FramesRun());
        if (due.Clock) s.Deliver(sink, EventKind::Clock);
        if (due.Frame && !s.Over(sink))
            s.TimedFrame(sink);
        else if (!s.Over(sink))
            s.DrawBetweenIfDue();
    }
}

void SdlPlatform::CloseWindow() { Self->Closed = true; }

bool SdlPlatform::WindowClosed() const { return Self->Closed; }

} // namespace shoals
