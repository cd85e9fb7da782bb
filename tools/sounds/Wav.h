// Plain 16-bit PCM mono RIFF wave files, the only kind the game's mixer is handed.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace shoals::sounds {

// Samples in -1..1 to 16-bit: rounded to nearest (ties to even), anything beyond full scale is held at it.
// `clipped`, when given, receives how many samples had to be held.
std::vector<int16_t> ToPcm16(const std::vector<double> &samples, int *clipped = nullptr);

// The whole file: a 44-byte RIFF/WAVE header (format 1, one channel, 16 bits) and the samples, little-endian.
// The mixer trusts the sizes written here, so they are exact.
std::vector<uint8_t> EncodeWave(const std::vector<int16_t> &pcm, int rate);

// Writes the wave through a temporary file and a rename, so a failed run never leaves a half file that a
// later build would take for finished. Throws std::runtime_error when the file cannot be written or when a
// sample would clip.
void WriteWave(const std::filesystem::path &path, const std::vector<double> &samples, int rate);

} // namespace shoals::sounds
