// A small seeded generator for the synthesiser's noise and the melodies' choices: one seed, one sound, every
// build.
#pragma once
#include <cstdint>

namespace shoals::sounds {

// A permuted congruential generator (32-bit state, xorshift-multiply output): cheap, well mixed in its low
// bits, and fully determined by its seed, so the generated files never change from one build to the next.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : State(seed * 2654435761u + 0x9E3779B9u) {}

    uint32_t NextBits() {
        State = State * 747796405u + 2891336453u;
        const uint32_t word = ((State >> ((State >> 28u) + 4u)) ^ State) * 277803737u;
        return (word >> 22u) ^ word;
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(NextBits()) / 4294967296.0; }
    // Uniform in [-1, 1).
    double Bipolar() { return 2.0 * Uniform() - 1.0; }

  private:
    uint32_t State;
};

} // namespace shoals::sounds
