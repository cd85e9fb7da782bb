// Opens the controllers SDL announces and reads their D-pad, left stick, A button and right trigger.
#include "platform/Gamepads.h"

#include <SDL.h>

namespace shoals {

bool Gamepads::Initialise(std::string& error) {
    // SDL counts the starts of a subsystem, so a second call must not add one: CloseAll gives back
    // exactly one. After a failure Up stays false, and a later call tries again.
    if (Up) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("No game controllers: ") + SDL_GetError();
        return false;
    }
    Up = true;
    return true;
}

bool Gamepads::HandleDeviceEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // The event names the device by its index; a controller announced twice is opened once.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
        for (SDL_GameController* pad : Pads)
            if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id)
                return true;
        // The first empty slot takes the controller. With all eight taken it is left unopened, yet
        // the event still counts as handled.
        for (SDL_GameController*& slot : Pads)
            if (slot == nullptr) {
                // A failed open returns null, which leaves the slot free for the next controller.
                slot = SDL_GameControllerOpen(event.cdevice.which);
                break;
            }
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // The event names the controller by its instance id.
        for (SDL_GameController*& pad : Pads)
            if (pad != nullptr &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which) {
                SDL_GameControllerClose(pad);
                // An emptied slot is skipped by AddToSample and can be filled again by a later
                // plug-in.
                pad = nullptr;
            }
        return true;
    }
    return false;
}

void Gamepads::AddToSample(KeyboardSample& sample) const {
    for (SDL_GameController* pad : Pads) {
        if (pad == nullptr) continue;
        // A fresh state for each controller, so that nothing held on one carries over to the next.
        // SDL gives the stick as -32768 to 32767 and the trigger as 0 to 32767.
        PadState state;
        state.DpadLeft = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
        state.DpadRight = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
        state.ButtonA = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
        state.LeftStickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        state.RightTrigger = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        AddPadToSample(state, sample);
    }
}

int Gamepads::OpenCount() const {
    int count = 0;
    for (SDL_GameController* pad : Pads)
        if (pad != nullptr) ++count;
    return count;
}

void Gamepads::CloseAll() {
    // Controllers are closed while their subsystem still runs. Cleared slots and Up make a second
    // call harmless, as when the destructor follows an explicit one.
    for (SDL_GameController*& pad : Pads) {
        if (pad != nullptr) SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    if (Up) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Up = false;
}

} // namespace shoals
