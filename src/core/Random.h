// The game's one random generator: a 32-bit linear congruential generator, pinned so that a seed means the same game everywhere.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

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

// A seed as the command line and a replay give it: decimal digits only, of any length, taken mod 2^32 exactly.
// Nothing for a sign, an empty text or any other character.
inline std::optional<uint32_t> ParseSeed(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Unsigned arithmetic wraps mod 2^32, so each step keeps the exact remainder of the whole number.
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    return value;
}

} // namespace shoals
