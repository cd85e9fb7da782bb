// Physical keys (SDL scancodes) to the game's virtual-key codes and events, so keyboard layouts do not matter.
#pragma once
#include <cstdint>

#include "core/Events.h"
#include "core/Platform.h"

namespace shoals {

// The virtual-key code of the key at this scancode, or 0 for a key the game never reads as held.
int VirtualKeyOf(int scancode);

// The frame's keyboard sample from SDL's key state array (count entries, indexed by scancode).
KeyboardSample SampleKeyboard(const uint8_t* state, int count);

// The event a key-down becomes: Esc and Enter always, the editing keys only while text input is on (the name box
// has the focus). Returns false when the key-down means nothing to the game.
bool KeyDownEvent(int scancode, bool textInput, EventKind& kind);

} // namespace shoals
