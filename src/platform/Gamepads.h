// The game controllers that SDL's controller database knows, opened when they are plugged in (before or
// during play) and closed when they are pulled out, read into the frame's key sample.
#pragma once
#include <array>
#include <string>

#include "core/Platform.h"
#include "platform/KeyMap.h"

union SDL_Event;
struct _SDL_GameController;

namespace shoals {

class Gamepads {
  public:
    Gamepads() = default;
    ~Gamepads() { CloseAll(); }
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller support. SDL then announces every controller already plugged in as added.
    // Without it (no joystick support on the machine) the game is played from the keyboard: false with a
    // message.
    bool Initialise(std::string& error);
    // Opens or closes a controller on its added or removed event. Returns whether the event was one of these.
    bool HandleDeviceEvent(const SDL_Event& event);
    // Adds what every open controller holds to the sample.
    void AddToSample(KeyboardSample& sample) const;
    int OpenCount() const;
    // Closes every controller (before SDL goes).
    void CloseAll();

  private:
    static constexpr int MaxPads = 8; // opened on plug-in: a fixed table, nothing allocated during play
    std::array<_SDL_GameController*, MaxPads> Pads{};
    bool Up = false;
};

} // namespace shoals
