// The window system's events as a run takes them (the platform's own business done on the way: the display mode
// following the focus, the picture fitted to a new size, controllers plugged in and out), the key sample, text
// input and the music's end.
#include "platform/PlatformInput.h"

#include "platform/KeyMap.h"
#include "platform/SdlPlatformImpl.h"

namespace shoals {

KeyboardSample PlatformInput::SampleKeys(const SteeringKeys& steering) const {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    KeyboardSample sample = SampleKeyboard(state, count, steering);
    Pads.AddToSample(sample);
    return sample;
}

// Waits for the window system, waking in time for the display mode's own business (ModeKeeper), which is done on
// the way back.
bool SdlPlatform::WaitEvent(PlatformEvent& event, uint32_t timeoutMs) {
    Impl& s = *Self;
    if (!s.Window.IsOpen()) return false;
    ModeKeeper& keeper = *s.Modes.Keeper();
    const uint32_t wait = std::min(timeoutMs, keeper.WakeIn(SDL_GetTicks64()));
    SDL_Event from;
    const bool came = SDL_WaitEventTimeout(&from, static_cast<int>(std::min<uint32_t>(wait, INT32_MAX))) != 0;
    if (came) s.Translate(from, event);
    keeper.Update(SDL_GetTicks64());
    return came;
}

bool SdlPlatform::PollEvent(PlatformEvent& event) {
    SDL_Event from;
    if (!Self->Window.IsOpen() || SDL_PollEvent(&from) == 0) return false;
    Self->Translate(from, event);
    return true;
}

void SdlPlatform::Impl::Translate(const SDL_Event& from, PlatformEvent& to) {
    to.Type = PlatformEvent::Kind::Nothing;
    to.Repeat = to.Gained = false;
    to.Text.clear();
    switch (from.type) {
    case SDL_QUIT: to.Type = PlatformEvent::Kind::Quit; break;
    case SDL_KEYDOWN:
        to.Type = PlatformEvent::Kind::KeyDown;
        to.Pressed = KeyOf(from.key.keysym.scancode);
        to.Repeat = from.key.repeat != 0;
        break;
    case SDL_TEXTINPUT:
        if (SDL_IsTextInputActive() == SDL_TRUE) {
            to.Type = PlatformEvent::Kind::Text;
            to.Text.assign(from.text.text);
        }
        break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(from.window, to); break;
    case SDL_MOUSEBUTTONUP:
        if (from.button.button == SDL_BUTTON_LEFT) to.Type = PlatformEvent::Kind::Click;
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        Input.Pads.HandleDeviceEvent(from);
        if (Input.Pads.OpenCount() == 0) to.Type = PlatformEvent::Kind::PadsGone;
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        TranslatePadButton(from.cbutton, from.type == SDL_CONTROLLERBUTTONDOWN, to);
        break;
    default: break;
    }
}

void SdlPlatform::Impl::TranslatePadButton(const SDL_ControllerButtonEvent& from, bool down, PlatformEvent& to) {
    to.Type = down ? PlatformEvent::Kind::PadDown : PlatformEvent::Kind::PadUp;
    switch (from.button) {
    case SDL_CONTROLLER_BUTTON_START: to.Button = PadButton::Start; break;
    case SDL_CONTROLLER_BUTTON_BACK: to.Button = PadButton::Back; break;
    case SDL_CONTROLLER_BUTTON_X: to.Button = PadButton::X; break;
    case SDL_CONTROLLER_BUTTON_Y: to.Button = PadButton::Y; break;
    default: to.Button = PadButton::Other; break;
    }
}

// Every window event may leave the screen other than the last picture: the run hears of each.
void SdlPlatform::Impl::TranslateWindowEvent(const SDL_WindowEvent& from, PlatformEvent& to) {
    to.Type = PlatformEvent::Kind::WindowChanged;
    switch (from.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        const bool active = from.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        ModeKeeper& keeper = *Modes.Keeper();
        if (!keeper.FocusChanged(active, SDL_GetTicks64())) {
            // The game's mode could not be had again: it goes on in a window.
            keeper.Forget();
            Owner.ShowError(SDL_GetError());
        }
        to.Type = PlatformEvent::Kind::Focus;
        to.Gained = active;
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
    default: break;
    }
}

bool SdlPlatform::HasFocus() {
    Impl& s = *Self;
    if (!s.Window.IsOpen()) return false;
    const bool focused = s.Window.HasFocus();
    s.Modes.Keeper()->FocusChanged(focused, SDL_GetTicks64());
    return focused;
}

KeyboardSample SdlPlatform::SampleKeys() { return Self->Input.SampleKeys(Self->Setup.Chosen().Keys); }

void SdlPlatform::SetTextInput(bool on) {
    if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

bool SdlPlatform::TakeTrackEnded() { return Self->Sound && Self->Sound->TakeTrackEnded(); }

uint64_t SdlPlatform::Ticks() const { return SDL_GetTicks64(); }

// The performance counter: the pictures between steps are placed to a fraction of a millisecond.
double SdlPlatform::PreciseMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

int SdlPlatform::GamepadCount() const { return Self->Input.Pads.OpenCount(); }

} // namespace shoals
