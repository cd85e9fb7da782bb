// Number conventions: a real taken to an integer rounds to the nearest, ties to the even neighbour.
#pragma once
#include <cmath>
#include <cstdint>

namespace shoals {

// Relies on the default rounding mode (to nearest, ties to even), which start-up sets and nothing changes.
inline int32_t RoundEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Stores a double-precision result into a world quantity.
inline float Single(double value) { return static_cast<float>(value); }

} // namespace shoals
