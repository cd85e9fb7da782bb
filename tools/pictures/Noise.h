// Seeded integer hashing and noise that repeats over the unit square, so pictures built from it tile.
#pragma once
#include <cstdint>

namespace shoals::pictures {

// A well-mixed 32-bit hash; the only source of randomness in the generator, so output never varies.
std::uint32_t Hash32(std::uint32_t value);
std::uint32_t HashCell(int x, int y, std::uint32_t seed);
// The hash of a lattice cell as a real in [0, 1).
double HashUnit(int x, int y, std::uint32_t seed);

// Value noise in 0..1 at (u, v) in the unit square, on a lattice of periodX x periodY cells that wraps at its
// edges.
double TileNoise(double u, double v, int periodX, int periodY, std::uint32_t seed);
// Octaves of TileNoise, each with twice the lattice and half the weight of the one before; result in 0..1.
double TileFbm(double u, double v, int periodX, int periodY, int octaves, std::uint32_t seed);
// The same on a square lattice.
double TileFbm(double u, double v, int period, int octaves, std::uint32_t seed);

// Distances from a point to the nearest and second nearest feature point of a wrapping cell lattice,
// in cell widths, and a hash naming the nearest point's cell.
struct CellDistances {
    double Nearest = 0.0;
    double Second = 0.0;
    std::uint32_t NearestCell = 0;
};
CellDistances TileCells(double u, double v, int period, std::uint32_t seed);

// Wraps an integer into 0..period-1, also for negative values.
int Wrap(int value, int period);

} // namespace shoals::pictures
