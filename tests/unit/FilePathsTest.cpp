// File names as the game writes them are found whatever the case of the folder and file on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/FilePaths.h"

#include "ScratchFolder.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;

class FilePathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(Folder / "textures");
        std::ofstream(Folder / "textures" / "Level1.BMP") << "x";
        std::ofstream(Folder / "seeman.qze") << "x";
    }
    testing::ScratchFolder Scratch{"shoals-paths"};
    const fs::path& Folder = Scratch.Path();
};

TEST_F(FilePathsTest, BackslashesAndAnyCaseReachTheFileOnDisk) {
    for (const char* name : {"TEXTURES\\level1.bmp", "Textures\\LEVEL1.bmp", "textures/Level1.BMP", "textures\\\\level1.bmp"})
        EXPECT_EQ(ResolvePath(name), "textures/Level1.BMP") << name;
    EXPECT_EQ(ResolvePath("SEEMAN.QZE"), "seeman.qze");
}

TEST_F(FilePathsTest, AMissingPartIsKeptAsWrittenSoThatOpeningFails) {
    EXPECT_EQ(ResolvePath("TEXTURES\\level3.bmp"), "textures/level3.bmp");
    EXPECT_EQ(ResolvePath("Sound\\engine.wav"), "Sound/engine.wav");
    EXPECT_FALSE(fs::exists(ResolvePath("Sound\\engine.wav")));
}

TEST_F(FilePathsTest, AbsoluteNamesStayAbsolute) {
    EXPECT_EQ(ResolvePath((Folder / "TEXTURES" / "level1.bmp").string()),
              (Folder / "textures" / "Level1.BMP").string());
}

} // namespace
} // namespace shoals
