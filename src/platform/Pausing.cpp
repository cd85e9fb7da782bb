// The pause: P and Pause (and, where the player asks for it, the window losing the focus) stop the game's steps
// and its clock, and the paused picture is drawn whenever the window is to be drawn anew.
#include <SDL.h>
#include <exception>

#include "platform/SdlPlatformImpl.h"

namespace shoals {

// The pause keys never reach the game: a recording knows nothing of the pause but the time it did not run.
bool SdlPlatform::Impl::HandlePauseKey(const SDL_KeyboardEvent& key, const EventSink& sink) {
    const PauseChange change = PauseKeyDown(key.keysym.scancode, key.repeat != 0,
                                            SDL_IsTextInputActive() == SDL_TRUE, Timers.Paused(), sink.GameInPlay());
    if (change == PauseChange::Pause) Pause();
    if (change == PauseChange::Resume) Resume();
    return change != PauseChange::None;
}

// The focus coming back does not resume: the player may not be ready, and presses P.
void SdlPlatform::Impl::PauseWhenAway(const EventSink& sink) {
    if (Options.PauseWhenAway && !Timers.Paused() && sink.GameInPlay()) Pause();
}

void SdlPlatform::Impl::Pause() {
    Timers.Pause(SDL_GetTicks64());
    PausedPictureDue = true;
}

void SdlPlatform::Impl::Resume() {
    Timers.Resume(SDL_GetTicks64());
    PausedPictureDue = false;
    // The word stays on screen until the next step's picture, which is drawn whatever it shows.
    Shown.Stale = true;
}

void SdlPlatform::Impl::DrawPausedPictureIfDue() {
    if (!PausedPictureDue || !Timers.Paused()) return;
    PausedPictureDue = false;
    if (!Owner.DrawPaused) return;
    try {
        if (Owner.DrawPaused()) Present(Presented::Paused);
    } catch (const std::exception& failure) {
        Owner.ShowError(failure.what());
    }
}

bool SdlPlatform::Paused() const { return Self->Timers.Paused(); }

} // namespace shoals
