// File names as the game writes them are found in the data folder whatever the case of the folder and file on
// disk, never in the current folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/FilePaths.h"

#include "ScratchFolder.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;

// The data folder lies inside the current folder, which holds files of the same names in another case.
class FilePathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(Data / "textures");
        std::ofstream(Data / "textures" / "Level1.BMP") << "x";
        std::ofstream(Data / "seeman.qze") << "x";
        fs::create_directories(Scratch.Path() / "TEXTURES");
        std::ofstream(Scratch.Path() / "TEXTURES" / "level3.bmp") << "x";
        std::ofstream(Scratch.Path() / "SEEMAN.QZE") << "x";
    }
    testing::ScratchFolder Scratch{"shoals-paths"};
    const fs::path Data = Scratch.Path() / "data";
    const std::string Folder = Data.string();
};

TEST_F(FilePathsTest, BackslashesAndAnyCaseReachTheFileInTheDataFolder) {
    for (const char* name : {"TEXTURES\\level1.bmp", "Textures\\LEVEL1.bmp", "textures/Level1.BMP", "textures\\\\level1.bmp"})
        EXPECT_EQ(ResolvePath(Folder, name), (Data / "textures" / "Level1.BMP").string()) << name;
    EXPECT_EQ(ResolvePath(Folder, "SEEMAN.QZE"), (Data / "seeman.qze").string());
    EXPECT_EQ(ResolvePath(Folder + "/", "seeman.qze"), (Data / "seeman.qze").string());
}

// The current folder's "TEXTURES/level3.bmp" is no file of the data: the name stays as written in the data
// folder, so that opening it fails.
TEST_F(FilePathsTest, AMissingPartIsKeptAsWrittenSoThatOpeningFails) {
    EXPECT_EQ(ResolvePath(Folder, "TEXTURES\\level3.bmp"), (Data / "textures" / "level3.bmp").string());
    EXPECT_EQ(ResolvePath(Folder, "Sound\\engine.wav"), (Data / "Sound" / "engine.wav").string());
    EXPECT_FALSE(fs::exists(ResolvePath(Folder, "Sound\\engine.wav")));
}

TEST_F(FilePathsTest, AbsoluteNamesStayAbsoluteWhateverTheFolder) {
    EXPECT_EQ(ResolvePath(Folder, (Data / "TEXTURES" / "level1.bmp").string()),
              (Data / "textures" / "Level1.BMP").string());
    EXPECT_EQ(ResolvePath("/nowhere", (Data / "SEEMAN.qze").string()), (Data / "seeman.qze").string());
}

} // namespace
} // namespace shoals
