// The SDL2_mixer sound device and music player, on SDL's "dummy" and "disk" audio drivers with waves made here.
#include "platform/SdlSound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/GameError.h"

#include "ScratchFolder.h"

namespace shoals {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The lowest byte goes first, as RIFF files want it: 22050 in 2 bytes becomes 0x22, 0x56. A
// negative sample widened to 32 bits still keeps its two's complement pattern in the low 2 bytes,
// so -1 is written as 0xFF, 0xFF.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

struct ToneSpec {
    double Seconds;
    int Rate;
    int Channels;
    // The data size the header claims; unset = the size written.
    std::optional<uint32_t> ClaimedDataBytes;
};

ToneSpec Tone(double seconds, int rate = 22050, int channels = 1) { return {seconds, rate, channels, std::nullopt}; }

// A cut file: the header claims claimedSeconds, the data holds seconds (mono, 22050 Hz).
ToneSpec CutTone(double seconds, double claimedSeconds) {
    // Two bytes a mono sample: a claim of 3.0 s is 66150 frames, 132300 bytes, while 0.2 s of data
    // is 4410 frames, 8820 bytes.
    return {seconds, 22050, 1, static_cast<uint32_t>(std::lround(claimedSeconds * 22050) * 2)};
}

// A plain 16-bit PCM wave of a 440 Hz tone at half volume.
std::vector<uint8_t> ToneWave(const ToneSpec& spec) {
    // Rounded, not truncated: a product such as 0.1 * 44100 may fall a hair short of 4410 in
    // floating point and would then lose a frame.
    const int frames = static_cast<int>(std::lround(spec.Seconds * spec.Rate));
    const uint32_t dataBytes = static_cast<uint32_t>(frames * spec.Channels * 2);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's head make 36, then the data. The claimed size is used here and in the data head
    // alike, so a cut file's header agrees with itself.
    PutLittleEndian(out, 36 + spec.ClaimedDataBytes.value_or(dataBytes), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittleEndian(out, 16, 4);
    // Format tag 1 is uncompressed PCM. The fields after it must stay in this order: channels,
    // rate, bytes a second, bytes a frame, bits a sample. For 44100 Hz stereo the last three are
    // 176400, 4 and 16.
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, static_cast<uint32_t>(spec.Channels), 2);
    PutLittleEndian(out, static_cast<uint32_t>(spec.Rate), 4);
    PutLittleEndian(out, static_cast<uint32_t>(spec.Rate * spec.Channels * 2), 4);
    PutLittleEndian(out, static_cast<uint32_t>(spec.Channels * 2), 2);
    PutLittleEndian(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(out, spec.ClaimedDataBytes.value_or(dataBytes), 4);
    for (int i = 0; i < frames; ++i) {
        const double sample = 16000.0 * std::sin(2.0 * 3.141592653589793 * 440.0 * i / spec.Rate);
        // Each channel gets the same sample, so mono and stereo tones have the same peak of 16000.
        for (int c = 0; c < spec.Channels; ++c)
            PutLittleEndian(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(sample))), 2);
    }
    return out;
}

// The paths given here name a folder, which is made when absent. The stream is a temporary, so the
// file is flushed and closed by the end of the statement and can be loaded at once.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Runs each test in a folder of its own (the game's names are relative to the current folder) with the audio
// driver it asks for, and puts both back afterwards.
class SdlSoundTest : public ::testing::Test {
  protected:
    // The environment is saved before UseDriver changes it. The scratch folder, a member, is
    // already the current folder by now, so the relative "Sound/" paths land inside it.
    void SetUp() override {
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) {
            const char* value = std::getenv(name);
            SavedEnvironment.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        UseDriver("dummy");
        WriteFile("Sound/engine.wav", ToneWave(Tone(0.5)));
        WriteFile("Sound/shot.wav", ToneWave(Tone(0.1, 44100, 2)));
    }
    void TearDown() override {
        // An unset variable is kept as nullopt and unset again, so it does not come back as an
        // empty string.
        for (const auto& [name, value] : SavedEnvironment) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    // SDL reads the variable when its audio starts, so a test must choose its driver before it
    // calls Initialise.
    static void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    // Both game waves loaded and the output opened.
    static void LoadAndOpen(SdlSound& sound) {
        // The waves are loaded before the output is open, and under backslash names though they
        // lie on disk under "Sound/": the device has to cope with both.
        sound.LoadWave(0, "Sound\\engine.wav");
        sound.LoadWave(1, "Sound\\shot.wav");
        sound.Initialise();
    }
    // Polls every 10 ms. Taking the report also clears it, so a true result uses it up. A false
    // result costs the whole limit, which is why tests that expect no end pass a short one.
    static bool WaitForTrackEnd(SdlSound& sound, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (sound.TakeTrackEnded()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Inside namespace shoals a plain testing:: finds shoals::testing, hence the leading :: on
    // GoogleTest's names. Scratch must stay declared before Folder, which refers into it: members
    // are initialised in the order of declaration.
    testing::ScratchFolder Scratch{"shoals-sound"};
    const fs::path& Folder = Scratch.Path();
    std::vector<std::pair<std::string, std::optional<std::string>>> SavedEnvironment;
};

struct LengthCase {
    const char* Name;
    ToneSpec Spec;
    double Seconds;
};

class WaveLengthTest : public SdlSoundTest, public ::testing::WithParamInterface<LengthCase> {};

// The length has to come from the file's own format, as no output exists to convert to: the stereo
// case is 17640 bytes at 176400 a second, 0.1 s.
TEST_P(WaveLengthTest, LoadGivesTheLengthWithoutAnOpenOutput) {
    WriteFile("Sound/tone.wav", ToneWave(GetParam().Spec));
    SdlSound sound;
    EXPECT_NEAR(sound.LoadWave(0, "Sound\\tone.wav"), GetParam().Seconds, 1e-4);
    EXPECT_FALSE(sound.Ready());
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveLengthTest,
                         ::testing::Values(LengthCase{"HalfSecondMono", Tone(0.5), 0.5},
                                           LengthCase{"TenthStereo44k", Tone(0.1, 44100, 2), 0.1},
                                           LengthCase{"TwoSeconds8k", Tone(2.0, 8000), 2.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// SetUp wrote "Sound/engine.wav". On a file system that minds case, the name is found only if the
// device compares folder and file without it.
TEST_F(SdlSoundTest, NamesAreFoundWhateverTheirCase) {
    SdlSound sound;
    EXPECT_NEAR(sound.LoadWave(0, "SOUND\\Engine.WAV"), 0.5, 1e-4);
}

// The message keeps the backslash and the case of the name passed in, not a path converted for the
// disk.
TEST_F(SdlSoundTest, MissingWaveNamesTheFileAsTheGameWroteIt) {
    SdlSound sound;
    try {
        sound.LoadWave(0, "Sound\\x.wav");
        FAIL() << "no error";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file Sound\\x.wav");
    }
}

// The file exists but has no RIFF head, so the error must carry some text and must not be the one
// for a missing file.
TEST_F(SdlSoundTest, FileThatIsNoWaveGivesSdlsText) {
    WriteFile("Sound/text.wav", std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
    SdlSound sound;
    try {
        sound.LoadWave(0, "Sound\\text.wav");
        FAIL() << "no error";
    } catch (const GameError& error) {
        EXPECT_STRNE(error.what(), "");
        EXPECT_EQ(std::string(error.what()).find("Cannot open file"), std::string::npos);
    }
}

// A failed output must leave the object usable: playing is then a silent no-op that takes no
// channel. The file given to Open is a sound wave that exists, so its error comes from the lack of
// an output.
TEST_F(SdlSoundTest, NoSoundDeviceMakesInitialiseFailAndPlaysStaySilent) {
    UseDriver("nonexistent");
    SdlSound sound;
    sound.LoadWave(0, "Sound\\engine.wav");
    EXPECT_THROW(sound.Initialise(), GameError);
    EXPECT_FALSE(sound.Ready());
    sound.PlayWave(0);
    EXPECT_EQ(sound.ChannelCount(0), 0);
    EXPECT_THROW(sound.Open("Sound\\engine.wav"), GameError);
}

TEST_F(SdlSoundTest, PlayBeforeInitialisePlaysNothing) {
    SdlSound sound;
    sound.LoadWave(0, "Sound\\engine.wav");
    sound.PlayWave(0);
    // No wave was loaded at 7; the call must pass without an error too.
    sound.PlayWave(7);
    EXPECT_EQ(sound.ChannelCount(0), 0);
}

TEST_F(SdlSoundTest, HeldKeyKeepsAboutLengthOver33msVoicesAndReusesFinishedOnes) {
    SdlSound sound;
    LoadAndOpen(sound);
    // Each wake-up is set from the previous target, not from the present time, so delays do not
    // add up and the 30 plays stay 33 ms apart on average.
    auto next = std::chrono::steady_clock::now();
    for (int play = 0; play < 30; ++play) {
        sound.PlayWave(0);
        next += 33ms;
        std::this_thread::sleep_until(next);
    }
    // 0.5 s / 33 ms = 15.2 voices at once; the mixer notices an end only at its next 23 ms block, and on a busy
    // machine the dummy driver's thread runs a little late. Without reuse there would be 30.
    EXPECT_GE(sound.ChannelCount(0), 15);
    // A count near 30 would mean that finished voices are not taken again; fewer than 15 would
    // mean that voices still sounding were cut.
    EXPECT_LE(sound.ChannelCount(0), 20);
    EXPECT_EQ(sound.ChannelCount(1), 0);
}

// The three plays follow at once, well inside the shot's 0.1 s, so the second shot cannot reuse
// the first one's channel. The counts are kept per wave.
TEST_F(SdlSoundTest, PlaysAtOnceOverlapOnChannelsOfTheirOwnWave) {
    SdlSound sound;
    LoadAndOpen(sound);
    sound.PlayWave(1);
    sound.PlayWave(1);
    sound.PlayWave(0);
    EXPECT_EQ(sound.ChannelCount(1), 2);
    EXPECT_EQ(sound.ChannelCount(0), 1);
}

TEST_F(SdlSoundTest, FinishedVoiceIsTakenAgain) {
    SdlSound sound;
    LoadAndOpen(sound);
    sound.PlayWave(1);
    // Three times the shot's 0.1 s, which leaves the mixer time to notice the end before the next
    // play looks for a free channel.
    std::this_thread::sleep_for(300ms);
    sound.PlayWave(1);
    EXPECT_EQ(sound.ChannelCount(1), 1);
}

// SDL_mixer starts with 8 channels. The 40 plays come far faster than the engine's 0.5 s, so none
// can be reused and the mixer has to be given more; the shots must still find channels after that.
TEST_F(SdlSoundTest, ManyVoicesGrowTheMixerBeyondItsFirstChannels) {
    SdlSound sound;
    LoadAndOpen(sound);
    for (int play = 0; play < 40; ++play) sound.PlayWave(0);
    for (int play = 0; play < 3; ++play) sound.PlayWave(1);
    EXPECT_EQ(sound.ChannelCount(0), 40);
    EXPECT_EQ(sound.ChannelCount(1), 3);
}

TEST_F(SdlSoundTest, InitialisingAgainReopensWithEveryWaveReady) {
    SdlSound sound;
    sound.LoadWave(0, "Sound\\engine.wav");
    sound.Initialise();
    sound.PlayWave(0);
    sound.LoadWave(1, "Sound\\shot.wav");
    // The second call opens the output anew. The engine's 0.5 s tone would still be sounding, so a
    // channel carried over from before would make its count 2 instead of 1.
    sound.Initialise();
    sound.PlayWave(0);
    sound.PlayWave(1);
    EXPECT_TRUE(sound.Ready());
    EXPECT_EQ(sound.ChannelCount(0), 1);
    EXPECT_EQ(sound.ChannelCount(1), 1);
}

TEST_F(SdlSoundTest, DiskDriverWritesTheTone) {
    const fs::path output = Folder / "out.raw";
    // The driver, file and delay must be set before the output opens, since SDL reads them then.
    UseDriver("disk");
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    // The loudest sample the file holds so far.
    auto loudestInFile = [&output] {
        std::ifstream in(output, std::ios::binary);
        std::vector<int16_t> samples(1 << 16);
        int loudest = 0;
        // The last read comes up short and fails, yet its samples count, hence the test of gcount.
        // The read after it gets nothing and ends the loop.
        while (in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2)) ||
               in.gcount() > 0) {
            for (size_t i = 0; i < static_cast<size_t>(in.gcount() / 2); ++i)
                loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
        }
        return loudest;
    };
    int loudest = 0;
    {
        SdlSound sound;
        LoadAndOpen(sound);
        sound.PlayWave(1);
        // Without a delay the audio thread writes silence as fast as it can, before and after the shot is mixed in,
        // and on a busy machine the shot may come late: wait until it is in the file, or give up.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // 8000 is half the tone's peak of 16000: far above silence, with room for what resampling
        // or mixing may take off.
        while ((loudest = loudestInFile()) <= 8000 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
    }
    EXPECT_GT(loudest, 8000);
}

TEST_F(SdlSoundTest, ShortTrackEndsOnceAndIsReported) {
    WriteFile("music/track1.wav", ToneWave(Tone(0.2)));
    SdlSound sound;
    LoadAndOpen(sound);
    sound.Open("music/track1.wav");
    EXPECT_NEAR(sound.TrackLength(), 0.2, 0.01);
    sound.Play();
    EXPECT_TRUE(WaitForTrackEnd(sound, 2000ms));
    // The first report was taken by the wait, and one end must not be reported twice.
    EXPECT_FALSE(sound.TakeTrackEnded());
}

TEST_F(SdlSoundTest, OpeningTheNextTrackIsNoEndOfTheOneCut) {
    WriteFile("music/track1.wav", ToneWave(Tone(2.0)));
    WriteFile("music/track2.wav", ToneWave(Tone(2.0)));
    SdlSound sound;
    LoadAndOpen(sound);
    sound.Open("music/track1.wav");
    sound.Play();
    std::this_thread::sleep_for(50ms);
    sound.Open("music/track2.wav");
    sound.Play();
    // Both tracks last 2 s, so neither can end by itself within these 250 ms; a report here could
    // only come from cutting the first.
    EXPECT_FALSE(WaitForTrackEnd(sound, 200ms));
}

TEST_F(SdlSoundTest, CutTrackReportsWhatItHoldsAndStillEnds) {
    // The header claims 3 s, the file holds 0.2 s.
    WriteFile("music/track1.wav", ToneWave(CutTone(0.2, 3.0)));
    SdlSound sound;
    LoadAndOpen(sound);
    sound.Open("music/track1.wav");
    // The length follows the 8820 bytes present, not the 132300 claimed.
    EXPECT_NEAR(sound.TrackLength(), 0.2, 0.01);
    sound.Play();
    EXPECT_TRUE(WaitForTrackEnd(sound, 2000ms));
}

// A failed Open must drop the earlier track as well: length 0, and Play starts nothing. The wait
// of 300 ms outlasts track1's 0.2 s, so its end would show if it were still played.
TEST_F(SdlSoundTest, TrackThatCannotBeOpenedLeavesNoTrack) {
    WriteFile("music/track1.wav", ToneWave(Tone(0.2)));
    WriteFile("music/track2.wav", std::vector<uint8_t>(100, 'x'));
    SdlSound sound;
    LoadAndOpen(sound);
    sound.Open("music/track1.wav");
    EXPECT_THROW(sound.Open("music/track2.wav"), GameError);
    EXPECT_THROW(sound.Open("music/track9.wav"), GameError);
    EXPECT_EQ(sound.TrackLength(), 0);
    sound.Play();
    EXPECT_FALSE(WaitForTrackEnd(sound, 300ms));
}

// The file is a good wave, so the error can only come from Initialise not having been called.
TEST_F(SdlSoundTest, MusicNeedsTheOpenOutput) {
    WriteFile("music/track1.wav", ToneWave(Tone(0.2)));
    SdlSound sound;
    EXPECT_THROW(sound.Open("music/track1.wav"), GameError);
}

struct VolumeCase {
    int Percent;
    int Mixer;
};

class VolumeScale : public SdlSoundTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeScale, PercentBecomesTheMixersVolume) {
    SdlSound sound;
    LoadAndOpen(sound);
    sound.SetVolumes(GetParam().Percent, GetParam().Percent);
    EXPECT_EQ(sound.MusicMixerVolume(), GetParam().Mixer);
    EXPECT_EQ(sound.EffectsMixerVolume(0), GetParam().Mixer);
    EXPECT_EQ(sound.EffectsMixerVolume(1), GetParam().Mixer);
}

// The percentage is scaled to MIX_MAX_VOLUME, 128, and rounded: 1 gives 1.28, so 1; 99 gives
// 126.72, so 127. Values outside 0 to 100 are held to the ends.
INSTANTIATE_TEST_SUITE_P(Percents, VolumeScale,
                         ::testing::Values(VolumeCase{0, 0}, VolumeCase{1, 1}, VolumeCase{50, 64},
                                           VolumeCase{99, 127}, VolumeCase{100, MIX_MAX_VOLUME},
                                           VolumeCase{-5, 0}, VolumeCase{150, MIX_MAX_VOLUME}));

TEST_F(SdlSoundTest, VolumesOutliveEveryNewOutputAndNewChunk) {
    WriteFile("music/track1.wav", ToneWave(Tone(2.0)));
    SdlSound sound;
    // -1 stands for no volume to report: here no output is open, and at the end of the test no
    // wave is loaded at 7.
    EXPECT_EQ(sound.MusicMixerVolume(), -1);
    sound.SetVolumes(50, 25); // before there is any output
    LoadAndOpen(sound);
    EXPECT_EQ(sound.MusicMixerVolume(), 64);
    EXPECT_EQ(sound.EffectsMixerVolume(0), 32);
    sound.Open("music/track1.wav");
    sound.Play();
    EXPECT_EQ(sound.MusicMixerVolume(), 64);
    sound.SetVolumes(0, 100);
    sound.Initialise(); // the output opened again
    EXPECT_EQ(sound.MusicMixerVolume(), 0);
    EXPECT_EQ(sound.EffectsMixerVolume(1), MIX_MAX_VOLUME);
    sound.SetVolumes(100, 10);
    // A newly loaded chunk starts at SDL_mixer's full volume, so the stored 10 percent (12.8,
    // rounded to 13) has to be applied to it again.
    sound.LoadWave(1, "Sound\\shot.wav"); // a wave loaded again into the open output
    EXPECT_EQ(sound.EffectsMixerVolume(1), 13);
    EXPECT_EQ(sound.EffectsMixerVolume(0), 13);
    EXPECT_EQ(sound.EffectsMixerVolume(7), -1);
}

struct LoudnessCase {
    const char* Name;
    int MusicPercent, EffectsPercent;
    bool Music;            // the music plays a tone, else the shot's wave plays
    int Quietest, Loudest; // the loudest sample of the output within these
};

class VolumeOnDisk : public SdlSoundTest, public ::testing::WithParamInterface<LoudnessCase> {};

// The disk driver at its own pace (one buffer's time a buffer): 0.6 s of output after the sound starts holds
// it whole. The tones peak at 16000.
TEST_P(VolumeOnDisk, OutputIsAsLoudAsTheVolume) {
    const LoudnessCase& c = GetParam();
    const fs::path output = Folder / "out.raw";
    UseDriver("disk");
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // Unset rather than left alone, as a value from the caller's environment would change the
    // driver's pace.
    unsetenv("SDL_DISKAUDIODELAY");
    WriteFile("music/track1.wav", ToneWave(Tone(0.3, 44100, 2)));
    const auto fileSize = [&output] {
        std::error_code error;
        const auto size = fs::file_size(output, error);
        // The file may not exist yet; file_size then returns its largest value, which the cast
        // would turn into -1.
        return error ? 0 : static_cast<long long>(size);
    };
    {
        SdlSound sound;
        LoadAndOpen(sound);
        sound.SetVolumes(c.MusicPercent, c.EffectsPercent);
        const long long start = fileSize();
        if (c.Music) {
            sound.Open("music/track1.wav");
            sound.Play();
        } else {
            sound.PlayWave(1);
        }
        // Four bytes a frame of 16-bit stereo at 44100 Hz: 0.6 s is 105840 bytes beyond what was
        // there before the sound started.
        const long long wanted = start + static_cast<long long>(0.6 * 44100) * 4;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (fileSize() < wanted && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        // Checked before the loudness, because the silent cases would pass on an output that holds
        // nothing.
        ASSERT_GE(fileSize(), wanted) << "the disk driver wrote too little";
    }
    std::ifstream in(output, std::ios::binary);
    int loudest = 0;
    int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), 2))
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    EXPECT_GE(loudest, c.Quietest);
    EXPECT_LE(loudest, c.Loudest);
}

// The bounds are the peak of 16000 times the mixer's share, give or take 200: 50 percent is
// 64/128, so 8000, and 25 percent is 32/128, so 4000. The other volume is set to a different value
// in each case, so swapping music and effects would fail.
INSTANTIATE_TEST_SUITE_P(Volumes, VolumeOnDisk,
                         ::testing::Values(LoudnessCase{"EffectsSilent", 100, 0, false, 0, 0},
                                           LoudnessCase{"EffectsHalf", 0, 50, false, 7800, 8200},
                                           LoudnessCase{"EffectsFull", 0, 100, false, 15800, 16200},
                                           LoudnessCase{"MusicSilent", 0, 100, true, 0, 0},
                                           LoudnessCase{"MusicQuarter", 25, 100, true, 3800, 4200},
                                           LoudnessCase{"MusicFull", 100, 0, true, 15800, 16200}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace shoals
