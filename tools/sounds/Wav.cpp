// Encoding and writing the RIFF wave files.
#include "sounds/Wav.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace shoals::sounds {

// Takes finished samples to disk in three stages. ToPcm16 rounds them and counts those it had to
// hold, EncodeWave puts header and samples into one byte buffer, and WriteWave runs both and saves
// the result. WriteWave checks the count before it opens a file, so a piece that would clip leaves
// the disk as it was.
std::vector<int16_t> ToPcm16(const std::vector<double> &samples, int *clipped) {
    std::vector<int16_t> pcm;
    pcm.reserve(samples.size());
    int held = 0;
    for (const double sample : samples) {
        double scaled = sample * 32767.0;
        if (!(std::fabs(scaled) <= 32767.0)) { // also catches NaN, which is silenced below
            ++held;
            scaled = std::isnan(scaled) ? 0.0 : std::copysign(32767.0, scaled);
        }
        pcm.push_back(static_cast<int16_t>(std::nearbyint(scaled)));
    }
    if (clipped != nullptr) {
        *clipped = held;
    }
    return pcm;
}

namespace {

// The array of five admits a four-letter literal with its terminator, which is not written.
void PutTag(std::vector<uint8_t> &out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

// Shifting gives the lowest byte first on any machine: 22050 (0x5622) in four bytes is 22 56 00
// 00.
void PutLittle(std::vector<uint8_t> &out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

} // namespace

std::vector<uint8_t> EncodeWave(const std::vector<int16_t> &pcm, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and the size field themselves, 8 of the 44 header bytes.
    PutLittle(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);                              // size of the format block
    PutLittle(out, 1, 2);                               // PCM
    PutLittle(out, 1, 2);                               // mono
    PutLittle(out, static_cast<uint32_t>(rate), 4);     // samples per second
    PutLittle(out, static_cast<uint32_t>(rate) * 2, 4); // bytes per second
    PutLittle(out, 2, 2);                               // bytes per sample frame
    PutLittle(out, 16, 2);                              // bits per sample
    PutTag(out, "data");
    PutLittle(out, dataBytes, 4);
    for (const int16_t sample : pcm) {
        // The cast keeps the bits of a negative sample: -2 becomes 0xFFFE, written FE FF.
        PutLittle(out, static_cast<uint16_t>(sample), 2);
    }
    return out;
}

void WriteWave(const std::filesystem::path &path, const std::vector<double> &samples, int rate) {
    int clipped = 0;
    const std::vector<uint8_t> bytes = EncodeWave(ToPcm16(samples, &clipped), rate);
    if (clipped > 0) {
        throw std::runtime_error(path.string() + ": " + std::to_string(clipped) + " samples would clip");
    }
    std::filesystem::path temporary = path;
    // Beside the target, so the rename stays within one directory.
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because buffered bytes may fail only when flushed. A failed open
        // shows up in the same test.
        file.close();
        if (!file) {
            throw std::runtime_error("Cannot write " + temporary.string());
        }
    }
    // Replaces a file already at path, and is reached only once the whole wave has been written.
    std::filesystem::rename(temporary, path);
}

} // namespace shoals::sounds
