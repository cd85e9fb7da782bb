// The runner's side of the screens over the title: the keys they take first, the frames of a kept game watched
// (one, two or four of its steps a tick, one picture), and the title drawn anew when they change.
#include <exception>

#include "game/Sound.h"
#include "run/FrameTimes.h"
#include "run/Runner.h"

namespace shoals {

void Runner::UseFront(TitleFront& front) {
    Front = &front;
    FrontRevision = front.Shown().Revision;
    if (Pictures != nullptr) Pictures->ShowFront(&front.Shown());
}

// Never while the name box takes text: the keys there are the name's.
bool Runner::FrontTakesKey(const PlatformEvent& event) {
    if (Front == nullptr || TextInputOn) return false;
    const FrontKey taken = Front->KeyDown(event.Pressed, event.Repeat, Platform.Ticks());
    if (taken.TogglePause) {
        if (Timers.Paused()) Resume();
        else Pause();
    }
    AfterFront();
    return taken.Taken;
}

bool Runner::FrontTakesPad(const PlatformEvent& event) {
    if (Front == nullptr || event.Type != PlatformEvent::Kind::PadDown || TextInputOn) return false;
    const FrontKey taken = Front->PadDown(event.Button, Platform.Ticks());
    AfterFront();
    return taken.Taken;
}

// The live game stands still meanwhile: no frame, no clock tick reaches it.
void Runner::RunWatchedFrame() {
    bool stepped = false;
    try {
        for (int step = Front->StepsPerTick(); step > 0 && WatchingNow(); --step)
            stepped |= Front->StepWatched(Pictures != nullptr ? &Pictures->ViewForNextStep() : nullptr).Stepped;
        if (stepped && WatchingNow() && Pictures != nullptr) {
            Pictures->StepTaken(Front->WatchedGame(), false);
            Pictures->DrawStep(Platform.Picture());
            Shown.Present(Presented::Step);
        }
    } catch (const std::exception& failure) {
        Platform.ShowError(failure.what());
    }
    AfterFront();
    if (stepped) WriteFrameTime(FrameTimes, true);
}

// Watching ended: the live game's music again, the pause (of the game watched) gone, and whatever changed over
// the title drawn anew at the next step.
void Runner::AfterFront() {
    if (Front == nullptr) return;
    if (Front->TakeWatchEnded()) {
        if (Timers.Paused()) Resume();
        try {
            PlayTrackAgain(TheGame, Platform.Music());
        } catch (const std::exception&) {
            // A track that will not open again leaves the title silent; the game's next track opens as ever.
        }
    }
    if (Front->Shown().Revision == FrontRevision) return;
    FrontRevision = Front->Shown().Revision;
    Shown.MakeStale();
    if (Timers.Paused()) PausedPictureDue = true;
}

} // namespace shoals
