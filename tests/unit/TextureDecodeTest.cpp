// The bitmap reader: every depth and layout gives the bytes of the same picture at 24 bits; broken files are
// refused.
#include "core/BitmapReader.h"

#include "../fuzz/BmpSamples.h"

#include <gtest/gtest.h>

#include <climits>

namespace shoals {
namespace {

using namespace bmpsamples;

// The checks are EXPECT and not ASSERT because a gtest ASSERT can stand only in a function
// returning void. After a failed decode the caller therefore goes on with whatever is in decoded,
// and its own comparisons run on that.
DecodedBitmap DecodeOrFail(const std::vector<uint8_t>& bytes) {
    DecodedBitmap decoded;
    EXPECT_EQ(DecodeBitmap(bytes.data(), bytes.size(), decoded), BitmapResult::Ok);
    return decoded;
}

struct VariantCase {
    Variant Kind;
    int32_t Width, Height;
    std::vector<Rgb> Colours;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of VariantCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const VariantCase& c, std::ostream* os) {
    *os << VariantName(c.Kind) << " " << c.Width << "x" << c.Height;
}

class BitmapVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(BitmapVariant, GivesTheBytesOfTheSamePictureAt24Bits) {
    const VariantCase& c = GetParam();
    const Picture picture = MakePicture(c.Width, c.Height, c.Colours, 7);

    DecodedBitmap variant = DecodeOrFail(EncodeBmp(picture, c.Kind));
    // The same picture is encoded twice, and the 24-bit result is itself held against
    // ExpectedBlock. Comparing the two decodes alone would also pass if both were wrong in the
    // same way.
    DecodedBitmap plain = DecodeOrFail(EncodeBmp(picture, Variant::Rgb24));

    EXPECT_EQ(variant.Width, c.Width);
    EXPECT_EQ(variant.Height, c.Height);
    EXPECT_EQ(plain.Pixels, ExpectedBlock(picture));
    EXPECT_EQ(variant.Pixels, plain.Pixels);
}

// The colour counts fit the tables: up to 256 entries at 8 bits, 16 at 4 bits, 2 at 1 bit. The
// 16-bit layouts take PrimaryColours, since five or six bits a channel cannot carry every 8-bit
// value back exactly. Some widths leave file rows padded: 12 pixels at 4 bits are 6 bytes stored
// as 8, and 20 pixels at 1 bit are 3 bytes stored as 4.
INSTANTIATE_TEST_SUITE_P(Depths, BitmapVariant,
                         ::testing::Values(VariantCase{Variant::Rgb24, 8, 4, MixedColours(40)},
                                           VariantCase{Variant::Rgb24TopDown, 8, 5, MixedColours(40)},
                                           VariantCase{Variant::Os2Rgb24, 8, 4, MixedColours(40)},
                                           VariantCase{Variant::Rgb32, 8, 4, MixedColours(40)},
                                           VariantCase{Variant::Bitfields32, 8, 4, MixedColours(40)},
                                           VariantCase{Variant::Rgb555, 12, 4, PrimaryColours()},
                                           VariantCase{Variant::Bitfields565, 12, 4, PrimaryColours()},
                                           VariantCase{Variant::Palette8, 16, 8, MixedColours(200)},
                                           VariantCase{Variant::Palette8TopDown, 8, 4, MixedColours(20)},
                                           VariantCase{Variant::Palette4, 12, 5, MixedColours(16)},
                                           VariantCase{Variant::Palette1, 20, 3, MixedColours(2)},
                                           VariantCase{Variant::Rle8, 16, 6, MixedColours(30)},
                                           VariantCase{Variant::Rle4, 12, 6, MixedColours(16)}),
                         [](const ::testing::TestParamInfo<VariantCase>& info) {
                             // The kind alone makes the test's name, and gtest wants names unique
                             // within a suite, so a second case of the same kind needs a longer
                             // name here.
                             return VariantName(info.param.Kind);
                         });

// Rows of the block follow each other without the file's padding, whatever the width.
TEST(BitmapRows, WidthsWhoseFileRowsArePaddedComeOutUnpadded) {
    // At 3 bytes a pixel these widths cover each amount of padding: width 1 gives 3 bytes and 1 of
    // padding, width 2 gives 6 and 2, width 3 gives 9 and 3; 5, 6 and 7 repeat the pattern. Width
    // 4 is left out because its 12 bytes need none.
    for (int32_t width : {1, 2, 3, 5, 6, 7}) {
        const Picture picture = MakePicture(width, 3, MixedColours(9), uint32_t(width));
        DecodedBitmap decoded = DecodeOrFail(EncodeBmp(picture, Variant::Rgb24));
        EXPECT_EQ(decoded.Pixels, ExpectedBlock(picture)) << "width " << width;
    }
}

TEST(BitmapRows, FirstBytesAreTheBottomLeftPixel) {
    Picture picture = MakePicture(4, 2, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    picture.Indices = {0, 0, 0, 1,  // top row, its last pixel different
                       2, 0, 0, 0}; // bottom row, its first pixel different
    DecodedBitmap decoded = DecodeOrFail(EncodeBmp(picture, Variant::Rgb24));
    // 4 x 2 pixels of 3 bytes. It must stop the test here, because the iterators below step 3
    // bytes into the block from either end.
    ASSERT_EQ(decoded.Pixels.size(), 24u);
    EXPECT_EQ(std::vector<uint8_t>(decoded.Pixels.begin(), decoded.Pixels.begin() + 3),
              (std::vector<uint8_t>{7, 8, 9}));
    EXPECT_EQ(std::vector<uint8_t>(decoded.Pixels.end() - 3, decoded.Pixels.end()),
              (std::vector<uint8_t>{4, 5, 6}));
}

// Byte surgery on a good 8 x 4 file: each case must be refused, and refused without touching the result.
struct BrokenCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
};

std::vector<uint8_t> GoodFile(Variant kind = Variant::Rgb24) {
    return EncodeBmp(MakePicture(8, 4, MixedColours(16)), kind);
}

// The bytes go in lowest first, as BMP fields are stored: 40000 is 0x9C40 and becomes 40 9C 00 00.
// The vector is taken by value, so the caller's good file stays good for the next case. Nothing
// checks the range: at + 4 must not exceed the size.
std::vector<uint8_t> WithU32(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + size_t(k)] = uint8_t(value >> (8 * k));
    return bytes;
}

std::vector<BrokenCase> BrokenFiles() {
    const std::vector<uint8_t> good = GoodFile();
    std::vector<uint8_t> text(good.size(), 'x');
    std::vector<uint8_t> badIndex = EncodeBmp(MakePicture(8, 4, MixedColours(3)), Variant::Palette4);
    // Eight pixels at 4 bits fill exactly 4 bytes, so the last byte of the file holds two real
    // pixels. At a width with padded rows the change could land in bytes that no pixel uses.
    badIndex.back() = 0xFF; // index 15 of a 3-entry table
    // In the standard header the width is at offset 18, the height at 22 and the depth at 28.
    // INT_MIN matters because it has no positive counterpart to serve as a top-down height. The
    // 40000 x 40000 image would need 4,800,000,000 bytes, more than 32 bits can count, and the
    // length of an RLE file does not give its size away.
    return {
        {"Empty", {}},
        {"OnlyTheMagic", {'B', 'M'}},
        {"Text", text},
        {"HeaderCutShort", Truncated(good, 20)},
        {"PixelsCutShort", Truncated(good, good.size() - 5)},
        {"ZeroWidth", WithU32(good, 18, 0)},
        {"NegativeWidth", WithU32(good, 18, uint32_t(-8))},
        {"ZeroHeight", WithU32(good, 22, 0)},
        {"LowestHeight", WithU32(good, 22, uint32_t(INT_MIN))},
        {"HugeWidth", WithU32(good, 18, 100000)},
        {"HugeRleImage", WithU32(WithU32(GoodFile(Variant::Rle8), 18, 40000), 22, 40000)},
        {"UnknownDepth", WithU32(good, 28, 7)},
        {"PixelOutsidePalette", badIndex},
    };
}

class BitmapBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BitmapBroken, IsNotValidAndLeavesTheResultAlone) {
    const std::vector<uint8_t>& bytes = GetParam().Bytes;
    DecodedBitmap out;
    // Marks that no case would produce, so that even a partial write before the refusal shows.
    out.Width = 77;
    out.Pixels = {1, 2, 3};
    EXPECT_EQ(DecodeBitmap(bytes.data(), bytes.size(), out), BitmapResult::NotValid);
    EXPECT_EQ(out.Width, 77);
    EXPECT_EQ(out.Pixels, (std::vector<uint8_t>{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Files, BitmapBroken, ::testing::ValuesIn(BrokenFiles()),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.Name; });

} // namespace
} // namespace shoals
