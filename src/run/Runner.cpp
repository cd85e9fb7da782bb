// The loop: sleeping until the nearer deadline, the events, the clock's ticks and the steps, and the events handed to
// the game.
#include "run/Runner.h"

#include <algorithm>
#include <exception>

namespace shoals {

Runner::Runner(WindowServices& platform, WindowDisplay& display, Session& session, const Game& game,
               WindowPictures* pictures, const RunConfig& config, std::FILE* frameTimes)
    : Platform(platform), Display(display), TheSession(session), TheGame(game), Pictures(pictures), Config(config),
      FrameTimes(frameTimes), Between(config.Chosen.Smooth && pictures != nullptr),
      Shown(platform, config.Screenshots) {}

void Runner::Run() {
    Active = Platform.HasFocus();
    SyncTextInput();
    ReadRefreshRate();
    Watch.Configure(Between && !Config.KeepPictures, Platform.DrawsSharp() && !Config.KeepPictures,
                    Platform.RefreshPeriod());
    Timers.Start(Platform.Ticks());
    while (!Over()) {
        // Sleep until an event comes or the nearer deadline is reached.
        const uint32_t wait = std::min(Timers.SleepTime(Platform.Ticks(), FramesRun()), BetweenWait());
        if (Platform.WaitEvent(Incoming, wait)) {
            Dispatch(Incoming);
            while (!Over() && Platform.PollEvent(Incoming)) Dispatch(Incoming);
        }
        // While a kept game is watched its recording brings its own track ends and clock ticks.
        if (!Over() && Platform.TakeTrackEnded() && !WatchingNow()) Deliver(EventKind::MusicEnd);
        if (Over()) break;
        if (Front != nullptr) {
            Front->Tick(Platform.Ticks());
            AfterFront();
        }
        DrawPausedPictureIfDue();
        const DueTicks due = Timers.Take(Platform.Ticks(), FramesRun());
        if (due.Clock && !WatchingNow()) Deliver(EventKind::Clock);
        if (due.Frame && !Over())
            TimedFrame();
        else if (!Over())
            DrawBetweenIfDue();
    }
}

// An error escaping an event ends that event only: it is shown and the loop goes on with the next one.
void Runner::Deliver(EventKind kind) {
    Event.Kind = kind;
    if (Front != nullptr) Front->Before(Event);
    try {
        TheSession.Deliver(Event);
    } catch (const std::exception& failure) {
        Platform.ShowError(failure.what());
    }
    if (Front != nullptr) {
        Front->After(Platform.Ticks());
        AfterFront();
    }
    AfterEvent();
}

void Runner::AfterEvent() {
    Event.Text.clear();
    Event.Gained = false;
    SyncTextInput();
}

// Text input is on only while the game wants it (the name box has the focus).
void Runner::SyncTextInput() {
    const bool wanted = TheGame.Ui.Focus == FocusOwner::NameBox;
    if (wanted == TextInputOn) return;
    TextInputOn = wanted;
    Platform.SetTextInput(wanted);
}

// The display's refresh period, and the pacing of the pictures between steps that follows from it.
void Runner::ReadRefreshRate() {
    Schedule.Configure(Platform.RefreshPeriod(), Platform.SwapWaits());
    Watch.SetRefreshPeriod(Platform.RefreshPeriod());
}

} // namespace shoals
