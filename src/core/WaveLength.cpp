// Reads a wave file's format and data chunk sizes to tell how long it plays.
#include "core/WaveLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "core/DataFile.h"
#include "core/FilePaths.h"
#include "core/GameError.h"
#include "core/NullPlatform.h"

namespace shoals {
namespace {

uint32_t ReadU32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

double ReadWaveLength(const std::string& dataFolder, const std::string& fileName) {
    const std::string path = ResolvePath(dataFolder, fileName);
    // A stream would wait on a pipe for a writer: the kind of file is looked at first.
    const DataFileResult check = CheckDataFile(path, LargestWaveFileBytes);
    if (!check.Ok()) throw GameError("Cannot open file " + fileName, check.Problem(path));
    std::ifstream file(path, std::ios::binary);
    if (!file) throw GameError("Cannot open file " + fileName);
    return ReadWaveLength(file, fileName);
}

double ReadWaveLength(std::istream& file, const std::string& fileName) {
    const std::optional<double> seconds = WaveSeconds(file);
    if (!seconds) throw GameError("Invalid wave file " + fileName);
    return *seconds;
}

std::optional<double> WaveSeconds(std::istream& file) {
    file.seekg(0, std::ios::end);
    const std::streamoff fileSize = file.tellg();
    file.seekg(0);
    unsigned char header[12];
    if (fileSize < 0 || !file.read(reinterpret_cast<char*>(header), 12) ||
        std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    unsigned char chunk[8];
    while (file.read(reinterpret_cast<char*>(chunk), 8)) {
        uint32_t size = ReadU32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char format[16];
            if (!file.read(reinterpret_cast<char*>(format), 16)) break;
            bytesPerSecond = ReadU32(format + 8);
            blockAlign = ReadU16(format + 12);
            if (blockAlign == 0) break;
            file.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (bytesPerSecond == 0) break;
            // A cut file plays what it holds, in whole sample frames, as the sound device plays it.
            const std::streamoff held = std::min<std::streamoff>(size, fileSize - file.tellg());
            return static_cast<double>(held - held % blockAlign) / bytesPerSecond;
        } else {
            // Counted in 64 bits: a chunk of 4 GiB - 1 bytes pads to 4 GiB, not to 0.
            file.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

double NullSoundDevice::LoadWave(int, const std::string& fileName) { return ReadWaveLength(DataFolder, fileName); }

} // namespace shoals
