// Draws the icon from a few shapes in unit coordinates (x right, y down), sampled 4 x 4 times a pixel.
#include "IconPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

#include "Picture.h"

// stb_image_write is third-party code: its implementation is compiled here, private to this file, with its
// own warnings silenced.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace shoals::pictures {
namespace {

struct Point {
    double X = 0.0;
    double Y = 0.0;
};

struct Paint {
    Colour Fill;
    double Alpha = 0.0;
};

constexpr int SamplesPerSide = 4;
constexpr double Horizon = 0.45;

Colour Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Signed distance to the rounded square the icon lives in: negative inside.
double RoundedSquareDistance(Point p) {
    constexpr double Margin = 1.0 / 16.0, Radius = 0.19;
    const double half = 0.5 - Margin - Radius;
    const double qx = std::abs(p.X - 0.5) - half, qy = std::abs(p.Y - 0.5) - half;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - Radius;
}

// Signed distance to a polygon: negative inside (even-odd rule).
template <size_t N> double PolygonDistance(const std::array<Point, N>& corners, Point p) {
    double nearest = 1e9;
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const Point a = corners[j], b = corners[i];
        const double ex = b.X - a.X, ey = b.Y - a.Y;
        const double t = std::clamp(((p.X - a.X) * ex + (p.Y - a.Y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.X - a.X - t * ex, p.Y - a.Y - t * ey));
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < a.X + (p.Y - a.Y) / (b.Y - a.Y) * ex) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

double EllipseValue(Point p, Point centre, double rx, double ry) {
    const double dx = (p.X - centre.X) / rx, dy = (p.Y - centre.Y) / ry;
    return dx * dx + dy * dy;
}

void Over(Paint& below, Colour colour, double alpha = 1.0) {
    below.Fill = Mix(below.Fill, colour, alpha);
    below.Alpha = std::max(below.Alpha, alpha);
}

// Fills a shape given by its signed distance, with a dark outline of the given width around it.
void Outlined(Paint& paint, double distance, Colour fill, double outline) {
    if (distance < 0.0)
        Over(paint, fill);
    else if (distance < outline)
        Over(paint, Hex(0x12263F));
}

const std::array<Point, 5> Hull = {
    {{0.20, 0.585}, {0.87, 0.555}, {0.80, 0.64}, {0.73, 0.715}, {0.25, 0.715}}};
const std::array<Point, 4> Cabin = {{{0.36, 0.59}, {0.39, 0.475}, {0.58, 0.475}, {0.67, 0.585}}};
const std::array<Point, 4> FrontWindow = {{{0.525, 0.50}, {0.57, 0.50}, {0.605, 0.545}, {0.525, 0.545}}};
const std::array<Point, 4> BackWindow = {{{0.415, 0.50}, {0.495, 0.50}, {0.495, 0.545}, {0.41, 0.545}}};
const Point BoatCentre = {0.53, 0.62};
const std::array<Point, 3> Pennant = {{{0.245, 0.42}, {0.34, 0.44}, {0.245, 0.46}}};

// The colour of the icon at one point: sky, islands, sea with waves and wake, then the boat over them.
Paint Sample(Point p, int size) {
    Paint paint;
    const double squareDistance = RoundedSquareDistance(p);
    if (squareDistance > 0.0) return paint; // outside: transparent
    const bool detailed = size >= 32;
    const double outline = std::max(0.014, 0.75 / size);

    if (p.Y < Horizon) {
        paint = {Mix(Hex(0x6CB9EC), Hex(0xDDF2FF), SmoothStep(0.06, Horizon, p.Y)), 1.0};
        // Two islands on the horizon: green hills on a sandy shore.
        for (auto [centre, rx, ry] :
             {std::tuple{Point{0.75, Horizon}, 0.19, 0.12}, std::tuple{Point{0.22, Horizon}, 0.10, 0.055}}) {
            if (EllipseValue(p, centre, rx, ry) < 1.0)
                Over(paint, p.Y > Horizon - 0.022 ? Hex(0xE8D39A)
                                                  : Mix(Hex(0x2E8B3E), Hex(0x4FAE4A), p.Y / Horizon));
        }
    } else {
        paint = {Mix(Hex(0x2D8FD5), Hex(0x0B3C7C), SmoothStep(Horizon, 0.95, p.Y)), 1.0};
        if (detailed) {
            for (double row : {0.80, 0.885}) {
                const double crest = row + 0.012 * std::sin(2.0 * std::numbers::pi * (3.0 * p.X + row * 5.0));
                if (std::abs(p.Y - crest) < 0.009) Over(paint, Hex(0x7CC6F2), 0.8);
            }
        }
        // The wake behind the stern, widening as it trails off.
        const double behind = 0.27 - p.X;
        if (behind > 0.0 && std::abs(p.Y - 0.705) < 0.012 + 0.11 * behind)
            Over(paint, Hex(0xF2FAFF), std::clamp(0.9 - 2.2 * behind, 0.0, 0.9));
        if (EllipseValue(p, {0.77, 0.712}, 0.09, 0.022) < 1.0) Over(paint, Hex(0xF2FAFF), 0.9); // bow wave
    }

    // The boat: a white hull with a red band at the waterline, the cabin with its windows, a pennant at the
    // stern. Small icons show it larger, with a wider band, so that it still reads as a boat.
    if (!detailed)
        p = {BoatCentre.X + (p.X - BoatCentre.X) / 1.25, BoatCentre.Y + (p.Y - BoatCentre.Y) / 1.25};
    const double band = detailed ? 0.665 : 0.645;
    if (size >= 48) {
        if (std::abs(p.X - 0.245) < outline * 0.6 && p.Y > 0.415 && p.Y < 0.59) Over(paint, Hex(0x12263F));
        Outlined(paint, PolygonDistance(Pennant, p), Hex(0xD8342C), outline * 0.6);
    }
    Outlined(paint, PolygonDistance(Cabin, p), Hex(0xF4F4EE), outline);
    if (detailed) {
        for (const auto* window : {&FrontWindow, &BackWindow})
            if (PolygonDistance(*window, p) < 0.0) Over(paint, Hex(0x23507F));
    }
    Outlined(paint, PolygonDistance(Hull, p), p.Y > band ? Hex(0xD8342C) : Hex(0xF7F7F2), outline);

    // A darker rim keeps the square apart from a light background.
    if (squareDistance > -std::max(0.012, 0.6 / size)) paint.Fill = Scale(paint.Fill, 0.72);
    return paint;
}

} // namespace

RgbaImage DrawIcon(int size) {
    RgbaImage image{size, size, std::vector<std::uint8_t>(static_cast<size_t>(size) * size * 4)};
    constexpr double Weight = 1.0 / (SamplesPerSide * SamplesPerSide);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Premultiplied sums, so that the edge of the square fades out without a dark fringe.
            double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
            for (int sy = 0; sy < SamplesPerSide; ++sy) {
                for (int sx = 0; sx < SamplesPerSide; ++sx) {
                    const Point p{(x + (sx + 0.5) / SamplesPerSide) / size,
                                  (y + (sy + 0.5) / SamplesPerSide) / size};
                    const Paint paint = Sample(p, size);
                    r += paint.Fill.R * paint.Alpha * Weight;
                    g += paint.Fill.G * paint.Alpha * Weight;
                    b += paint.Fill.B * paint.Alpha * Weight;
                    a += paint.Alpha * Weight;
                }
            }
            std::uint8_t* pixel = &image.Pixels[(static_cast<size_t>(y) * size + x) * 4];
            pixel[0] = ToByte(a > 0.0 ? r / a : 0.0);
            pixel[1] = ToByte(a > 0.0 ? g / a : 0.0);
            pixel[2] = ToByte(a > 0.0 ? b / a : 0.0);
            pixel[3] = ToByte(a);
        }
    }
    return image;
}

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
    std::vector<std::uint8_t> bytes;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &bytes, image.Width, image.Height, 4, image.Pixels.data(),
                           image.Width * 4);
    return bytes;
}

} // namespace shoals::pictures
