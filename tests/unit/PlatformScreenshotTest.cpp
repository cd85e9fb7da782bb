// Screenshots: rows put top first, read unpadded, the game's pack alignment left as it was, and write failures.
#include "platform/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gl/GlTable.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace shoals {
namespace {

struct FlipCase {
    int RowBytes;
    int Height;
};

class PlatformFlipRows : public ::testing::TestWithParam<FlipCase> {};

// Each byte holds its row times 16 plus its column, so a moved row and a shuffled byte both show.
// This needs rows of at most 16 bytes and at most 16 rows: the largest value here, in the 15 by 3
// case, is 2 * 16 + 14 = 46, well inside a byte.
TEST_P(PlatformFlipRows, ReversesTheRowsAndKeepsEachRow) {
    const FlipCase& c = GetParam();
    std::vector<uint8_t> pixels;
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.RowBytes; ++x) pixels.push_back(static_cast<uint8_t>(y * 16 + x));
    FlipRows(pixels, c.RowBytes, c.Height);
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.RowBytes; ++x)
            ASSERT_EQ(pixels[static_cast<size_t>(y * c.RowBytes + x)], (c.Height - 1 - y) * 16 + x)
                << "row " << y << " byte " << x;
}

// No rows at all, a single row that must stay put, an odd count whose middle row keeps its place,
// and even counts where every row moves.
INSTANTIATE_TEST_SUITE_P(Shapes, PlatformFlipRows,
                         ::testing::Values(FlipCase{3, 0}, FlipCase{3, 1}, FlipCase{9, 2}, FlipCase{15, 3},
                                           FlipCase{6, 4}));

// A GL whose read-back gives row y of the picture (bottom first) the colour (y, x, 200), packed with whatever
// alignment is set, so a read made with the default alignment of 4 comes out sheared.
struct FakeReadBack {
    // Static because the GL table holds plain function pointers, which carry no object; SetUp
    // therefore resets both values for each test.
    static inline GLint Alignment = 8; // the game's value before the screenshot
    static inline int Reads = 0;

    static void GetIntegerv(GLenum name, GLint* value) {
        if (name == GL_PACK_ALIGNMENT) *value = Alignment;
    }
    static void PixelStorei(GLenum name, GLint value) {
        if (name == GL_PACK_ALIGNMENT) Alignment = value;
    }
    static void ReadPixels(GLint, GLint, GLsizei width, GLsizei height, GLenum, GLenum, GLvoid* pixels) {
        ++Reads;
        auto* bytes = static_cast<uint8_t*>(pixels);
        // Rounds the row's bytes up to a multiple of the alignment. At width 5 a row is 15 bytes:
        // alignment 8 or 4 gives a stride of 16, alignment 1 gives 15.
        int stride = (width * 3 + Alignment - 1) / Alignment * Alignment;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = bytes + y * stride + x * 3;
                // Red carries the row and green the column, so a pixel read back from the file
                // tells where it came from; both must stay below 256.
                p[0] = static_cast<uint8_t>(y);
                p[1] = static_cast<uint8_t>(x);
                p[2] = 200;
            }
    }
};

class PlatformScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        Saved = gl;
        // The null table goes in first, since filling it later would overwrite the three fakes set
        // below.
        FillNullGl(gl);
        gl.glGetIntegerv = &FakeReadBack::GetIntegerv;
        gl.glPixelStorei = &FakeReadBack::PixelStorei;
        gl.glReadPixels = &FakeReadBack::ReadPixels;
        FakeReadBack::Alignment = 8;
        FakeReadBack::Reads = 0;
        // The test's name in the path keeps these tests out of each other's folders.
        Folder = std::filesystem::temp_directory_path() /
                 ("shoals_shot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override {
        gl = Saved;
        std::filesystem::remove_all(Folder);
    }
    GlTable Saved;
    std::filesystem::path Folder;
};

TEST_F(PlatformScreenshot, WritesThePictureTopRowFirst) {
    // 5 pixels = 15 bytes a row: not a multiple of 4, so a padded read would shear the rows.
    const int width = 5, height = 3;
    std::string path = (Folder / "shot.png").string();
    std::string error;
    ASSERT_TRUE(SaveScreenshot(path, width, height, error)) << error;
    EXPECT_EQ(FakeReadBack::Reads, 1);
    EXPECT_EQ(FakeReadBack::Alignment, 8) << "the pack alignment is put back";

    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels fixes the decoded layout at width * 3 bytes a row, which the indexing
    // below relies on.
    stbi_uc* image = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = image + (row * width + x) * 3;
            // With height 3, the file's row 0 must hold red 2 and its row 2 red 0.
            EXPECT_EQ(p[0], height - 1 - row) << "row " << row; // the file's top row is GL's last
            EXPECT_EQ(p[1], x) << "row " << row;
            EXPECT_EQ(p[2], 200);
        }
    stbi_image_free(image);
}

TEST_F(PlatformScreenshot, ReportsAFileItCannotWrite) {
    // The parent folder is never created, so the file cannot be opened for writing.
    std::string path = (Folder / "no such folder" / "shot.png").string();
    std::string error;
    EXPECT_FALSE(SaveScreenshot(path, 4, 4, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // The alignment must be put back on the failing path too, or the game's later reads would use
    // the wrong one.
    EXPECT_EQ(FakeReadBack::Alignment, 8);
}

// One zero side is enough to refuse, even with a valid height; the read count shows that the
// refusal comes before any pixels are read.
TEST_F(PlatformScreenshot, RefusesAnEmptyWindowWithoutReading) {
    std::string error;
    EXPECT_FALSE(SaveScreenshot((Folder / "shot.png").string(), 0, 480, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FakeReadBack::Reads, 0);
}

} // namespace
} // namespace shoals
