// The game's one random generator: a 32-bit linear congruential generator, pinned so that a seed means the same game everywhere.
#pragma once
#include <cstdint>

namespace shoals {

// Every draw first advances s := s * 134775813 + 1 (mod 2^32). Replays depend on this exact sequence:
// never change the constants, never draw outside the game's own steps.
struct Random {
    uint32_t State = 0;

    void Seed(uint32_t seed) { State = seed; }
    void Advance() { State = State * 134775813u + 1u; }

    // A uniform integer 0..n-1.
    int32_t Next(int32_t n) {
        Advance();
        return static_cast<int32_t>((static_cast<uint64_t>(State) * static_cast<uint32_t>(n)) >> 32);
    }
    // A uniform real in [0, 1).
    double NextReal() {
        Advance();
        return static_cast<double>(State) / 4294967296.0;
    }
};

} // namespace shoals
