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

// Nine cobbles to the picture, so that each is still several screen pixels wide in the shrunken cell. The
// joints are wide soft hollows rather than thin dark cracks: a line a texel or two wide would be hit or
// missed by the sampling from one frame to the next and crawl as the camera moves.
Colour RockAt(double u, double v, int x, int y) {
    const CellDistances stones = TileCells(u, v, 3, 37U);
    // Fully the joint colour on the boundary itself, where the tone of one stone gives way to the next.
    const double joint = SmoothStep(0.0, 0.5, stones.Second - stones.Nearest);
    const double tone = (stones.NearestCell % 1000U) / 1000.0;
    const Colour cool{0.46, 0.46, 0.48};
    const Colour warm{0.60, 0.53, 0.44};
    Colour stone = Mix(cool, warm, tone);
    // Rounded tops: lighter toward each stone's middle.
    const double dome = 1.22 - 0.4 * stones.Nearest;
    // Broad weathering, and a trace of grain that only dithers the smooth shading against banding.
    const double mottle = 0.92 + 0.16 * TileFbm(u, v, 3, 2, 32U) + 0.005 * Grain(x, y, 33U);
    stone = Scale(stone, dome * mottle);
    const Colour joints{0.30, 0.28, 0.26};
    return Mix(joints, stone, joint);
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

// Four crust plates to the picture, floating on lava that glows through the seams between them. The glow
// fades over a good part of a plate, from yellow through orange and deep red into the crust, so that no thin
// bright line is left to flicker; how hot a seam runs varies along it.
Colour LavaAt(double u, double v, int x, int y) {
    const CellDistances plates = TileCells(u, v, 2, 57U);
    const double seam = plates.Second - plates.Nearest;
    const double ash = TileFbm(u, v, 3, 2, 52U) + 0.005 * Grain(x, y, 53U);
    const Colour crust = Mix(Colour{0.09, 0.07, 0.06}, Colour{0.24, 0.19, 0.17}, ash);
    const double strength = 0.45 + 0.45 * SmoothStep(0.25, 0.75, TileFbm(u, v, 2, 2, 54U));
    const double heat = strength * std::pow(1.0 - SmoothStep(0.0, 0.5, seam), 1.3);
    return Ramp({crust, {0.50, 0.08, 0.03}, {0.92, 0.38, 0.05}, {1.0, 0.82, 0.32}}, heat);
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
