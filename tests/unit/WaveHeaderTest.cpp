// The one reader of a wave file's RIFF chunks, telling how long the sound its data chunk holds plays (for runs
// without a sound device and for the music player alike), on byte layouts made here.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "core/GameError.h"
#include "core/WaveLength.h"

namespace shoals {
namespace {

class RiffBytes {
  public:
    RiffBytes() { Bytes = std::string("RIFF\0\0\0\0WAVE", 12); }
    RiffBytes& Chunk(const char* id, uint32_t size, const std::string& body) {
        Bytes.append(id, 4);
        Put(size, 4);
        Bytes += body;
        return *this;
    }
    // A PCM format: 16-bit samples.
    RiffBytes& Format(uint32_t rate, uint16_t channels) {
        std::string body;
        std::swap(body, Bytes);
        Put(1, 2);
        Put(channels, 2);
        Put(rate, 4);
        Put(rate * channels * 2, 4);
        Put(channels * 2u, 2);
        Put(16, 2);
        std::swap(body, Bytes);
        return Chunk("fmt ", 16, body);
    }
    std::string Bytes;

  private:
    void Put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            Bytes += static_cast<char>(value >> (8 * i));
    }
};

struct HeaderCase {
    const char* Name;
    std::string Bytes;
    std::optional<double> Seconds; // unset: no plain wave
};

class WaveHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(WaveHeaderTest, TheReaderAgreesWithTheLayout) {
    const HeaderCase& c = GetParam();
    std::istringstream asWave(c.Bytes), asFile(c.Bytes);
    const std::optional<double> seconds = WaveSeconds(asWave);
    ASSERT_EQ(seconds.has_value(), c.Seconds.has_value());
    if (c.Seconds) {
        EXPECT_NEAR(*seconds, *c.Seconds, 1e-9);
        EXPECT_EQ(ReadWaveLength(asFile, "tone.wav"), *seconds);
    } else {
        EXPECT_THROW(ReadWaveLength(asFile, "tone.wav"), GameError);
    }
}

const std::string TenthOfMono22k(4410, '\0');

INSTANTIATE_TEST_SUITE_P(
    Layouts, WaveHeaderTest,
    ::testing::Values(
        HeaderCase{"Plain", RiffBytes().Format(22050, 1).Chunk("data", 4410, TenthOfMono22k).Bytes, 0.1},
        HeaderCase{"OddChunkIsPadded",
                   RiffBytes()
                       .Format(22050, 1)
                       .Chunk("LIST", 3, std::string("abc\0", 4))
                       .Chunk("data", 4410, TenthOfMono22k)
                       .Bytes,
                   0.1},
        // The header claims two seconds; the file holds a tenth, and that is what plays.
        HeaderCase{"CutData", RiffBytes().Format(22050, 1).Chunk("data", 88200, TenthOfMono22k).Bytes, 0.1},
        HeaderCase{"DataBeforeFormat", RiffBytes().Chunk("data", 4410, TenthOfMono22k).Format(22050, 1).Bytes,
                   std::nullopt},
        HeaderCase{"NotRiff", std::string("RIFX\0\0\0\0WAVEfmt ", 16), std::nullopt},
        HeaderCase{"Empty", "", std::nullopt},
        // A chunk of 4 GiB - 1 bytes pads to 4 GiB and runs past the end: what follows its header is its
        // body, not a data chunk (counted in 32 bits the padded size was 0, and the body was read as one).
        HeaderCase{"LargestChunkSkipsItsWholeBody",
                   RiffBytes()
                       .Format(22050, 1)
                       .Chunk("junk", std::numeric_limits<uint32_t>::max(), "")
                       .Chunk("data", 4410, TenthOfMono22k)
                       .Bytes,
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace shoals
