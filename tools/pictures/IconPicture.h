// The game's icon for the desktop: a motor launch on the sea by an island, in a rounded square, at any size.
#pragma once
#include <cstdint>
#include <vector>

namespace shoals::pictures {

// RGBA picture, top row first, four bytes a pixel, straight (not premultiplied) alpha.
struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

// The sizes the desktop's hicolor theme gets, in pixels a side.
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The icon at size x size, smoothed by 4 x 4 samples a pixel; small sizes leave out the waves and the
// windows.
RgbaImage DrawIcon(int size);

// The picture as a PNG file (stb_image_write).
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

} // namespace shoals::pictures
