// Island textures from wrapping noise. The game squeezes a whole picture into one small terrain cell and
// samples it without mipmaps, so the shapes are broad and the fine grain is kept faint to avoid shimmer.
#include "GroundPictures.h"

#include <cmath>
#include <numbers>

#include "Noise.h"

namespace shoals::pictures {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// A faint per-pixel grain in -1..1.
double Grain(int x, int y, std::uint32_t seed) {
    return HashUnit(x, y, seed) * 2.0 - 1.0;
}

Colour SandAt(double u, double v, int x, int y) {
    const double warp = TileFbm(u, v, 2, 3, 11U);
    const double ripple = 0.5 + 0.5 * std::sin(TwoPi * (3.0 * u + 1.0 * v) + 5.0 * warp);
    // Crests are narrow and bright, troughs broad, as wind ripples are.
    const double crest = std::pow(ripple, 3.0);
    const double patches = TileFbm(u, v, 3, 4, 12U);
    const Colour dark{0.74, 0.60, 0.40};
    const Colour light{0.96, 0.88, 0.66};
    const double shade = 0.35 + 0.35 * crest + 0.45 * (patches - 0.5) + 0.03 * Grain(x, y, 13U);
    return Mix(dark, light, shade);
}

Colour GrassAt(double u, double v, int x, int y) {
    const double patches = TileFbm(u, v, 3, 4, 21U);
    // Blades: noise stretched along v, so it reads as short upright strokes.
    const double blades = TileNoise(u, v, 32, 8, 22U);
    const std::vector<Colour> greens{{0.13, 0.30, 0.08}, {0.27, 0.50, 0.14}, {0.50, 0.70, 0.24}};
    Colour grass = Ramp(greens, 0.15 + 0.9 * patches + 0.25 * (blades - 0.5) + 0.03 * Grain(x, y, 23U));
    // A few flowers, a handful of pixels across: smaller ones would flicker in the shrunken picture.
    const CellDistances flowers = TileCells(u, v, 5, 24U);
    if ((flowers.NearestCell & 7U) < 3U) {
        const double petal = 1.0 - SmoothStep(0.08, 0.14, flowers.Nearest);
        const Colour bloom = (flowers.NearestCell & 4U) ? Colour{1.0, 0.93, 0.35} : Colour{0.98, 0.98, 0.95};
        grass = Mix(grass, bloom, petal);
    }
    return grass;
}

Colour RockAt(double u, double v, int x, int y) {
    const CellDistances stones = TileCells(u, v, 5, 31U);
    const double joint = SmoothStep(0.03, 0.16, stones.Second - stones.Nearest);
    const double tone = (stones.NearestCell % 1000U) / 1000.0;
    const Colour cool{0.46, 0.46, 0.48};
    const Colour warm{0.60, 0.53, 0.44};
    Colour stone = Mix(cool, warm, tone);
    // Rounded tops: lighter toward each stone's middle.
    const double dome = 1.12 - 0.35 * stones.Nearest;
    const double mottle = 0.85 + 0.3 * TileFbm(u, v, 8, 3, 32U) + 0.03 * Grain(x, y, 33U);
    stone = Scale(stone, dome * mottle);
    const Colour crack{0.16, 0.14, 0.13};
    return Mix(crack, stone, joint);
}

double SnowAt(double u, double v, int x, int y) {
    const double warp = TileFbm(u, v, 2, 3, 41U);
    const double drift = 0.5 + 0.5 * std::sin(TwoPi * (1.0 * u + 2.0 * v) + 4.0 * warp);
    const double soft = TileFbm(u, v, 4, 4, 42U);
    double level = 0.45 + 0.3 * drift + 0.4 * (soft - 0.5) + 0.02 * Grain(x, y, 43U);
    // A few glints where the snow catches the light.
    if (HashUnit(x, y, 44U) > 0.996) {
        level = 1.0;
    }
    return Clamp01(level);
}

Colour LavaAt(double u, double v, int x, int y) {
    const CellDistances plates = TileCells(u, v, 4, 51U);
    const double seam = plates.Second - plates.Nearest;
    const double ash = TileFbm(u, v, 6, 4, 52U);
    const Colour basalt =
        Mix(Colour{0.08, 0.07, 0.07}, Colour{0.27, 0.24, 0.23}, ash + 0.04 * Grain(x, y, 53U));
    const double glow = 1.0 - SmoothStep(0.02, 0.20, seam);
    const double heat = 1.0 - SmoothStep(0.0, 0.06, seam);
    const Colour ember = Mix(Colour{0.75, 0.18, 0.02}, Colour{1.0, 0.86, 0.35}, heat);
    return Mix(basalt, ember, glow);
}

template <typename Shader> RgbImage Paint(int size, Shader shader) {
    RgbImage image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.Set(x, y, shader(static_cast<double>(x) / size, static_cast<double>(y) / size, x, y));
        }
    }
    return image;
}

} // namespace

RgbImage MakeSandPicture(int size) {
    return Paint(size, SandAt);
}

RgbImage MakeGrassPicture(int size) {
    return Paint(size, GrassAt);
}

RgbImage MakeRockPicture(int size) {
    return Paint(size, RockAt);
}

IndexedImage MakeSnowPicture(int size) {
    IndexedImage image(size, size);
    const std::vector<Colour> snow{
        {0.52, 0.60, 0.76}, {0.80, 0.86, 0.95}, {0.95, 0.97, 1.0}, {1.0, 1.0, 1.0}};
    for (int i = 0; i < 256; ++i) {
        image.Palette[i] = Ramp(snow, i / 255.0);
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double level = SnowAt(static_cast<double>(x) / size, static_cast<double>(y) / size, x, y);
            image.Indices[static_cast<std::size_t>(y) * size + x] = ToByte(level);
        }
    }
    return image;
}

RgbImage MakeLavaPicture(int size) {
    return Paint(size, LavaAt);
}

RgbImage MakeLevelPicture(int level, int size) {
    switch (level) {
    case 1:
        return MakeSandPicture(size);
    case 2:
        return MakeGrassPicture(size);
    case 3:
        return MakeRockPicture(size);
    case 4:
        return MakeSnowPicture(size).ToRgb();
    default:
        return MakeLavaPicture(size);
    }
}

} // namespace shoals::pictures
