// The keys of the game, each described once: --help lists them from here, the settings refuse them as steering keys
// from here, and the README, the manual page, the title's line of keys and the key map are checked against it.
#pragma once
#include <array>
#include <span>

namespace shoals {

// One physical key, by its USB usage number (SDL's scancode), and what it does that steering would clash with.
struct PhysicalKey {
    int Scancode = 0;             // 0: none
    const char* OtherUse = nullptr; // "starts a game on the title"; null for a steering key
};

// Keys that do one thing, as --help shows them on one line.
struct GameKey {
    const char* Names; // as the player reads them: "Left, Right"
    const char* Does;  // "turn the boat"
    std::array<PhysicalKey, 4> Keys;
};

std::span<const GameKey> GameKeys();

// What the key at this scancode does besides steering, or nullptr when it does nothing else (it may steer).
const char* OtherUseOfKey(int scancode);

} // namespace shoals
