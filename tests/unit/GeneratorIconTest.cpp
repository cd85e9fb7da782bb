// The desktop icon: a rounded square, see-through outside, with the boat on the sea, and PNG files that read
// back as drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pictures/IconPicture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace shoals::pictures {
namespace {

// Draws the icon at each listed size and judges it by counting pixels of each colour, then encodes
// it as PNG and decodes it with stb_image to compare the pixels. At reads one pixel for the colour
// checks, while the PNG tests compare whole byte vectors.
struct Rgba {
    int R, G, B, A;
};

Rgba At(const RgbaImage& image, int x, int y) {
    // Four bytes a pixel, rows stored without padding: in a picture 48 wide, pixel (2, 1) starts
    // at byte (48 + 2) * 4 = 200. Coordinates are not range-checked, so callers must stay inside
    // the picture.
    const std::uint8_t* p = &image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class IconSizesTest : public ::testing::TestWithParam<int> {};

TEST_P(IconSizesTest, IsARoundedSquareOfSeaWithAWhiteAndRedBoat) {
    const int size = GetParam();
    const RgbaImage icon = DrawIcon(size);
    ASSERT_EQ(icon.Width, size);
    ASSERT_EQ(icon.Height, size);
    ASSERT_EQ(icon.Pixels.size(), static_cast<size_t>(size) * size * 4);
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
        EXPECT_EQ(At(icon, x, y).A, 0) << "corner " << x << "," << y;
    int opaque = 0, white = 0, red = 0, blue = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgba p = At(icon, x, y);
            // Partly transparent pixels, such as a smoothed edge would have, are left out of all
            // four counts.
            if (p.A < 255) continue;
            ++opaque;
            // No pixel counts twice: white needs R above 220, blue needs R below 195 because B
            // ends at 255, and red needs G below 165.
            if (p.R > 220 && p.G > 220 && p.B > 210) ++white;
            if (p.R > p.G + 90 && p.R > p.B + 90) ++red;
            if (p.B > p.R + 60) ++blue;
        }
    }
    const int area = size * size;
    // Multiplying before dividing keeps the integer share close: for size 48, 2304 * 6 / 10 gives
    // 1382.
    EXPECT_GT(opaque, area * 6 / 10); // the square fills most of the picture
    EXPECT_GT(blue, area / 3);        // sky and sea
    EXPECT_GT(white, area / 40);      // hull and cabin
    EXPECT_GT(red, 0);                // the band at the waterline
    EXPECT_EQ(At(icon, size / 2, size / 2).A, 255);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconSizesTest, ::testing::ValuesIn(IconSizes));

TEST(IconPng, ReadsBackAsDrawnWithItsAlpha) {
    const RgbaImage icon = DrawIcon(48);
    const std::vector<std::uint8_t> png = EncodePng(icon);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    int width = 0, height = 0, channels = 0;
    // The final 0 asks for the channels the file really has, so the check for 4 below shows that
    // alpha was stored and not added by the decoder.
    stbi_uc* decoded =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 0);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 48);
    EXPECT_EQ(channels, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + icon.Pixels.size()), icon.Pixels);
    stbi_image_free(decoded);
}

TEST(IconPng, IsTheSameBytesEveryTime) {
    EXPECT_EQ(EncodePng(DrawIcon(32)), EncodePng(DrawIcon(32)));
}

} // namespace
} // namespace shoals::pictures
