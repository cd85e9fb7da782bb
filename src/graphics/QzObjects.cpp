// Mesh files: reading the 16-byte records, and the load status.
#include "graphics/QzObjects.h"

#include "core/FileCalls.h"
#include "core/FilePaths.h"
#include "core/Numbers.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace shoals {
namespace {

static_assert(std::endian::native == std::endian::little, "mesh records are read straight into memory");

constexpr size_t kRecordBytes = sizeof(MeshVertex);
constexpr int kReadFault = 30; // the old run time's number for a read that failed without a reason of its own

// The format has no limit of its own; a million records are far more than any boat, and a file that claims
// more is no mesh of this game.
constexpr size_t kLargestMeshFile = 1u << 24;

// The mesh is only read, so it is opened for reading only: an installed game's files are read-only, and asking
// to write them as well would lose the boat. Anything but a regular file counts as missing, as does a file
// larger than any mesh, and not waiting keeps a pipe of that name from hanging the start.
int OpenForReading(const FileCalls& calls, const std::string& path) {
    int fd;
    do {
        fd = calls.Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fd;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_size) <= kLargestMeshFile)
        return fd;
    calls.Close(fd);
    return -1;
}

// The whole file, up to the largest a mesh can be (a file that grows while it is read is cut there); a failing
// read after a good open is an error of the platform, not a missing mesh.
std::vector<uint8_t> ReadWholeFile(const FileCalls& calls, int fd) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    while (bytes.size() < kLargestMeshFile) {
        ssize_t got = calls.Read(fd, chunk, std::min(sizeof chunk, kLargestMeshFile - bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            calls.Close(fd);
            RaiseIoError(error, kReadFault);
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    calls.Close(fd);
    return bytes;
}

} // namespace

QZMesh ParseMesh(const uint8_t* data, size_t size) {
    const size_t records = size / kRecordBytes;
    QZMesh mesh(records + 1);
    if (records > 0) std::memcpy(mesh.data(), data, records * kRecordBytes);
    return mesh;
}

std::string LoadMesh(const std::string& dataFolder, const std::string& fileName, QZMesh& mesh,
                     const FileCalls& calls) {
    int fd = OpenForReading(calls, ResolvePath(dataFolder, fileName));
    if (fd < 0) return "Ошибка с файлом";
    std::vector<uint8_t> bytes = ReadWholeFile(calls, fd);
    mesh = ParseMesh(bytes.data(), bytes.size());
    return "Файл загружен:" + fileName + ";Вертексов:" + std::to_string(mesh.size());
}

std::string LoadMesh(const std::string& dataFolder, const std::string& fileName, QZMesh& mesh) {
    return LoadMesh(dataFolder, fileName, mesh, SystemFileCalls());
}

} // namespace shoals
