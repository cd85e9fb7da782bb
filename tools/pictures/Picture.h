// In-memory pictures of the generator: RGB and palette images, colours and the small blending helpers.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace shoals::pictures {

// A colour with channels in 0..1; kept in double so that blends round once, when stored.
struct Colour {
    double R = 0.0;
    double G = 0.0;
    double B = 0.0;
};

// 24-bit picture, top row first in memory (the file writer turns it bottom-up), three bytes R, G, B per
// pixel.
struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    RgbImage() = default;
    RgbImage(int width, int height);
    void Set(int x, int y, Colour colour);
    Colour Get(int x, int y) const;
};

// 8-bit palette picture, top row first, one palette index per pixel.
struct IndexedImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Indices;
    std::array<Colour, 256> Palette{};

    IndexedImage() = default;
    IndexedImage(int width, int height);
    // The picture as the game will see it once its loader has looked the indices up.
    RgbImage ToRgb() const;
};

double Clamp01(double value);
double Mix(double a, double b, double t);
Colour Mix(Colour a, Colour b, double t);
Colour Scale(Colour colour, double factor);
Colour Add(Colour a, Colour b);
// Hermite step between edge0 and edge1, 0 below and 1 above.
double SmoothStep(double edge0, double edge1, double value);
// A channel in 0..1 as a byte, rounded to nearest with ties to even.
std::uint8_t ToByte(double channel);
// Colour from a ramp of evenly spaced stops, t in 0..1.
Colour Ramp(const std::vector<Colour>& stops, double t);

} // namespace shoals::pictures
