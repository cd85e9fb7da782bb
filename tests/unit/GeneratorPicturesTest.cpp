// Tests of the picture generator: bitmap encoding, seamless and calm ground textures, and the title pictures
// (the boat's mesh: GeneratorBoatTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "pictures/BmpFile.h"
#include "pictures/BoatMesh.h"
#include "pictures/GroundPictures.h"
#include "pictures/PictureFiles.h"
#include "pictures/SeaPictures.h"
#include "pictures/TitlePictures.h"

namespace shoals::pictures {
namespace {

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// An independent reader of uncompressed 24- and 8-bit bitmaps, giving RGB rows top first as the generator
// holds them. It checks the header as it goes.
RgbImage DecodeBmp(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 54) {
        ADD_FAILURE() << "too short for a bitmap: " << bytes.size() << " bytes";
        return {};
    }
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(U32At(bytes, 2), bytes.size());
    EXPECT_EQ(U32At(bytes, 14), 40U);
    EXPECT_EQ(U16At(bytes, 26), 1);
    EXPECT_EQ(U32At(bytes, 30), 0U) << "BI_RGB";
    const int width = static_cast<int>(U32At(bytes, 18));
    const int height = static_cast<int>(U32At(bytes, 22));
    const int bits = U16At(bytes, 28);
    const std::uint32_t offset = U32At(bytes, 10);
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    if (offset + stride * height != bytes.size() || (bits != 8 && bits != 24)) {
        ADD_FAILURE() << "rows do not fill the file, or " << bits << " bits per pixel";
        return {};
    }
    RgbImage image(width, height);
    for (int row = 0; row < height; ++row) {
        const std::size_t rowAt = offset + stride * row;
        const int y = height - 1 - row; // bottom row first in the file
        for (int x = 0; x < width; ++x) {
            std::size_t pixelAt = rowAt + static_cast<std::size_t>(x) * 3;
            if (bits == 8) {
                pixelAt = 54 + bytes[rowAt + x] * 4;
            }
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            image.Pixels[at] = bytes[pixelAt + 2];
            image.Pixels[at + 1] = bytes[pixelAt + 1];
            image.Pixels[at + 2] = bytes[pixelAt];
        }
    }
    return image;
}

RgbImage Numbered(int width, int height) {
    RgbImage image(width, height);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        image.Pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return image;
}

class BmpRowPadding : public ::testing::TestWithParam<int> {};

TEST_P(BmpRowPadding, TwentyFourBitRowsArePaddedAndStoredBottomUpAsBlueGreenRed) {
    const int width = GetParam();
    const RgbImage image = Numbered(width, 3);
    const std::vector<std::uint8_t> bytes = EncodeBmp24(image);
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    ASSERT_EQ(bytes.size(), 54 + stride * 3);
    EXPECT_EQ(U32At(bytes, 10), 54U);
    EXPECT_EQ(U16At(bytes, 28), 24);
    EXPECT_EQ(U32At(bytes, 34), stride * 3);
    // The first stored row is the picture's bottom row, blue first.
    EXPECT_EQ(bytes[54], image.Pixels[(2 * static_cast<std::size_t>(width)) * 3 + 2]);
    EXPECT_EQ(bytes[56], image.Pixels[(2 * static_cast<std::size_t>(width)) * 3]);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t pad = static_cast<std::size_t>(width) * 3; pad < stride; ++pad) {
            EXPECT_EQ(bytes[54 + row * stride + pad], 0) << "padding of row " << row;
        }
    }
    EXPECT_EQ(DecodeBmp(bytes).Pixels, image.Pixels);
}

TEST_P(BmpRowPadding, PaletteRowsArePaddedAndTheTableHoldsAllColours) {
    const int width = GetParam();
    IndexedImage image(width, 2);
    for (int i = 0; i < 256; ++i) {
        image.Palette[i] = {i / 255.0, (255 - i) / 255.0, 0.5};
    }
    for (std::size_t i = 0; i < image.Indices.size(); ++i) {
        image.Indices[i] = static_cast<std::uint8_t>(40 * i + 3);
    }
    const std::vector<std::uint8_t> bytes = EncodeBmp8(image);
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    ASSERT_EQ(bytes.size(), 54 + 1024 + stride * 2);
    EXPECT_EQ(U32At(bytes, 10), 1078U);
    EXPECT_EQ(U16At(bytes, 28), 8);
    EXPECT_EQ(U32At(bytes, 46), 256U);
    EXPECT_EQ(bytes[54 + 4 * 10], ToByte(0.5)); // entry 10: blue, green, red, zero
    EXPECT_EQ(bytes[54 + 4 * 10 + 2], 10);
    EXPECT_EQ(bytes[54 + 4 * 10 + 3], 0);
    EXPECT_EQ(bytes[1078], image.Indices[static_cast<std::size_t>(width)]); // bottom row first
    EXPECT_EQ(DecodeBmp(bytes).Pixels, image.ToRgb().Pixels);
}

INSTANTIATE_TEST_SUITE_P(Widths, BmpRowPadding, ::testing::Values(1, 2, 3, 4, 5, 7, 8));

// Mean difference across the picture's wrap-around edge, relative to the largest mean difference between two
// neighbouring columns (or rows) inside it. A picture that tiles stays within what it does inside, below 1;
// an edge shows as a much larger ratio.
double SeamRatio(const RgbImage& image, bool acrossColumns) {
    const auto difference = [&](int x0, int y0, int x1, int y1) {
        const Colour a = image.Get(x0, y0);
        const Colour b = image.Get(x1, y1);
        return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
    };
    const int across = acrossColumns ? image.Width : image.Height;
    const int along = acrossColumns ? image.Height : image.Width;
    const auto step = [&](int c) {
        const int next = (c + 1) % across;
        double sum = 0.0;
        for (int a = 0; a < along; ++a) {
            sum += acrossColumns ? difference(c, a, next, a) : difference(a, c, a, next);
        }
        return sum / along;
    };
    double inside = 0.0;
    for (int c = 0; c + 1 < across; ++c) {
        inside = std::max(inside, step(c));
    }
    return step(across - 1) / inside;
}

struct TilingCase {
    const char* Name;
    RgbImage (*Make)();
};

void PrintTo(const TilingCase& tilingCase, std::ostream* out) {
    *out << tilingCase.Name;
}

class TilingPictures : public ::testing::TestWithParam<TilingCase> {};

TEST_P(TilingPictures, EdgesContinueOnTheOppositeSide) {
    const RgbImage image = GetParam().Make();
    EXPECT_LE(SeamRatio(image, true), 1.0) << "left and right edges";
    EXPECT_LE(SeamRatio(image, false), 1.0) << "top and bottom edges";
}

INSTANTIATE_TEST_SUITE_P(
    Ground, TilingPictures,
    ::testing::Values(TilingCase{"sand", [] { return MakeLevelPicture(1, LevelPictureSize); }},
                      TilingCase{"grass", [] { return MakeLevelPicture(2, LevelPictureSize); }},
                      TilingCase{"rock", [] { return MakeLevelPicture(3, LevelPictureSize); }},
                      TilingCase{"snow", [] { return MakeLevelPicture(4, LevelPictureSize); }},
                      TilingCase{"lava", [] { return MakeLevelPicture(5, LevelPictureSize); }},
                      TilingCase{"water", [] { return MakeWaterPicture(WaterPictureSize).ToRgb(); }}),
    [](const ::testing::TestParamInfo<TilingCase>& info) { return std::string(info.param.Name); });

TEST(TilingMeasure, FindsTheEdgeOfAPictureThatDoesNotTile) {
    // The sky runs from deep blue at the top to pale at the bottom, so its top and bottom rows do not meet.
    EXPECT_GT(SeamRatio(MakeSkyPicture(SkyPictureSize), false), 3.0);
}

TEST(GroundPictures, FiveLevelsHaveClearlyDifferentColours) {
    std::vector<Colour> means;
    for (int level = 1; level <= LevelCount; ++level) {
        const RgbImage image = MakeLevelPicture(level, LevelPictureSize);
        Colour sum;
        for (int y = 0; y < image.Height; ++y) {
            for (int x = 0; x < image.Width; ++x) {
                sum = Add(sum, image.Get(x, y));
            }
        }
        means.push_back(Scale(sum, 1.0 / (image.Width * image.Height)));
    }
    for (std::size_t a = 0; a < means.size(); ++a) {
        for (std::size_t b = a + 1; b < means.size(); ++b) {
            const double distance = std::abs(means[a].R - means[b].R) + std::abs(means[a].G - means[b].G) +
                                    std::abs(means[a].B - means[b].B);
            EXPECT_GT(distance, 0.15) << "levels " << a + 1 << " and " << b + 1;
        }
    }
}

// Mean absolute difference between horizontally and vertically neighbouring pixels, over R, G and B, in byte
// levels. The game squeezes a whole level picture into a terrain cell about ten pixels across and samples it
// without mipmaps: each screen pixel shows one texel picked out of a dozen, and which one changes as the
// camera moves, so contrast from one texel to the next crawls on the screen.
double NeighbourDifference(const RgbImage& image) {
    const auto at = [&](int x, int y, int channel) {
        return static_cast<int>(image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 3 + channel]);
    };
    double sum = 0.0;
    long pairs = 0;
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                if (x + 1 < image.Width) {
                    sum += std::abs(at(x, y, channel) - at(x + 1, y, channel));
                    ++pairs;
                }
                if (y + 1 < image.Height) {
                    sum += std::abs(at(x, y, channel) - at(x, y + 1, channel));
                    ++pairs;
                }
            }
        }
    }
    return sum / static_cast<double>(pairs);
}

// Standard deviation of each channel over the whole picture, averaged over R, G and B, in byte levels: the
// contrast of the picture's broad shapes, which a picture smoothed into a flat colour would lose.
double Spread(const RgbImage& image) {
    const std::size_t count = image.Pixels.size() / 3;
    double total = 0.0;
    for (int channel = 0; channel < 3; ++channel) {
        double sum = 0.0;
        double squares = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double value = image.Pixels[i * 3 + channel];
            sum += value;
            squares += value * value;
        }
        const double mean = sum / count;
        total += std::sqrt(squares / count - mean * mean);
    }
    return total / 3.0;
}

TEST(NeighbourDifference, CountsEachHorizontalAndVerticalPairOnceInEveryChannel) {
    // Red columns alternate 0 and 255: twelve horizontal pairs differ by 255 in one channel, the twelve
    // vertical pairs not at all.
    RgbImage stripes(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            stripes.Set(x, y, {static_cast<double>(x % 2), 0.5, 0.5});
        }
    }
    EXPECT_DOUBLE_EQ(NeighbourDifference(stripes), 255.0 * 12 / (3 * 24));
    EXPECT_DOUBLE_EQ(Spread(stripes), 127.5 / 3);
    RgbImage flat(4, 4);
    EXPECT_EQ(NeighbourDifference(flat), 0.0);
}

struct CalmCase {
    const char* Name;
    int Level;
    double MaxNeighbourDifference;
    double MinSpread;
};

void PrintTo(const CalmCase& calmCase, std::ostream* out) {
    *out << calmCase.Name;
}

class CalmGroundPictures : public ::testing::TestWithParam<CalmCase> {};

// Neighbouring texels differ little, so the shrunken picture holds still; the shapes at the scale of the
// cell keep their contrast, so the picture still shows stones, lava and the rest rather than a flat colour.
TEST_P(CalmGroundPictures, DifferLittleBetweenNeighboursAndKeepTheirBroadShapes) {
    const RgbImage image = MakeLevelPicture(GetParam().Level, LevelPictureSize);
    EXPECT_LE(NeighbourDifference(image), GetParam().MaxNeighbourDifference);
    EXPECT_GE(Spread(image), GetParam().MinSpread);
}

// Measured: sand 1.55, grass 3.37, stones 2.81, snow 1.03, lava 3.15 between neighbours; spreads 8.7, 23.6,
// 28.2, 7.5, 38.1. Stones with thin cracks and lava with thin bright seams measured 8.8 and 11.4 and crawled.
INSTANTIATE_TEST_SUITE_P(Levels, CalmGroundPictures,
                         ::testing::Values(CalmCase{"sand", 1, 2.5, 5.0}, CalmCase{"grass", 2, 4.5, 15.0},
                                           CalmCase{"stones", 3, 4.5, 18.0}, CalmCase{"snow", 4, 2.0, 5.0},
                                           CalmCase{"lava", 5, 4.5, 25.0}),
                         [](const ::testing::TestParamInfo<CalmCase>& info) {
                             return std::string(info.param.Name);
                         });

// Generating every file takes a fraction of a second; the suite does it once.
class GeneratedFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(SHOALS_PICTURE_FONT_FILE)) {
            return;
        }
        const FontFace font(SHOALS_PICTURE_FONT_FILE);
        for (DataFile& file : MakePictureFiles(font)) {
            Files[file.Path] = std::move(file.Bytes);
        }
        const FontFace again(SHOALS_PICTURE_FONT_FILE);
        for (DataFile& file : MakePictureFiles(again)) {
            SecondRun[file.Path] = std::move(file.Bytes);
        }
    }
    void SetUp() override {
        if (Files.empty()) {
            GTEST_SKIP() << "font " << SHOALS_PICTURE_FONT_FILE << " is not installed";
        }
    }
    static RgbImage Picture(const std::string& path) { return DecodeBmp(Files.at(path)); }

    static inline std::map<std::string, std::vector<std::uint8_t>> Files;
    static inline std::map<std::string, std::vector<std::uint8_t>> SecondRun;
};

TEST_F(GeneratedFiles, AreTheTenBitmapsAndTheMeshTheGameLoads) {
    const std::vector<std::string> expected{"TEXTURES/gamover.bmp",
                                            "TEXTURES/level1.bmp",
                                            "TEXTURES/level2.bmp",
                                            "TEXTURES/level3.bmp",
                                            "TEXTURES/level4.bmp",
                                            "TEXTURES/level5.bmp",
                                            "TEXTURES/logotip.bmp",
                                            "TEXTURES/logotip2.bmp",
                                            "TEXTURES/sky_h.bmp",
                                            "TEXTURES/water.bmp",
                                            "seeman.qze"};
    std::vector<std::string> names;
    for (const auto& [path, bytes] : Files) {
        names.push_back(path);
    }
    EXPECT_EQ(names, expected);
}

TEST_F(GeneratedFiles, EveryBitmapHasPowerOfTwoSidesOfAtLeastFour) {
    for (const auto& [path, bytes] : Files) {
        if (path.ends_with(".bmp")) {
            const RgbImage image = DecodeBmp(bytes);
            EXPECT_TRUE(image.Width >= 4 && std::has_single_bit(static_cast<unsigned>(image.Width))) << path;
            EXPECT_TRUE(image.Height >= 4 && std::has_single_bit(static_cast<unsigned>(image.Height)))
                << path;
        }
    }
}

TEST_F(GeneratedFiles, BothKindsOfBitmapAreWrittenAndThePaletteOnesShowTheSamePicture) {
    EXPECT_EQ(U16At(Files.at("TEXTURES/level4.bmp"), 28), 8);
    EXPECT_EQ(U16At(Files.at("TEXTURES/water.bmp"), 28), 8);
    EXPECT_EQ(U16At(Files.at("TEXTURES/level1.bmp"), 28), 24);
    EXPECT_EQ(Picture("TEXTURES/level4.bmp").Pixels, MakeLevelPicture(4, LevelPictureSize).Pixels);
}

TEST_F(GeneratedFiles, AreTheSameBytesEveryTime) {
    EXPECT_TRUE(Files == SecondRun);
}

// The game draws these with linear filtering and the texture repeating, so a lit edge pixel would bleed onto
// the opposite side of the band: a black frame keeps them clean.
TEST_F(GeneratedFiles, TitlePicturesShowLetteringInsideABlackFrame) {
    for (const char* path : {"TEXTURES/logotip.bmp", "TEXTURES/logotip2.bmp", "TEXTURES/gamover.bmp"}) {
        const RgbImage image = Picture(path);
        EXPECT_EQ(image.Width, 4 * image.Height) << path;
        int lit = 0;
        for (int y = 0; y < image.Height; ++y) {
            for (int x = 0; x < image.Width; ++x) {
                const Colour c = image.Get(x, y);
                const bool bright = std::max({c.R, c.G, c.B}) > 0.5;
                lit += bright ? 1 : 0;
                if (x < 2 || y < 2 || x >= image.Width - 2 || y >= image.Height - 2) {
                    ASSERT_EQ(c.R + c.G + c.B, 0.0) << path << " at " << x << ", " << y;
                }
            }
        }
        // Big letters cover a good share of the band, but not most of it.
        EXPECT_GT(lit, image.Width * image.Height / 12) << path;
        EXPECT_LT(lit, image.Width * image.Height / 2) << path;
    }
}

TEST_F(GeneratedFiles, TheTwoLogoPhasesDifferForTheBlink) {
    const RgbImage first = Picture("TEXTURES/logotip.bmp");
    const RgbImage second = Picture("TEXTURES/logotip2.bmp");
    int changed = 0;
    for (std::size_t i = 0; i < first.Pixels.size(); ++i) {
        changed += first.Pixels[i] != second.Pixels[i] ? 1 : 0;
    }
    EXPECT_GT(changed, static_cast<int>(first.Pixels.size() / 20));
}

} // namespace
} // namespace shoals::pictures
