// Pixel access and colour arithmetic of the generator's pictures.
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace shoals::pictures {

// Stores pictures row by row and does the colour arithmetic on doubles. Mix, Scale and Add do not
// clamp, so intermediate colours may leave 0..1; ToByte clamps and rounds when RgbImage::Set
// stores them. IndexedImage keeps one index per pixel, and ToRgb looks each up in Palette.
RgbImage::RgbImage(int width, int height)
    : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height * 3, 0) {}

void RgbImage::Set(int x, int y, Colour colour) {
    const std::size_t at = (static_cast<std::size_t>(y) * Width + x) * 3;
    Pixels[at] = ToByte(colour.R);
    Pixels[at + 1] = ToByte(colour.G);
    Pixels[at + 2] = ToByte(colour.B);
}

Colour RgbImage::Get(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * Width + x) * 3;
    return {Pixels[at] / 255.0, Pixels[at + 1] / 255.0, Pixels[at + 2] / 255.0};
}

IndexedImage::IndexedImage(int width, int height)
    : Width(width), Height(height), Indices(static_cast<std::size_t>(width) * height, 0) {}

RgbImage IndexedImage::ToRgb() const {
    RgbImage rgb(Width, Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            rgb.Set(x, y, Palette[Indices[static_cast<std::size_t>(y) * Width + x]]);
        }
    }
    return rgb;
}

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

double Mix(double a, double b, double t) {
    return a + (b - a) * t;
}

Colour Mix(Colour a, Colour b, double t) {
    return {Mix(a.R, b.R, t), Mix(a.G, b.G, t), Mix(a.B, b.B, t)};
}

Colour Scale(Colour colour, double factor) {
    return {colour.R * factor, colour.G * factor, colour.B * factor};
}

Colour Add(Colour a, Colour b) {
    return {a.R + b.R, a.G + b.G, a.B + b.B};
}

double SmoothStep(double edge0, double edge1, double value) {
    // The edges must differ, as their distance is the divisor. Halfway between them t is 0.5 and
    // the result is 0.5.
    const double t = Clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

std::uint8_t ToByte(double channel) {
    // Clamping comes first because converting a double outside the byte's range is undefined.
    return static_cast<std::uint8_t>(std::nearbyint(Clamp01(channel) * 255.0));
}

Colour Ramp(const std::vector<Colour>& stops, double t) {
    const double position = Clamp01(t) * static_cast<double>(stops.size() - 1);
    // Needs at least two stops. With four, t = 0.5 gives position 1.5 and mixes stops 1 and 2
    // equally; t = 1 gives position 3, and the limit holds low at 2 so that low + 1 still exists.
    const std::size_t low = std::min(static_cast<std::size_t>(position), stops.size() - 2);
    return Mix(stops[low], stops[low + 1], position - static_cast<double>(low));
}

} // namespace shoals::pictures
