// A run on a machine with a sound fault, recorded, replays to the same state on the does-nothing devices.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DataMirror.h"
#include "TestGame.h"
#include "app/Session.h"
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
    TheGame.Platform.Sound = &output;
    TheGame.Platform.Music = &player;

    ReplayWriter writer;
    ASSERT_TRUE(writer.Open(ReplayPath, 41));
    TheGame.HighscoreFile = Mirror.TableFile();
    StartUp(TheGame, 41, {Mirror.DataFolder()}, nullptr, &writer);
    Session live(TheGame, &writer, nullptr, [this] { return Screen.Closed; });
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
    PrepareGame(*replayed, Services{&screen, &sound, &music, nullptr});
    replayed->HighscoreFile = Mirror.TableFile();
    ReplayReader reader;
    ASSERT_FALSE(reader.Open(ReplayPath).has_value());
    StartUp(*replayed, reader.Seed(), {Mirror.DataFolder()}, &reader, nullptr);
    Session again(*replayed, nullptr, &reader, [&screen] { return screen.Closed; });
    again.RunWholeReplay();

    FormDestroy(*replayed);
    EXPECT_EQ(DumpState(*replayed), DumpState(TheGame));
    EXPECT_FALSE(TheGame.ErrorsShown.empty());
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

} // namespace
} // namespace shoals::testing
