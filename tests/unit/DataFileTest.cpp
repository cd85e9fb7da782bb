// The data files' open and read: only regular files, refused at once otherwise, never read past their kind's
// largest size; and the readers of pictures, waves and the mesh built on them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ScratchFolder.h"
#include "TestGame.h"
#include "core/BitmapReader.h"
#include "core/DataFile.h"
#include "core/GameError.h"
#include "core/WaveLength.h"
#include "graphics/QzObjects.h"
#include "graphics/QzTexture.h"

namespace shoals::testing {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file of that many bytes that takes no room on the disk.
void WriteSparseFile(const fs::path& path, uint64_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    ::close(fd);
}

struct PlaceCase {
    const char* Title;
    std::function<void(const fs::path&)> Make; // puts something at the path
    DataFileStatus Status;
    const char* Problem; // in the detail after the path; empty for Ok
};

class DataFilePlaces : public ::testing::TestWithParam<PlaceCase> {
  protected:
    ScratchFolder Scratch;
};

// A limit of 16 bytes, so that "too large" needs no large file.
TEST_P(DataFilePlaces, AreTakenOnlyWhenRegularAndSmallEnough) {
    const PlaceCase& c = GetParam();
    const fs::path path = Scratch.Path() / "water.bmp";
    c.Make(path);
    std::vector<uint8_t> bytes{9};
    DataFileResult result = ReadDataFile(path, 16, bytes);
    EXPECT_EQ(result.Status, c.Status);
    EXPECT_EQ(CheckDataFile(path, 16).Status, c.Status);
    if (c.Status == DataFileStatus::Ok) {
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("sixteen bytes!!!").substr(0, bytes.size()));
    } else {
        EXPECT_EQ(bytes, std::vector<uint8_t>{9}) << "a refused file leaves the bytes alone";
        EXPECT_EQ(result.Problem(path.string()), path.string() + ": " + c.Problem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFilePlaces,
    ::testing::Values(
        PlaceCase{"RegularFile", [](const fs::path& p) { WriteFile(p, "sixteen"); }, DataFileStatus::Ok, ""},
        PlaceCase{"FileOfExactlyTheLargestSize", [](const fs::path& p) { WriteFile(p, "sixteen bytes!!!"); },
                  DataFileStatus::Ok, ""},
        PlaceCase{"LinkToARegularFile",
                  [](const fs::path& p) {
                      WriteFile(p.string() + ".real", "sixteen");
                      fs::create_symlink(p.string() + ".real", p);
                  },
                  DataFileStatus::Ok, ""},
        PlaceCase{"FileOneByteTooLarge", [](const fs::path& p) { WriteFile(p, "seventeen bytes!!"); },
                  DataFileStatus::TooLarge, "larger than any file of its kind can be"},
        PlaceCase{"Missing", [](const fs::path&) {}, DataFileStatus::CannotOpen, "No such file or directory"},
        PlaceCase{"PipeNobodyWritesTo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                  DataFileStatus::NotAFile, "not a regular file"},
        PlaceCase{"LinkToAnEndlessDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                  DataFileStatus::NotAFile, "not a regular file"},
        PlaceCase{"Folder", [](const fs::path& p) { fs::create_directory(p); }, DataFileStatus::NotAFile,
                  "not a regular file"}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.Title; });

// The descriptor given out reads as an ordinary one: the stdio and SDL readers after it expect no O_NONBLOCK.
TEST(DataFile, OpensARegularFileForOrdinaryReading) {
    ScratchFolder scratch;
    WriteFile("track.wav", "RIFF");
    DataFileResult result;
    int fd = OpenDataFile("track.wav", 16, result);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(fd);
}

// The readers on top: each kind refuses what is no regular file with its own error, and a file larger than any
// of its kind can be without reading it (a sparse file claims the size).
class DataReaders : public GameTest {
  protected:
    ScratchFolder Scratch;
    const std::string Folder = Scratch.Path().string(); // the data folder the readers are given
};

TEST_F(DataReaders, APictureLargerThanAnyPictureIsNoValidOne) {
    fs::create_directory("Textures");
    WriteSparseFile("Textures/water.bmp", LargestBitmapFileBytes + 1);
    TextureImage image;
    try {
        LoadTextureImage(Folder, "Textures\\water.bmp", image);
        FAIL() << "loaded";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Bitmap image is not valid");
        EXPECT_NE(error.Detail().find("water.bmp: larger than any file of its kind"), std::string::npos)
            << error.Detail();
    }
    EXPECT_EQ(image.Width, 0);
}

TEST_F(DataReaders, WaveLengthsWithoutASoundDeviceRefuseWhatIsNoFile) {
    fs::create_directory("Sound");
    for (auto make : {+[](const char* p) { ASSERT_EQ(::mkfifo(p, 0644), 0); },
                      +[](const char* p) { fs::create_symlink("/dev/zero", p); },
                      +[](const char* p) { fs::create_directory(p); }}) {
        make("Sound/engine.wav");
        try {
            ReadWaveLength(Folder, "Sound\\engine.wav");
            ADD_FAILURE() << "read";
        } catch (const GameError& error) {
            EXPECT_STREQ(error.what(), "Cannot open file Sound\\engine.wav");
            EXPECT_NE(error.Detail().find("engine.wav: not a regular file"), std::string::npos) << error.Detail();
        }
        fs::remove("Sound/engine.wav");
    }
}

TEST_F(DataReaders, AMeshLargerThanAnyBoatCountsAsMissing) {
    WriteSparseFile("seeman.qze", (1u << 24) + 16);
    QZMesh mesh;
    EXPECT_EQ(LoadMesh(Folder, "seeman.qze", mesh), "Ошибка с файлом");
    EXPECT_TRUE(mesh.empty());
}

} // namespace
} // namespace shoals::testing
