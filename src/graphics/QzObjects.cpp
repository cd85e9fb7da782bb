// Mesh files: reading the 16-byte records, the load status, and the plain and shaded polygon walks.
#include "graphics/QzObjects.h"

#include "core/FileCalls.h"
#include "core/FilePaths.h"
#include "core/Numbers.h"
#include "gl/GlTable.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace shoals {
namespace {

static_assert(std::endian::native == std::endian::little, "mesh records are read straight into memory");

constexpr size_t kRecordBytes = sizeof(MeshVertex);
constexpr uint8_t kRunStart = 1;
constexpr uint8_t kRunEnd = 2;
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

// The record that closes the run opened at first; nothing when the run never closes.
std::optional<size_t> FindRunEnd(const QZMesh& mesh, size_t first) {
    for (size_t j = first; j < mesh.size(); ++j)
        if (mesh[j].Flag == kRunEnd) return j;
    return std::nullopt;
}

void SendVertex(const MeshVertex& vertex) {
    gl.glVertex3f(vertex.X, vertex.Y, vertex.Z);
}

// Every polygon in array order; beforeVertex(first) runs before each vertex but the closing one. A run that
// never closes is not drawn, and since no later run could close either, the walk ends there.
template <typename BeforeVertex> void WalkPolygons(const QZMesh& mesh, BeforeVertex beforeVertex) {
    if (mesh.size() <= 2) return;
    size_t i = 0;
    while (i < mesh.size() - 1) {
        if (mesh[i].Flag != kRunStart) {
            ++i;
            continue;
        }
        std::optional<size_t> end = FindRunEnd(mesh, i);
        if (!end) return;
        gl.glBegin(GL_POLYGON);
        for (size_t j = i; j < *end; ++j) {
            beforeVertex(i);
            SendVertex(mesh[j]);
        }
        SendVertex(mesh[*end]);
        gl.glEnd();
        i = *end + 1;
    }
}

// The boat's mesh keeps its polygon starts within 0..100, where the table is renewed every frame. Later
// starts take the nearest entries that exist: alpha from entry 0, red and blue at most from entry 1000.
void SetPolygonColour(const Game& game, size_t first) {
    const size_t wave = std::min(first, size_t(SineTableSize - 1));
    const size_t mirrored = first <= 100 ? 100 - first : 0;
    const double sine = game.SineTable[wave];
    gl.glColor4f(game.SineTable[wave], game.HeadingCos, Single(1.0 - sine),
                 Single(double(game.SineTable[mirrored]) * 0.25 + 0.75));
}

} // namespace

QZMesh ParseMesh(const uint8_t* data, size_t size) {
    const size_t records = size / kRecordBytes;
    QZMesh mesh(records + 1);
    if (records > 0) std::memcpy(mesh.data(), data, records * kRecordBytes);
    return mesh;
}

void LoadMesh(Game& game, const std::string& fileName, QZMesh& mesh, const FileCalls& calls) {
    int fd = OpenForReading(calls, ResolvePath(fileName));
    if (fd < 0) {
        SetStatus(game, "Ошибка с файлом");
        return;
    }
    std::vector<uint8_t> bytes = ReadWholeFile(calls, fd);
    mesh = ParseMesh(bytes.data(), bytes.size());
    SetStatus(game, "Файл загружен:" + fileName + ";Вертексов:" + std::to_string(mesh.size()));
}

void LoadMesh(Game& game, const std::string& fileName, QZMesh& mesh) {
    LoadMesh(game, fileName, mesh, SystemFileCalls());
}

void SetStatus(Game& game, const std::string& text) {
    game.StatusText = text;
    game.StatusNew = 1;
}

void DrawMesh(const QZMesh& mesh) {
    WalkPolygons(mesh, [](size_t) {});
}

void DrawShadedMesh(const Game& game) {
    WalkPolygons(game.BoatMesh, [&game](size_t first) { SetPolygonColour(game, first); });
}

} // namespace shoals
