// libFuzzer target: any bytes handed to the reader of a wave file's RIFF chunks (how long the sound its data chunk
// holds plays, for runs without a sound device and for the music player alike) give a finite, non-negative length or
// a refusal, the same one however it is asked; never a fault or an endless walk.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <optional>
#include <string>

#include "core/GameError.h"
#include "core/WaveLength.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_wave: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream asWave(bytes), asFile(bytes);
    const std::optional<double> seconds = shoals::WaveSeconds(asWave);
    Check(!seconds || (std::isfinite(*seconds) && *seconds >= 0), "the length is not a length");
    try {
        const double length = shoals::ReadWaveLength(asFile, "fuzz.wav");
        Check(seconds && length == *seconds, "the file's length is not the wave's");
    } catch (const shoals::GameError& error) {
        Check(!seconds, "a wave refused as a file");
        Check(std::string(error.what()) == "Invalid wave file fuzz.wav", "refused with another text");
    }
    return 0;
}
