// Sky gradient with fractal clouds, and tiling water built from whole-period waves bent by noise.
#include "SeaPictures.h"

#include <cmath>
#include <numbers>

#include "Noise.h"

namespace shoals::pictures {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// down runs from 0 at the top of the picture to 1 at its bottom. The sea shows mostly the bottom third at 40
// % over black, so that part is a clear, saturated blue with scattered clouds rather than a pale haze.
Colour SkyAt(double u, double down) {
    const std::vector<Colour> sky{{0.05, 0.18, 0.55}, {0.12, 0.40, 0.88}, {0.30, 0.62, 1.0}};
    const Colour clear = Ramp(sky, down);
    // Clouds are wider than tall, and only wisps near the bottom, which the sea shows as a fixed patch.
    const double cloud = TileFbm(u, down, 3, 4, 4, 61U);
    const double cover = SmoothStep(0.50, 0.74, cloud) * (0.95 - 0.55 * down);
    const double underside = TileFbm(u, down - 0.02, 3, 4, 4, 61U) - cloud;
    const Colour white{0.98, 0.98, 1.0};
    const Colour shadow{0.66, 0.74, 0.90};
    const Colour puff = Mix(white, shadow, Clamp01(0.5 + 8.0 * underside));
    return Mix(clear, puff, cover);
}

double WaterAt(double u, double v) {
    const double warp = TileFbm(u, v, 2, 3, 71U) - 0.5;
    double height = 0.0;
    height += 0.50 * std::sin(TwoPi * (2.0 * u + 3.0 * v) + 6.0 * warp);
    height += 0.30 * std::sin(TwoPi * (-3.0 * u + 2.0 * v) + 4.0 * warp);
    height += 0.20 * std::sin(TwoPi * (5.0 * u + 1.0 * v) + 3.0 * warp);
    const double level = 0.5 + 0.35 * height + 0.25 * (TileFbm(u, v, 4, 3, 72U) - 0.5);
    // Crests get a sharp pale rim.
    return Clamp01(level + 0.35 * SmoothStep(0.78, 0.92, level));
}

} // namespace

RgbImage MakeSkyPicture(int size) {
    RgbImage image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.Set(x, y, SkyAt(static_cast<double>(x) / size, static_cast<double>(y) / size));
        }
    }
    return image;
}

IndexedImage MakeWaterPicture(int size) {
    IndexedImage image(size, size);
    const std::vector<Colour> water{
        {0.01, 0.09, 0.28}, {0.04, 0.30, 0.58}, {0.20, 0.58, 0.84}, {0.88, 0.96, 1.0}};
    for (int i = 0; i < 256; ++i) {
        image.Palette[i] = Ramp(water, i / 255.0);
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double level = WaterAt(static_cast<double>(x) / size, static_cast<double>(y) / size);
            image.Indices[static_cast<std::size_t>(y) * size + x] = ToByte(level);
        }
    }
    return image;
}

} // namespace shoals::pictures
