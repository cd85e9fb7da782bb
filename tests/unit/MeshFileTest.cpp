// Mesh files: the records of a file plus the extra zero record, the load status, and files that cannot be
// read.
#include "graphics/QzObjects.h"

#include "core/FileCalls.h"
#include "core/GameError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "ScratchFolder.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;

// The bytes of records whose X is their own index and whose flags are given.
std::vector<uint8_t> MeshBytes(const std::vector<uint8_t>& flags) {
    // A record takes 16 bytes: three floats, the flag at offset 12 and three reserved bytes.
    std::vector<uint8_t> bytes(flags.size() * 16);
    for (size_t i = 0; i < flags.size(); ++i) {
        // Halves and quarters are exact in a float, so the tests can compare with EXPECT_EQ. The
        // three formulas differ, so swapped coordinates show from record 1 on.
        const float xyz[3] = {float(i), 0.5f + float(i), -2.25f * float(i)};
        std::memcpy(&bytes[i * 16], xyz, sizeof xyz);
        bytes[i * 16 + 12] = flags[i];
        bytes[i * 16 + 13] = 0xEE; // reserved bytes are whatever the file holds
    }
    return bytes;
}

// Looks at the coordinates and the flag only; the reserved bytes are not compared.
bool IsZero(const MeshVertex& v) {
    return v.X == 0 && v.Y == 0 && v.Z == 0 && v.Flag == 0;
}

// 100 / 16 gives six whole records and four bytes over. The tail is dropped, and the zero record
// makes seven elements.
TEST(MeshParse, A100ByteFileGivesSixRecordsAndTheZeroRecord) {
    std::vector<uint8_t> bytes = MeshBytes({1, 0, 0, 0, 0, 2});
    bytes.insert(bytes.end(), {9, 9, 9, 9}); // a tail shorter than a record
    ASSERT_EQ(bytes.size(), 100u);
    QZMesh mesh = ParseMesh(bytes.data(), bytes.size());
    ASSERT_EQ(mesh.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(mesh[i].X, float(i));
        EXPECT_EQ(mesh[i].Y, 0.5f + float(i));
        EXPECT_EQ(mesh[i].Z, -2.25f * float(i));
    }
    EXPECT_EQ(mesh[0].Flag, 1);
    EXPECT_EQ(mesh[5].Flag, 2);
    EXPECT_TRUE(IsZero(mesh[6]));
}

// A null pointer is allowed with a length of zero. Fifteen bytes are one short of a record, so
// they give the same single element.
TEST(MeshParse, NoBytesGiveOnlyTheZeroRecord) {
    QZMesh mesh = ParseMesh(nullptr, 0);
    ASSERT_EQ(mesh.size(), 1u);
    EXPECT_TRUE(IsZero(mesh[0]));
    const uint8_t fifteen[15] = {1, 2, 3};
    EXPECT_EQ(ParseMesh(fifteen, 15).size(), 1u);
}

// A fresh folder as the game's data folder.
class MeshFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        mesh_ = QZMesh(3); // what a failed load must leave alone
        mesh_[1].X = 42;
    }
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the test loads it.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The ASSERT leaves only this helper, not the calling test; it keeps mesh_[1] from being read
    // when the size is wrong.
    void ExpectMeshUntouched() const {
        ASSERT_EQ(mesh_.size(), 3u);
        EXPECT_EQ(mesh_[1].X, 42);
    }

    // Members are initialised in the order they are declared: folder_ refers to the path scratch_
    // gives and data_ is made from folder_, so scratch_ must stay first.
    testing::ScratchFolder scratch_{"shoals-mesh"};
    const fs::path& folder_ = scratch_.Path();
    const std::string data_ = folder_.string(); // the data folder the reader is given
    std::string status_; // what the load says
    QZMesh mesh_;
};

// The reported number is the size of the mesh, zero record included: 60 + 1 = 61.
TEST_F(MeshFolder, SixtyRecordsReportSixtyOneVertices) {
    std::vector<uint8_t> flags(60, 0);
    flags[0] = 1;
    flags[59] = 2;
    Write("seeman.qze", MeshBytes(flags));
    status_ = LoadMesh(data_, "seeman.qze", mesh_);
    EXPECT_EQ(status_, "Файл загружен:seeman.qze;Вертексов:61");
    ASSERT_EQ(mesh_.size(), 61u);
    EXPECT_EQ(mesh_[59].X, 59.0f);
    EXPECT_TRUE(IsZero(mesh_[60]));
}

TEST_F(MeshFolder, TheNameIsMatchedWithoutCaseAndReportedAsGiven) {
    Write("SeeMan.QZE", MeshBytes({1, 2}));
    status_ = LoadMesh(data_, "seeman.qze", mesh_);
    EXPECT_EQ(status_, "Файл загружен:seeman.qze;Вертексов:3");
    EXPECT_EQ(mesh_.size(), 3u);
}

TEST_F(MeshFolder, AnEmptyFileGivesOneZeroElement) {
    Write("seeman.qze", {});
    status_ = LoadMesh(data_, "seeman.qze", mesh_);
    EXPECT_EQ(status_, "Файл загружен:seeman.qze;Вертексов:1");
    ASSERT_EQ(mesh_.size(), 1u);
    EXPECT_TRUE(IsZero(mesh_[0]));
}

// A file that cannot be opened as a mesh is reported by the returned text and not by an exception,
// and the caller's mesh keeps its contents.
TEST_F(MeshFolder, AMissingFileIsOnlyAStatus) {
    status_ = LoadMesh(data_, "seeman.qze", mesh_);
    EXPECT_EQ(status_, "Ошибка с файлом");
    ExpectMeshUntouched();
}

TEST_F(MeshFolder, AFolderOfThatNameIsOnlyAStatus) {
    fs::create_directory(folder_ / "seeman.qze");
    status_ = LoadMesh(data_, "seeman.qze", mesh_);
    EXPECT_EQ(status_, "Ошибка с файлом");
    ExpectMeshUntouched();
}

// The mesh is only read: an installed game's data is read-only. Root may write to any file, so the system calls
// refuse every write access in its place.
FileCalls DenyWriteAccess() {
    FileCalls calls = SystemFileCalls();
    // Only Open is replaced. O_ACCMODE picks the access mode out of the flags, so both O_WRONLY
    // and O_RDWR are refused with EACCES, while a read-only open goes on to the system.
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if ((flags & O_ACCMODE) != O_RDONLY) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags, mode);
    };
    return calls;
}

TEST_F(MeshFolder, AFileThatCannotBeWrittenIsLoaded) {
    Write("seeman.qze", MeshBytes({1, 0, 2}));
    status_ = LoadMesh(data_, "seeman.qze", mesh_, DenyWriteAccess());
    EXPECT_EQ(status_, "Файл загружен:seeman.qze;Вертексов:4");
    EXPECT_EQ(mesh_.size(), 4u);
}

TEST_F(MeshFolder, AReadOnlyFileInAReadOnlyFolderIsLoaded) {
    Write("seeman.qze", MeshBytes({1, 2}));
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(folder_ / "seeman.qze", readOnly);
    // The folder keeps its execute bit, without which the file inside could not be reached by its
    // path.
    fs::permissions(folder_, readOnly | fs::perms::owner_exec);
    status_ = LoadMesh(data_, "seeman.qze", mesh_);
    // Restored before the checks, because entries cannot be removed from a folder without write
    // permission.
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(status_, "Файл загружен:seeman.qze;Вертексов:3");
    EXPECT_EQ(mesh_.size(), 3u);
}

// A plain read-only open of a pipe blocks until a writer comes. None does here, so a load that
// waited would hang the test.
TEST_F(MeshFolder, APipeOfThatNameIsOnlyAStatusAndDoesNotWait) {
    ASSERT_EQ(::mkfifo((folder_ / "seeman.qze").c_str(), 0644), 0);
    status_ = LoadMesh(data_, "seeman.qze", mesh_);
    EXPECT_EQ(status_, "Ошибка с файлом");
    ExpectMeshUntouched();
}

// Unlike a file that does not open, a failed read throws GameError.
TEST_F(MeshFolder, AReadThatFailsAfterTheOpenIsAnError) {
    Write("seeman.qze", MeshBytes({1, 2}));
    FileCalls calls = SystemFileCalls();
    calls.Read = [](int, void*, size_t) -> ssize_t {
        errno = EIO;
        return -1;
    };
    // The throw comes before the assignment, so this marker must survive it.
    status_ = "before";
    EXPECT_THROW(status_ = LoadMesh(data_, "seeman.qze", mesh_, calls), GameError);
    EXPECT_EQ(status_, "before");
    ExpectMeshUntouched();
}

} // namespace
} // namespace shoals
