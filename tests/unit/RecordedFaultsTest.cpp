// A run on a machine with a sound fault, recorded, replays to the same state on the does-nothing devices.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DataMirror.h"
#include "TestGame.h"
#include "run/Session.h"
#include "core/GameError.h"
#include "game/StateDump.h"
#include "records/Highscore.h"

namespace shoals::testing {
namespace {

namespace fs = std::filesystem;

class FaultyOutput : public NullSoundDevice {
  public:
    std::string Error;
    void Initialise() override {
        if (!Error.empty()) throw GameError(Error);
    }
};

// Opens the first FirstGood tracks, then fails.
class FaultyPlayer : public NullMusicDevice {
  public:
    int FirstGood = 1000;
    void Open(const std::string& fileName) override {
        if (static_cast<int>(Opened.size()) >= FirstGood) throw GameError("Unrecognized audio format");
        NullMusicDevice::Open(fileName);
    }
};

struct MachineFault {
    const char* Title;
    const char* OutputError; // empty: the output works
    int GoodTracks;          // tracks that open before the player fails
    const char* RecordedLine;
};

class RecordedFaults : public GameTest, public ::testing::WithParamInterface<MachineFault> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        FillNullGl(gl); // whole frames: nothing to look at in the drawing
    }
    InputEvent FrameWith(std::initializer_list<int> keys) {
        InputEvent event;
        for (int key : keys)
            event.Keys.Down[key] = true;
        return event;
    }
    InputEvent Simple(EventKind kind) {
        InputEvent event;
        event.Kind = kind;
        return event;
    }

    DataMirror Mirror;
    std::string ReplayPath = (Mirror.Path() / "run.replay").string();
};

TEST_P(RecordedFaults, ReplayHeadlessGivesTheSameState) {
    FaultyOutput output;
    output.Error = GetParam().OutputError;
    output.DataFolder = Mirror.DataFolder();
    FaultyPlayer player;
    player.FirstGood = GetParam().GoodTracks;
    RecordedMusic recordedPlayer(player);
    TheGame.Platform.Sound = &output;
    TheGame.Platform.Music = &recordedPlayer;

    ReplayWriter writer;
    ASSERT_TRUE(writer.Open(ReplayPath, 41));
    TheGame.HighscoreFile = Mirror.TableFile();
    StartUp(TheGame, 41, {Mirror.DataFolder()}, nullptr, &writer);
    Session live(TheGame, recordedPlayer, &writer, nullptr);
    live.Deliver(FrameWith({VkSpace}));
    for (int i = 0; i < 20; ++i)
        live.Deliver(FrameWith({VkUp}));
    live.Deliver(Simple(EventKind::MusicEnd)); // the track ends: the next playing frame opens the next one
    for (int i = 0; i < 40; ++i)
        live.Deliver(FrameWith({VkUp, VkLeft}));
    live.Deliver(Simple(EventKind::Clock));
    live.Deliver(Simple(EventKind::Escape));
    writer = ReplayWriter{};

    std::ifstream recorded(ReplayPath);
    std::string text((std::istreambuf_iterator<char>(recorded)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(GetParam().RecordedLine), std::string::npos) << text;

    // The replay is watched where the table holds another player's score: it starts from the table it carries
    // (the live run's, empty) and leaves this one as it is.
    HighscoreTable other{};
    AddHighscore(other, "Чужой", 4000);
    const std::string otherBytes(reinterpret_cast<const char*>(other.data()), sizeof other);
    std::ofstream("highscore.dat", std::ios::binary | std::ios::trunc) << otherBytes;
    auto replayed = std::make_unique<Game>();
    NullDisplay screen;
    NullSoundDevice sound;
    sound.DataFolder = Mirror.DataFolder();
    NullMusicDevice music;
    RecordedMusic played(music);
    PrepareGame(*replayed, Services{&screen, &sound, &played, nullptr});
    replayed->HighscoreFile = Mirror.TableFile();
    ReplayReader reader;
    ASSERT_FALSE(reader.Open(ReplayPath).has_value());
    // Recorded again as it is watched: the same file, each fault once and in its place.
    const std::string againPath = (Mirror.Path() / "again.replay").string();
    ReplayWriter againWriter;
    ASSERT_TRUE(againWriter.Open(againPath, reader.Seed()));
    StartUp(*replayed, reader.Seed(), {Mirror.DataFolder()}, &reader, &againWriter);
    Session again(*replayed, played, &againWriter, &reader);
    again.RunWholeReplay();
    againWriter = ReplayWriter{};

    ShutDownGame(*replayed);
    EXPECT_EQ(DumpState(*replayed), DumpState(TheGame));
    EXPECT_FALSE(TheGame.ErrorsShown.empty());
    // The player of the machine without the fault was asked for the tracks the live one opened, no more.
    EXPECT_EQ(music.Opened, player.Opened);
    std::ifstream recordedAgain(againPath);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(recordedAgain), std::istreambuf_iterator<char>()), text);
    std::ifstream table("highscore.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>()), otherBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, RecordedFaults,
    ::testing::Values(MachineFault{"NoSoundOutput", "Audio target 'nowhere' not available", 1000,
                                   "\nstartup sound Audio target 'nowhere' not available\nhighscores 0000"},
                      MachineFault{"FirstTrackFails", "", 0,
                                   "\nstartup music Unrecognized audio format\nhighscores 0000"},
                      MachineFault{"NextTrackFailsInPlay", "", 1,
                                   "\nmusic-end\nmusic-error Unrecognized audio format\nframe left up\n"}),
    [](const ::testing::TestParamInfo<MachineFault>& info) { return info.param.Title; });

// ---- the music player in front of the platform's ----

TEST(RecordedMusic, APlayersFailureIsKeptOnceForTheRecording) {
    FaultyPlayer player;
    player.FirstGood = 1;
    RecordedMusic music(player);
    music.Open("music/track1.wav");
    music.Play();
    EXPECT_EQ(music.TakeFailure(), "");
    EXPECT_THROW(music.Open("music/track2.wav"), GameError);
    EXPECT_EQ(music.TakeFailure(), "Unrecognized audio format");
    EXPECT_EQ(music.TakeFailure(), "") << "taken";
}

TEST(RecordedMusic, APlayThatFailsIsKeptToo) {
    class SilentPlayer : public NullMusicDevice {
      public:
        void Play() override { throw GameError("No free channels"); }
    } player;
    RecordedMusic music(player);
    music.Open("music/track1.wav");
    EXPECT_THROW(music.Play(), GameError);
    EXPECT_EQ(music.TakeFailure(), "No free channels");
}

// A replay's music-error fails the next open with its text without reaching the player, once; it is the
// replay's, not this player's, so a recording of the replay writes it from the replay's line alone.
TEST(RecordedMusic, AReplayedFailureFailsTheNextOpenOnlyAndNeverReachesThePlayer) {
    NullMusicDevice player;
    RecordedMusic music(player);
    music.FailNextOpen("Unrecognized audio format");
    try {
        music.Open("music/track2.wav");
        FAIL() << "opened";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Unrecognized audio format");
    }
    EXPECT_TRUE(player.Opened.empty());
    EXPECT_EQ(music.TakeFailure(), "");
    music.Open("music/track3.wav");
    EXPECT_EQ(player.Opened, std::vector<std::string>{"music/track3.wav"});
    music.FailNextOpen("");
    music.Open("music/track4.wav");
    EXPECT_EQ(player.Opened.size(), 2u) << "an empty text makes no open fail";
}

// ---- start-up's steps in front of start-up ----

struct StepCase {
    const char* Title;
    StartupStep Step;
    std::vector<StartupFault> Replayed;
    const char* ActionError; // the step's own failure on this machine; empty: it works
    bool Runs;
    const char* Error; // what start-up is told; empty: the step succeeded
};

class RecordedStartupSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(RecordedStartupSteps, RunRecordOrFailAgain) {
    const StepCase& c = GetParam();
    RecordedStartup steps(c.Replayed);
    bool ran = false;
    std::string error;
    try {
        steps.Run(c.Step, [&] {
            ran = true;
            if (*c.ActionError) throw GameError(c.ActionError);
        });
    } catch (const GameError& failure) {
        error = failure.what();
    }
    EXPECT_EQ(ran, c.Runs);
    EXPECT_EQ(error, c.Error);
    const std::vector<StartupFault> expected =
        *c.Error ? std::vector<StartupFault>{{c.Step, c.Error}} : std::vector<StartupFault>{};
    EXPECT_EQ(steps.Failed(), expected);
}

const StartupFault NoPicture{StartupStep::Pictures, "Cannot open file TEXTURES\\logotip.bmp"};
const StartupFault ShortTable{StartupStep::Highscores, "I/O error 100"};

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordedStartupSteps,
    ::testing::Values(
        StepCase{"ALiveStepRuns", StartupStep::Waves, {}, "", true, ""},
        StepCase{"ALiveFailureIsKeptWithItsText", StartupStep::SoundOutput, {}, "Audio target 'none' not available",
                 true, "Audio target 'none' not available"},
        StepCase{"AReplayedFailureFailsWithoutRunning", StartupStep::Pictures, {NoPicture}, "", false,
                 "Cannot open file TEXTURES\\logotip.bmp"},
        StepCase{"AStepTheReplayDoesNotNameRunsAsUsual", StartupStep::Mesh, {NoPicture}, "", true, ""},
        StepCase{"AStepTheReplayDoesNotNameMayFailOnThisMachine", StartupStep::Music, {NoPicture},
                 "Unrecognized audio format", true, "Unrecognized audio format"},
        // A recording without its table starts from the table file it is given, as far as that goes.
        StepCase{"TheTablesReplayedFailureReadsTheFileQuietlyFirst", StartupStep::Highscores, {ShortTable},
                 "I/O error 5", true, "I/O error 100"}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.Title; });

TEST(RecordedStartup, KeepsEveryFailureInOrderTheReplayedOnesAmongThem) {
    RecordedStartup steps({ShortTable});
    const auto fails = [] { throw GameError("Audio target 'none' not available"); };
    EXPECT_THROW(steps.Run(StartupStep::SoundOutput, fails), GameError);
    steps.Run(StartupStep::Music, [] {});
    EXPECT_THROW(steps.Run(StartupStep::Highscores, [] {}), GameError);
    const std::vector<StartupFault> expected = {{StartupStep::SoundOutput, "Audio target 'none' not available"},
                                                ShortTable};
    EXPECT_EQ(steps.Failed(), expected);
}

} // namespace
} // namespace shoals::testing
