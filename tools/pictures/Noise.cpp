// Lattice value noise and cellular noise whose lattices wrap, evaluated in double from integer hashes.
#include "Noise.h"

#include <cmath>

namespace shoals::pictures {
namespace {

// Turns integer hashes into repeating noise. HashCell mixes a cell's coordinates with a seed, and
// HashUnit scales the result to a real number. TileNoise blends such values between lattice
// corners, TileFbm sums it over finer lattices, and TileCells uses them to scatter one point per
// cell. Wrap brings cell indices back into the period before hashing, which is what makes opposite
// edges match. No state is kept, so equal arguments give equal results.
double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

} // namespace

std::uint32_t Hash32(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

std::uint32_t HashCell(int x, int y, std::uint32_t seed) {
    // The row is hashed before x is mixed in, so swapping x and y does not simply give the same
    // value. The casts to unsigned make the products wrap around, also for negative coordinates.
    const std::uint32_t row = Hash32(static_cast<std::uint32_t>(y) * 0x9E3779B9U ^ seed);
    return Hash32(static_cast<std::uint32_t>(x) * 0x85EBCA6BU ^ row);
}

double HashUnit(int x, int y, std::uint32_t seed) {
    // The divisor is 2 to the power 32, so even the largest hash stays below 1.
    return HashCell(x, y, seed) / 4294967296.0;
}

int Wrap(int value, int period) {
    // The remainder takes the sign of value: -1 % 3 is -1, which becomes 2. The period must be
    // positive.
    const int rest = value % period;
    return rest < 0 ? rest + period : rest;
}

double TileNoise(double u, double v, int periodX, int periodY, std::uint32_t seed) {
    const double x = u * periodX;
    const double y = v * periodY;
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = Wrap(static_cast<int>(fx), periodX);
    const int y0 = Wrap(static_cast<int>(fy), periodY);
    // The last column blends toward the first: with periodX 4 and u = 0.9, x is 3.6, so x0 is 3
    // and x1 is 0.
    const int x1 = Wrap(x0 + 1, periodX);
    const int y1 = Wrap(y0 + 1, periodY);
    const double tx = Fade(x - fx);
    const double ty = Fade(y - fy);
    const double top = HashUnit(x0, y0, seed) + (HashUnit(x1, y0, seed) - HashUnit(x0, y0, seed)) * tx;
    const double bottom = HashUnit(x0, y1, seed) + (HashUnit(x1, y1, seed) - HashUnit(x0, y1, seed)) * tx;
    return top + (bottom - top) * ty;
}

double TileFbm(double u, double v, int periodX, int periodY, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        const std::uint32_t octaveSeed = Hash32(seed + static_cast<std::uint32_t>(octave));
        // Doubling keeps each period a whole number, so every octave still wraps at the edges of
        // the unit square.
        sum += weight * TileNoise(u, v, periodX << octave, periodY << octave, octaveSeed);
        total += weight;
        weight *= 0.5;
    }
    // Dividing by the weights used keeps the range: three octaves total 1.75. At least one octave
    // is needed, or this is 0 / 0.
    return sum / total;
}

double TileFbm(double u, double v, int period, int octaves, std::uint32_t seed) {
    return TileFbm(u, v, period, period, octaves, seed);
}

CellDistances TileCells(double u, double v, int period, std::uint32_t seed) {
    const double x = u * period;
    const double y = v * period;
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    CellDistances result{1e9, 1e9, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // The wrapped index picks the hash while the unwrapped one places the point, so a
            // neighbour across the edge lies beside the sample: with period 2, cx 0 and dx -1, wx
            // is 1 but px falls between -0.85 and -0.15.
            const int wx = Wrap(cx + dx, period);
            const int wy = Wrap(cy + dy, period);
            // Feature points stay inside the middle of their cell so that a 3 x 3 search always finds both.
            const double px = cx + dx + 0.15 + 0.7 * HashUnit(wx, wy, seed);
            const double py = cy + dy + 0.15 + 0.7 * HashUnit(wx, wy, seed ^ 0x5bd1e995U);
            const double distance = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (distance < result.Nearest) {
                // The former nearest point becomes the second, so it must be saved before Nearest
                // is overwritten.
                result.Second = result.Nearest;
                result.Nearest = distance;
                result.NearestCell = HashCell(wx, wy, seed ^ 0x27d4eb2fU);
            } else if (distance < result.Second) {
                result.Second = distance;
            }
        }
    }
    return result;
}

} // namespace shoals::pictures
