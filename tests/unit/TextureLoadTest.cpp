// Loading a picture from the data folder: the block the game uploads, and the two error texts the player
// sees.
#include "graphics/QzTexture.h"

#include "../fuzz/BmpSamples.h"
#include "core/GameError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ScratchFolder.h"

namespace shoals {
namespace {

using namespace bmpsamples;
namespace fs = std::filesystem;

// A fresh data folder with a "textures" subfolder.
class TextureFolder : public ::testing::Test {
  protected:
    // Write opens files but makes no folders, so this one has to exist before the first picture is
    // written.
    void SetUp() override {
        fs::create_directory(folder_ / "textures");
    }
    // Binary mode keeps Windows from turning a 0x0A byte into two. Opening replaces an earlier
    // file of the same name, which the loops below use, and an empty vector leaves an empty file.
    // The temporary stream closes at the end of the statement, so the loader sees the complete
    // file.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // An image that a failed load must leave exactly as it was.
    static TextureImage Previous() { return TextureImage{4, 1, std::vector<uint8_t>(12, 0xAB)}; }
    static void ExpectUnchanged(const TextureImage& image) {
        EXPECT_EQ(image.Width, 4);
        EXPECT_EQ(image.Height, 1);
        EXPECT_EQ(image.Pixels, std::vector<uint8_t>(12, 0xAB));
    }

    // Gives the error text, or "no error" when the load succeeds, so that an unexpected success
    // fails the text comparison. Any exception other than GameError passes through to gtest and
    // fails the test there.
    std::string ErrorOf(const std::string& fileName, TextureImage& image) {
        try {
            LoadTextureImage(data_, fileName, image);
        } catch (const GameError& error) {
            return error.what();
        }
        return "no error";
    }

    // The order of these members matters: folder_ refers into scratch_ and data_ is made from
    // folder_, and members are initialised in the order they are declared.
    testing::ScratchFolder scratch_{"shoals-texture"};
    const fs::path& folder_ = scratch_.Path();
    const std::string data_ = folder_.string(); // the data folder the reader is given
};

TEST_F(TextureFolder, A256By256PictureGivesTheWholeBlockBottomRowFirst) {
    const Picture picture = MakePicture(256, 256, MixedColours(200), 3);
    Write("textures/level3.bmp", EncodeBmp(picture, Variant::Palette8));
    TextureImage image;
    // The name uses the game's backslash, while the file was written with a slash, so the loader
    // has to translate the separator for the platform.
    LoadTextureImage(data_, "textures\\level3.bmp", image);
    EXPECT_EQ(image.Width, 256);
    EXPECT_EQ(image.Height, 256);
    // 256 x 256 x 3 bytes.
    ASSERT_EQ(image.Pixels.size(), 196608u);
    // Row 0 of a Picture is its top, so the block's first pixel is row 255 and its last row is row
    // 0.
    const Rgb bottomLeft = picture.At(0, 255), topLeft = picture.At(0, 0);
    EXPECT_EQ((Rgb{image.Pixels[0], image.Pixels[1], image.Pixels[2]}), bottomLeft);
    // The last row starts after 255 full rows, at byte 195840.
    const size_t lastRow = 255u * 256u * 3u;
    EXPECT_EQ((Rgb{image.Pixels[lastRow], image.Pixels[lastRow + 1], image.Pixels[lastRow + 2]}), topLeft);
    EXPECT_EQ(image.Pixels, ExpectedBlock(picture));
}

TEST_F(TextureFolder, NamesAreMatchedWithoutRegardToCase) {
    const Picture picture = MakePicture(8, 8, MixedColours(5));
    // The file is in lower case on disk. On a case-sensitive file system the spellings below can
    // be found only by a search that ignores case.
    Write("textures/sky_h.bmp", EncodeBmp(picture, Variant::Rgb24));
    TextureImage upper, mixed;
    LoadTextureImage(data_, "TEXTURES\\SKY_H.BMP", upper);
    LoadTextureImage(data_, "Textures\\sky_h.bmp", mixed);
    EXPECT_EQ(upper.Pixels, ExpectedBlock(picture));
    EXPECT_EQ(mixed.Pixels, ExpectedBlock(picture));
}

TEST_F(TextureFolder, AMissingFileNamesTheFileAsGiven) {
    TextureImage image = Previous();
    // The text must keep the caller's spelling and backslash, not the path that was tried on disk.
    EXPECT_EQ(ErrorOf("TEXTURES\\logotip.bmp", image), "Cannot open file TEXTURES\\logotip.bmp");
    ExpectUnchanged(image);
}

TEST_F(TextureFolder, AFolderInPlaceOfTheFileCannotBeOpened) {
    // The path exists but holds no readable file, so a check for existence alone would not be
    // enough.
    fs::create_directory(folder_ / "textures" / "water.bmp");
    TextureImage image = Previous();
    EXPECT_EQ(ErrorOf("Textures\\water.bmp", image), "Cannot open file Textures\\water.bmp");
    ExpectUnchanged(image);
}

TEST_F(TextureFolder, BrokenFilesAreNotValidBitmaps) {
    const std::vector<uint8_t> good = EncodeBmp(MakePicture(8, 4, MixedColours(5)), Variant::Rgb24);
    // In turn: no bytes, the right length with the wrong content, a cut inside the header, and a
    // single missing byte. At width 8 a row is 24 bytes without padding, so that last byte belongs
    // to a pixel.
    const std::vector<std::vector<uint8_t>> broken = {
        {}, std::vector<uint8_t>(good.size(), 'x'), Truncated(good, 30), Truncated(good, good.size() - 1)};
    for (const std::vector<uint8_t>& bytes : broken) {
        Write("textures/gamover.bmp", bytes);
        TextureImage image = Previous();
        EXPECT_EQ(ErrorOf("TEXTURES\\gamover.bmp", image), "Bitmap image is not valid")
            << bytes.size() << " bytes";
        ExpectUnchanged(image);
    }
}

// GL reads rows padded to 4 bytes from a block without padding: such widths would read past the block.
TEST_F(TextureFolder, WidthsWhoseRowsNeedPaddingAreRefused) {
    // Their rows are 3, 6, 9, 18 and 30 bytes, none a multiple of 4. The files themselves are well
    // formed, so the refusal comes from the width alone.
    for (int32_t width : {1, 2, 3, 6, 10}) {
        Write("textures/logotip2.bmp", EncodeBmp(MakePicture(width, 4, MixedColours(5)), Variant::Rgb24));
        TextureImage image = Previous();
        EXPECT_EQ(ErrorOf("TEXTURES\\logotip2.bmp", image), "Bitmap image is not valid") << "width " << width;
        ExpectUnchanged(image);
    }
}

TEST_F(TextureFolder, WidthsOfWholeWordRowsAreTakenEvenWhenNotPowersOfTwo) {
    // A row of 12 pixels is 36 bytes, or nine whole words, so GL needs no padding although 12 is
    // not a power of two.
    const Picture picture = MakePicture(12, 3, MixedColours(5));
    Write("textures/level1.bmp", EncodeBmp(picture, Variant::Rle8));
    TextureImage image;
    LoadTextureImage(data_, "textures\\level1.bmp", image);
    EXPECT_EQ(image.Width, 12);
    EXPECT_EQ(image.Pixels, ExpectedBlock(picture));
}

} // namespace
} // namespace shoals
