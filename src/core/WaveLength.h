// The length of a RIFF wave file, from its header and what its data chunk holds: the one reader of a wave's chunks,
// for runs without a sound device and for the music player alike.
#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace shoals {

// A RIFF file counts its bytes after the first eight in 32 bits: no wave file can be larger than this.
inline constexpr uint64_t LargestWaveFileBytes = 8 + uint64_t(UINT32_MAX);

// The file's name as the game writes it, found in dataFolder; throws GameError "Cannot open file %s" when it
// cannot be opened or is no regular file, and GameError when it is not a PCM wave.
double ReadWaveLength(const std::string& dataFolder, const std::string& fileName);

// The same from the file's bytes, read from their start; fileName only names the file in the error.
double ReadWaveLength(std::istream& file, const std::string& fileName);

// The seconds of sound the bytes hold, read from their start: the data chunk as far as the bytes go (the header may
// claim more than a cut file has), in whole sample frames; none for bytes that are no plain PCM wave.
std::optional<double> WaveSeconds(std::istream& file);

} // namespace shoals
