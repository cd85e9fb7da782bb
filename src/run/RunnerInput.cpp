// The window's events as the run takes them: keys and typed text for the game, the focus, the controllers' buttons,
// the window being closed or drawn anew; and the pause, which the game never hears of.
#include "run/Runner.h"

namespace shoals {

void Runner::Dispatch(const PlatformEvent& event) {
    switch (event.Type) {
    case PlatformEvent::Kind::Quit:
        Deliver(EventKind::Close);
        // Closing by the window system always ends the run, whatever the game made of it.
        Display.CloseWindow();
        break;
    case PlatformEvent::Kind::KeyDown: DispatchKeyDown(event); break;
    case PlatformEvent::Kind::Text:
        if (TextInputOn) {
            Event.Text.assign(event.Text);
            Deliver(EventKind::Text);
        }
        break;
    case PlatformEvent::Kind::Focus: DispatchFocus(event.Gained); break;
    case PlatformEvent::Kind::WindowChanged: WindowChanged(); break;
    // A click sets the viewport and the projection again, as every resize does.
    case PlatformEvent::Kind::Click:
        if (Pictures != nullptr) Pictures->FormResize();
        break;
    case PlatformEvent::Kind::PadDown:
    case PlatformEvent::Kind::PadUp: DispatchPadButton(event); break;
    case PlatformEvent::Kind::PadsGone: Start.Reset(); break;
    case PlatformEvent::Kind::Nothing: break;
    }
}

// Repeats count too: a held key repeats its key-down and key-press as the window system sends them.
void Runner::DispatchKeyDown(const PlatformEvent& event) {
    if (FrontTakesKey(event)) return;
    if (HandlePauseKey(event)) return;
    EventKind kind = EventKind::Frame;
    if (KeyDownEvent(event.Pressed, TextInputOn, kind)) Deliver(kind);
}

void Runner::DispatchFocus(bool gained) {
    WindowChanged();
    Active = gained;
    if (!gained) Start.Reset();
    Event.Gained = gained;
    Deliver(EventKind::Focus);
    if (!gained) PauseWhenAway();
}

void Runner::DispatchPadButton(const PlatformEvent& event) {
    if (!Active) return;
    if (FrontTakesPad(event)) return;
    const bool down = event.Type == PlatformEvent::Kind::PadDown;
    if (event.Button == PadButton::Back && down) Deliver(EventKind::Escape);
    if (event.Button != PadButton::Start) return;
    if (down) {
        Start.Press();
    } else {
        Start.Release();
        DeliverPendingEnter();
    }
}

// Start's Enter goes the way of the Enter key's, and is recorded as one.
void Runner::DeliverPendingEnter() {
    if (!Over() && Start.TakeEnter()) Deliver(EventKind::Enter);
}

// Keys read as up while the window is in the background (a replay may run its frames there). The controllers
// hold the same keys as the keyboard, so a replay records them as keys.
void Runner::SampleKeys() {
    if (!Active) {
        Event.Keys = KeyboardSample{};
        return;
    }
    Event.Keys = Platform.SampleKeys();
    if (Start.TakeSample()) Event.Keys.Down[VkSpace] = true;
    // The Space that ended a game watched or the demo starts no game: it is held back until it is let go.
    if (Front != nullptr && Front->SpaceHeldBack()) {
        Front->SpaceSampled(Event.Keys.Down[VkSpace]);
        Event.Keys.Down[VkSpace] = false;
    }
}

// Uncovered, resized, shown again, refocused: the next step draws its picture whatever it is, and while paused the
// paused picture is drawn anew at once.
void Runner::WindowChanged() {
    Shown.MakeStale();
    if (Timers.Paused()) PausedPictureDue = true;
}

// The pause keys never reach the game: a recording knows nothing of the pause but the time it did not run.
bool Runner::HandlePauseKey(const PlatformEvent& event) {
    const PauseChange change = PauseKeyDown(event.Pressed, event.Repeat, TextInputOn, Timers.Paused(), GameInPlay());
    if (change == PauseChange::Pause) Pause();
    if (change == PauseChange::Resume) Resume();
    return change != PauseChange::None;
}

// The focus coming back does not resume: the player may not be ready, and presses P. A replay runs whatever has the
// focus.
void Runner::PauseWhenAway() {
    if (Config.Chosen.PauseWhenAway && !TheSession.Replaying() && !Timers.Paused() && GameInPlay()) Pause();
}

void Runner::Pause() {
    Timers.Pause(Platform.Ticks());
    PausedPictureDue = true;
}

void Runner::Resume() {
    Timers.Resume(Platform.Ticks());
    PausedPictureDue = false;
    // The word stays on screen until the next step's picture, which is drawn whatever it shows.
    Shown.MakeStale();
}

} // namespace shoals
