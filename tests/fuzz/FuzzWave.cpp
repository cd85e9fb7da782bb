// libFuzzer target: any bytes handed to the two readers of a wave file's RIFF chunks (how long the sound its
// data chunk holds plays: for runs without a sound device, and for the music player) give a finite,
// non-negative length or a refusal; never a fault or an endless walk.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/GameError.h"
#include "core/WaveLength.h"
#include "platform/SdlSound.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_wave: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream forHeader(bytes);
    try {
        const double claimed = shoals::ReadWaveLength(forHeader, "fuzz.wav");
        Check(std::isfinite(claimed) && claimed >= 0, "the header length is not a length");
    } catch (const shoals::GameError& error) {
        Check(std::string(error.what()) == "Invalid wave file fuzz.wav", "refused with another text");
    }
    std::istringstream forData(bytes);
    const double held = shoals::WaveDataSeconds(forData);
    Check(held == -1 || (std::isfinite(held) && held >= 0), "the data length is not a length");
    return 0;
}
