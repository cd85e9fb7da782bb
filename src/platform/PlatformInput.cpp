// The game's events from SDL's: the frame's key sample, key and text events, the controllers' buttons, the
// focus, the window's size reports and its closing; and the pause keys, which stay the platform's.
#include "platform/PlatformInput.h"

#include <exception>

#include "platform/KeyMap.h"
#include "platform/SdlPlatformImpl.h"

namespace shoals {

void PlatformInput::SampleKeys() {
    // Keys read as up while the window is in the background (a replay may run its frames there). The controllers
    // hold the same keys as the keyboard, so a replay records them as keys.
    if (Active) {
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        Event.Keys = SampleKeyboard(state, count, Steering);
        Pads.AddToSample(Event.Keys);
        if (Pads.Start.TakeSample()) Event.Keys.Down[VkSpace] = true;
    } else {
        Event.Keys = KeyboardSample{};
    }
}

void PlatformInput::SyncTextInput(const EventSink& sink) {
    bool wanted = sink.WantsTextInput();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// An error escaping an event ends that event only: it is shown and the loop goes on with the next one.
void SdlPlatform::Impl::Deliver(EventSink& sink, EventKind kind) {
    InputEvent& event = Input.Event;
    event.Kind = kind;
    try {
        sink.Deliver(event);
    } catch (const std::exception& failure) {
        Owner.ShowError(failure.what());
    }
    event.Text.clear();
    event.Gained = false;
    PlatformInput::SyncTextInput(sink);
}

void SdlPlatform::Impl::DeliverFrame(EventSink& sink) {
    Input.SampleKeys();
    Deliver(sink, EventKind::Frame);
    DeliverPendingEnter(sink);
}

// Start's Enter goes the way of the Enter key's, and is recorded as one.
void SdlPlatform::Impl::DeliverPendingEnter(EventSink& sink) {
    if (!Over(sink) && Input.Pads.Start.TakeEnter()) Deliver(sink, EventKind::Enter);
}

void SdlPlatform::Impl::DispatchPadButton(const SDL_ControllerButtonEvent& event, bool down, EventSink& sink) {
    if (!Input.Active) return;
    if (event.button == SDL_CONTROLLER_BUTTON_BACK && down) Deliver(sink, EventKind::Escape);
    if (event.button != SDL_CONTROLLER_BUTTON_START) return;
    if (down) {
        Input.Pads.Start.Press();
    } else {
        Input.Pads.Start.Release();
        DeliverPendingEnter(sink);
    }
}

void SdlPlatform::Impl::DispatchWindowEvent(const SDL_WindowEvent& event, EventSink& sink) {
    // Uncovered, resized, shown again, refocused: the next step draws its picture whatever it is, and while
    // paused the paused picture is drawn anew at once.
    Shown.Stale = true;
    if (Timers.Paused()) PausedPictureDue = true;
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        const bool active = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        Input.Active = active;
        if (!active) Input.Pads.Start.Reset();
        ModeKeeper& keeper = *Modes.Keeper();
        if (!keeper.FocusChanged(active, SDL_GetTicks64())) {
            // The game's mode could not be had again: it goes on in a window.
            keeper.Forget();
            Owner.ShowError(SDL_GetError());
        }
        Input.Event.Gained = active;
        Deliver(sink, EventKind::Focus);
        if (!active) PauseWhenAway(sink);
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
    default: break;
    }
}

void SdlPlatform::Impl::Dispatch(const SDL_Event& event, EventSink& sink) {
    EventKind kind = EventKind::Frame;
    switch (event.type) {
    case SDL_QUIT:
        Deliver(sink, EventKind::Close);
        // Closing by the window system always ends the run, whatever the sink made of it.
        Closed = true;
        break;
    case SDL_KEYDOWN:
        if (HandlePauseKey(event.key, sink)) break;
        // Repeats count too: a held key repeats its key-down and key-press as the window system sends them.
        if (KeyDownEvent(event.key.keysym.scancode, SDL_IsTextInputActive() == SDL_TRUE, kind))
            Deliver(sink, kind);
        break;
    case SDL_TEXTINPUT:
        if (SDL_IsTextInputActive() == SDL_TRUE) {
            Input.Event.Text.assign(event.text.text);
            Deliver(sink, EventKind::Text);
        }
        break;
    case SDL_WINDOWEVENT: DispatchWindowEvent(event.window, sink); break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && Owner.OnClick) Owner.OnClick();
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: Input.Pads.HandleDeviceEvent(event); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        DispatchPadButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN, sink);
        break;
    default: break;
    }
}

int SdlPlatform::GamepadCount() const { return Self->Input.Pads.OpenCount(); }

} // namespace shoals
