// The game's sound steps: voices per wave, the music switch, the order of tracks, a track that cannot be opened.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "core/GameError.h"
#include "game/Rules.h"
#include "game/Sound.h"
#include "TestGame.h"

#include "ScratchFolder.h"

namespace shoals::testing {
namespace {

namespace fs = std::filesystem;

// Runs the sound steps against scratch files and looks at what the devices recorded and what state
// the game was left in. Every test begins with two silent waves on disk and no music, so a test
// that wants tracks writes them before SoundStartup, which settles the music switch. Voice tests
// move sound time by hand with AdvanceSoundClock, while music tests call MusicStep or run whole
// frames.
class SoundStepsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Sound.DataFolder = Folder;
        fs::create_directories("Sound");
        fs::create_directories("music");
        WriteWave("Sound/engine.wav", 0.5);
        WriteWave("Sound/shot.wav", 0.25);
    }
    static void WriteWave(const std::string& path, double seconds) {
        // The cast drops a partial sample before doubling, so the byte count stays even: 0.25 s
        // gives 5512 samples and 11024 bytes.
        uint32_t rate = 22050, bytes = static_cast<uint32_t>(seconds * rate) * 2;
        std::ofstream file(path, std::ios::binary);
        auto u32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
        file.write("RIFF", 4);
        // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and
        // 8 for the data header make 36.
        u32(36 + bytes);
        file.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        file.write("data", 4);
        u32(bytes);
        std::string silence(bytes, '\0');
        file.write(silence.data(), bytes);
    }
    void PlayingFrames(int frames, std::initializer_list<int> keys = {}) {
        TheGame.GameState = PlayingState;
        for (int i = 0; i < frames; ++i) Frame(keys);
    }
    // Must stay declared before Folder, whose initialiser reads its path.
    ScratchFolder Scratch{"shoals-sound-steps"};
    const std::string Folder = Scratch.Path().string(); // the game's data folder
};

TEST_F(SoundStepsTest, HoldingUpPlaysTheEngineEachFrameWithAboutFifteenVoicesReused) {
    SoundStartup(TheGame, Folder);
    TheGame.GameState = PlayingState;
    TheGame.Life = 100;
    TheGame.TimeLeft = 50;
    for (int frame = 0; frame < 30; ++frame) {
        AdvanceSoundClock(TheGame);
        PlayWave(TheGame, EngineWave);
    }
    EXPECT_EQ(std::count(Sound.Plays.begin(), Sound.Plays.end(), EngineWave), 30);
    // A voice lasts 500 ms and a frame 33 ms, so the first one is free again after about 15.2
    // frames. The 30 plays therefore need about 16 voices, and the range allows one either way.
    EXPECT_GE(VoiceCount(TheGame, EngineWave), 15);
    EXPECT_LE(VoiceCount(TheGame, EngineWave), 17);
}

TEST_F(SoundStepsTest, TwoPlaysInOneFrameOverlap) {
    SoundStartup(TheGame, Folder);
    PlayWave(TheGame, ShotWave);
    PlayWave(TheGame, ShotWave);
    EXPECT_EQ(VoiceCount(TheGame, ShotWave), 2);
    for (int i = 0; i < 10; ++i) AdvanceSoundClock(TheGame); // 330 ms: both finished
    PlayWave(TheGame, ShotWave);
    // The 250 ms shots have ended, so the third play reuses a voice; three here would mean
    // finished voices pile up.
    EXPECT_EQ(VoiceCount(TheGame, ShotWave), 2);
}

TEST_F(SoundStepsTest, WithoutTheFirstTrackThereIsNoMusicAndNoTrackIsOpened) {
    WriteWave("music/track2.wav", 0.1);
    WriteWave("music/track3.wav", 0.1);
    WriteWave("music/track4.wav", 0.1);
    TheGame.Rng.Seed(1);
    SoundStartup(TheGame, Folder);
    EXPECT_FALSE(TheGame.Sound.MusicEnabled);
    EXPECT_EQ(TheGame.Rng.State, 134775814u); // TrackIndex was drawn all the same
    MusicStep(TheGame);
    EXPECT_TRUE(Music.Opened.empty());
}

TEST_F(SoundStepsTest, TracksFollowInOrderAndFourWrapsToOneOnlyInPlayingFrames) {
    for (int k = 1; k <= 4; ++k) WriteWave("music/track" + std::to_string(k) + ".wav", 0.1);
    SoundStartup(TheGame, Folder);
    // Set after start-up, which draws its own index. The index counts from 0 and the file names
    // from 1, so 3 is track4.
    TheGame.TrackIndex = 3;
    Event(EventKind::MusicEnd);
    Frame(); // a title frame does not move on
    EXPECT_EQ(TheGame.TrackIndex, 3);
    MusicStep(TheGame);
    EXPECT_EQ(TheGame.TrackIndex, 0);
    EXPECT_EQ(Music.Opened.back(), "music/track1.wav");
    MusicStep(TheGame); // still playing: nothing
    // One open came from start-up and one from the wrap to track1.
    EXPECT_EQ(Music.Opened.size(), 2u);
}

class FailingMusic : public MusicDevice {
  public:
    int Opens = 0;
    void Open(const std::string& name) override {
        ++Opens;
        if (name != "music/track1.wav") throw GameError("Cannot open file " + name);
    }
    void Play() override {}
};

TEST_F(SoundStepsTest, ATrackThatCannotBeOpenedIsReportedOnceAndTheMusicStops) {
    // Start-up needs this file to turn the music on; otherwise the switch would be off before the
    // failure under test.
    WriteWave("music/track1.wav", 0.1);
    FailingMusic music;
    TheGame.Platform.Music = &music;
    SoundStartup(TheGame, Folder);
    TheGame.TrackIndex = 0;
    TrackEnded(TheGame);
    StartNewGame(TheGame);
    // Several frames show that the failed open is not tried and reported again.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Shown.size(), 1u);
    EXPECT_FALSE(TheGame.Sound.MusicEnabled);
}

TEST_F(SoundStepsTest, AMissingWaveStopsTheSoundStartUp) {
    fs::remove("Sound/shot.wav");
    try {
        SoundStartup(TheGame, Folder);
        // Leaves the test at once if nothing was thrown.
        FAIL();
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file Sound\\shot.wav");
    }
    // The output is not ready because the waves are read before it is opened.
    EXPECT_FALSE(TheGame.Sound.OutputReady);
}

} // namespace
} // namespace shoals::testing
