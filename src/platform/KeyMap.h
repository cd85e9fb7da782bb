// Physical keys (SDL scancodes) to the game's virtual-key codes and to the keys a run reads, so keyboard layouts do
// not matter; and what a game controller adds to the same keys.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameKeys.h"
#include "core/Platform.h"
#include "core/RunConfig.h"
#include "core/WindowServices.h"

namespace shoals {

// The physical key SDL names so ("Left", "A", "Space", "Keypad 8", "Left Shift"; any case), or nothing for a
// name SDL does not know. Needs no window.
std::optional<int> ScancodeFromKeyName(std::string_view name);
// SDL's name of the key at this scancode ("" for a key it has no name for).
std::string KeyNameOf(int scancode);

// The virtual-key code of the key at this scancode under the bound steering keys, or 0 for a key the game
// never reads as held.
int VirtualKeyOf(int scancode, const SteeringKeys& steering = DefaultSteeringKeys());

// The frame's keyboard sample from SDL's key state array (count entries, indexed by scancode), with these
// steering keys.
KeyboardSample SampleKeyboard(const uint8_t* state, int count,
                              const SteeringKeys& steering = DefaultSteeringKeys());

// What a key-down is to the run: Esc, Enter, the editing keys, the pause keys; any other key is Key::Other.
Key KeyOf(int scancode);

// ---- game controllers ----

// One controller's state in SDL's game-controller layout.
struct PadState {
    bool DpadLeft = false, DpadRight = false, ButtonA = false;
    int LeftStickX = 0;   // -32768 (left) .. 32767 (right)
    int RightTrigger = 0; // 0 (released) .. 32767
};

// A stick at rest rarely reads 0, and a worn one drifts: only a push beyond about a quarter of its travel
// steers.
inline constexpr int StickDeadZone = 8000;
// The trigger throttles once pulled past about a quarter of its travel.
inline constexpr int TriggerThreshold = 8000;

// Adds what the controller holds to the frame's sample: the D-pad or the left stick left and right are Left
// and Right, the A button or the right trigger is Up.
void AddPadToSample(const PadState& pad, KeyboardSample& sample);

} // namespace shoals
