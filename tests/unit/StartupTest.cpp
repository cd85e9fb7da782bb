// Start-up when a step fails: the error shown, what the game is left with, the table loaded, shown and saved
// whatever failed, and a replay of the failure starting the same way on a machine without it.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "DataMirror.h"
#include "TestGame.h"
#include "run/RecordedFaults.h"
#include "core/GameError.h"
#include "game/Hud.h"
#include "game/StateDump.h"
#include "records/Highscore.h"

namespace shoals::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;

constexpr uint32_t Seed = 7;

// Sound output that may be missing, as on a machine without a sound device.
class Output : public NullSoundDevice {
  public:
    std::string Error;
    void Initialise() override {
        if (!Error.empty()) throw GameError(Error);
    }
};

// A music player whose tracks may fail to open.
class Player : public NullMusicDevice {
  public:
    std::string Error;
    void Open(const std::string& fileName) override {
        if (!Error.empty()) throw GameError(Error);
        NullMusicDevice::Open(fileName);
    }
};

std::string SampleTable() {
    HighscoreTable table{};
    const char* names[7] = {"Вася", "Петя", "Ёж", "Аня", "Bob", "Кот", "Ян"};
    for (int i = 0; i < 7; ++i)
        AddHighscore(table, names[i], 900 - 100 * i);
    return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

// Another player's table: every score above any the sample holds.
std::string WatcherTable() {
    HighscoreTable table{};
    const char* names[7] = {"Зритель", "Оля", "Max", "Гость", "Ира", "Лев", "Zed"};
    for (int i = 0; i < 7; ++i)
        AddHighscore(table, names[i], 5000 - 10 * i);
    return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

std::string TableBytes(const HighscoreTable& table) {
    return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

std::string FileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class StartupTest;

struct StartupCase {
    const char* Title;
    void (*Arrange)(StartupTest&);
    std::vector<StartupStep> Failed;
    std::vector<std::string> Errors;
    uint8_t HighQuality;
    float CameraLift;
    int32_t Level;
    bool TrackDrawn; // TrackIndex was drawn: the generator stands where a start-up without failures leaves it
    bool TableLoaded = true;
};

class StartupTest : public GameTest, public ::testing::WithParamInterface<StartupCase> {
  public:
    DataMirror Mirror;
    Output SoundOutput;
    Player MusicPlayer;

  protected:
    void SetUp() override {
        GameTest::SetUp();
        TheGame.Platform.Sound = &SoundOutput;
        TheGame.Platform.Music = &MusicPlayer;
        SoundOutput.DataFolder = NullSound.DataFolder = Mirror.DataFolder();
        TheGame.HighscoreFile = Mirror.TableFile();
        WriteFile("highscore.dat", SampleTable());
    }

    // A start-up on the does-nothing devices, replaying this record, with this table file (the mirror's); the
    // steps that failed are in Failed.
    std::unique_ptr<Game> StartOnNullDevices(const StartupRecord& recorded, const std::string& tableFile = {}) {
        auto game = std::make_unique<Game>();
        PrepareGame(*game, Services{&NullScreen, &NullSound, &NullMusic, nullptr});
        game->HighscoreFile = tableFile.empty() ? Mirror.TableFile() : tableFile;
        Failed = StartUpAsRecorded(*game, Seed, {Mirror.DataFolder()}, recorded);
        return game;
    }

    std::vector<StartupFault> Failed;

    NullDisplay NullScreen;
    NullSoundDevice NullSound;
    NullMusicDevice NullMusic;
};

TEST_P(StartupTest, ShowsTheErrorKeepsTheTableAndReplaysTheSame) {
    const StartupCase& c = GetParam();
    const uint32_t healthyRandomState = StartOnNullDevices({})->Rng.State;
    c.Arrange(*this);
    std::string tableOnDisk = fs::is_regular_file("highscore.dat") ? FileBytes("highscore.dat") : "";

    Recording.Clear();
    const std::vector<StartupFault> faults = StartUpAsRecorded(TheGame, Seed, {Mirror.DataFolder(), &Loaded}, {});
    EXPECT_TRUE(Recording.Calls.empty()) << "start-up draws nothing";

    std::vector<StartupStep> failed;
    for (const StartupFault& fault : faults)
        failed.push_back(fault.Step);
    EXPECT_THAT(failed, ElementsAreArray(c.Failed));
    // The drawing side keeps the pictures in texture objects only where start-up read them all.
    const bool picturesRead = std::find(failed.begin(), failed.end(), StartupStep::Pictures) == failed.end();
    PreparePictures();
    EXPECT_EQ(Recording.Named("glGenTextures").size(), picturesRead ? 10u : 0u);
    EXPECT_THAT(TheGame.ErrorsShown, ElementsAreArray(c.Errors));
    EXPECT_THAT(Shown, ElementsAreArray(c.Errors));
    EXPECT_EQ(TheGame.HighQuality, c.HighQuality);
    EXPECT_EQ(TheGame.CameraLift, c.CameraLift);
    EXPECT_EQ(TheGame.Level, c.Level);
    EXPECT_EQ(TheGame.Rng.State == healthyRandomState, c.TrackDrawn);
    if (!TheGame.Sound.OutputReady) {
        EXPECT_TRUE(MusicPlayer.Opened.empty()) << "music without sound output";
    }

    // A replay of the run, on a machine with every file and device in order, starts the same way.
    Mirror.Restore("TEXTURES/logotip.bmp");
    Mirror.Restore("TEXTURES/water.bmp");
    Mirror.Restore("Sound/shot.wav");
    std::unique_ptr<Game> replayed = StartOnNullDevices({faults, std::nullopt});
    EXPECT_EQ(DumpState(*replayed), DumpState(TheGame));
    EXPECT_EQ(Failed, faults);

    // A recording that carries its table starts from those very bytes wherever it is watched, the failure to
    // load shown all the same; the watcher's own table is neither read nor written, even with a new score.
    WriteFile("watcher.dat", WatcherTable());
    std::unique_ptr<Game> watched =
        StartOnNullDevices({faults, TheGame.Records.Highscores}, (Mirror.Path() / "watcher.dat").string());
    EXPECT_EQ(DumpState(*watched), DumpState(TheGame));
    EXPECT_EQ(TableBytes(watched->Records.Highscores), TableBytes(TheGame.Records.Highscores));
    EXPECT_EQ(Failed, faults);
    AddHighscore(watched->Records.Highscores, "Зритель", 9999);
    ShutDownGame(*watched);
    EXPECT_EQ(FileBytes("watcher.dat"), WatcherTable());

    // The table is loaded whatever failed (as far as the file goes) and the game-over screen shows it.
    EXPECT_EQ(TheGame.Records.Loaded, c.TableLoaded);
    if (c.TableLoaded) {
        std::string expected = tableOnDisk.substr(0, 112);
        expected.resize(112, '\0');
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(TheGame.Records.Highscores.data()), 112),
                  expected);
        ShowGameOverScreen(TheGame);
        EXPECT_EQ(TheGame.Ui.TableLines[0].Caption, EntryNameUtf8(TheGame.Records.Highscores[0]) + " - " +
                                                    std::to_string(TheGame.Records.Highscores[0].Score));
    }

    // The exit writes the table back with a new score in it; a table that could not be loaded is left alone.
    AddHighscore(TheGame.Records.Highscores, "Новый", 850);
    ShutDownGame(TheGame);
    if (c.TableLoaded) {
        EXPECT_EQ(FileBytes("highscore.dat"),
                  std::string(reinterpret_cast<const char*>(TheGame.Records.Highscores.data()), 112));
    } else {
        EXPECT_TRUE(fs::is_directory("highscore.dat"));
    }
}

const std::string SoundError = "Audio target 'nowhere' not available";
const std::string TrackError = "Unrecognized audio format";

INSTANTIATE_TEST_SUITE_P(
    Failures, StartupTest,
    ::testing::Values(
        StartupCase{"NothingFails", [](StartupTest&) {}, {}, {}, 1, 6.0f, 1, true},
        StartupCase{"FirstPictureMissing",
                    [](StartupTest& t) { t.Mirror.Replace("TEXTURES/logotip.bmp", std::nullopt); },
                    {StartupStep::Pictures},
                    {"Cannot open file TEXTURES\\logotip.bmp"},
                    0,
                    0.0f,
                    0,
                    false},
        StartupCase{"LastPictureNotABitmap",
                    [](StartupTest& t) { t.Mirror.Replace("TEXTURES/water.bmp", "BM but nothing else"); },
                    {StartupStep::Pictures},
                    {"Bitmap image is not valid"},
                    0,
                    0.0f,
                    0,
                    false},
        StartupCase{"ShotWaveMissing",
                    [](StartupTest& t) { t.Mirror.Replace("Sound/shot.wav", std::nullopt); },
                    {StartupStep::Waves},
                    {"Cannot open file Sound\\shot.wav"},
                    0,
                    10.0f,
                    0,
                    false},
        StartupCase{"NoSoundOutput",
                    [](StartupTest& t) { t.SoundOutput.Error = SoundError; },
                    {StartupStep::SoundOutput},
                    {SoundError},
                    1,
                    6.0f,
                    1,
                    true},
        StartupCase{"FirstTrackWillNotOpen",
                    [](StartupTest& t) { t.MusicPlayer.Error = TrackError; },
                    {StartupStep::Music},
                    {TrackError},
                    1,
                    6.0f,
                    1,
                    true},
        StartupCase{"ShortTable",
                    [](StartupTest&) { WriteFile("highscore.dat", SampleTable().substr(0, 50)); },
                    {StartupStep::Highscores},
                    {"I/O error 100"},
                    0,
                    6.0f,
                    1,
                    true},
        StartupCase{"EmptyTable",
                    [](StartupTest&) { WriteFile("highscore.dat", ""); },
                    {StartupStep::Highscores},
                    {"I/O error 100"},
                    0,
                    6.0f,
                    1,
                    true},
        StartupCase{"PictureMissingAndShortTable",
                    [](StartupTest& t) {
                        t.Mirror.Replace("TEXTURES/logotip.bmp", std::nullopt);
                        WriteFile("highscore.dat", SampleTable().substr(0, 50));
                    },
                    {StartupStep::Pictures, StartupStep::Highscores},
                    {"Cannot open file TEXTURES\\logotip.bmp", "I/O error 100"},
                    0,
                    0.0f,
                    0,
                    false},
        StartupCase{"NoSoundOutputAndTableIsAFolder",
                    [](StartupTest& t) {
                        t.SoundOutput.Error = SoundError;
                        fs::remove("highscore.dat");
                        fs::create_directory("highscore.dat");
                    },
                    {StartupStep::SoundOutput, StartupStep::Highscores},
                    {SoundError, "I/O error 5"},
                    0,
                    6.0f,
                    1,
                    true,
                    false}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return info.param.Title; });

// Without sound output the music switch stays off for the whole run: no track is ever opened, and the music
// step of every playing frame does nothing.
class StartupSound : public GameTest {};

// The boat's mesh is read at start-up, and what the read said is kept as new news, as the status line shows it.
TEST_F(StartupSound, TheMeshsStatusTellsWhatWasRead) {
    StartUpOnTheData(Seed);
    EXPECT_GT(Loaded.BoatMesh.size(), 1u);
    EXPECT_EQ(TheGame.StatusText, "Файл загружен:seeman.qze;Вертексов:" + std::to_string(Loaded.BoatMesh.size()));
    EXPECT_EQ(TheGame.StatusNew, 1);
    EXPECT_EQ(TheGame.BoatMeshElements, Loaded.BoatMesh.size()) << "the state dump shows the records read";
}

TEST_F(StartupSound, WithoutSoundOutputNoTrackIsOpenedInPlay) {
    DataMirror mirror;
    Output output;
    output.Error = SoundError;
    output.DataFolder = mirror.DataFolder();
    TheGame.Platform.Sound = &output;
    StartUpGame(TheGame, Seed, {mirror.DataFolder()});
    EXPECT_FALSE(TheGame.Sound.MusicEnabled);
    TheGame.GameState = PlayingState;
    TheGame.Life = 100;
    Event(EventKind::MusicEnd);
    for (int i = 0; i < 3; ++i)
        Frame({VkUp});
    EXPECT_TRUE(Music.Opened.empty());
    EXPECT_TRUE(Sound.Plays.empty()) << "a wave played without an output";
}

// A replay whose start-up failures this machine does not have makes them happen again, in the same order; a
// step the replay names runs not at all (the boat's mesh is not read after a picture failed).
TEST_F(StartupSound, RecordedFailuresHappenAgainWithTheirTexts) {
    DataMirror mirror;
    Sound.DataFolder = mirror.DataFolder();
    TheGame.HighscoreFile = mirror.TableFile();
    StartUpAsRecorded(TheGame, Seed, {mirror.DataFolder(), &Loaded},
                      StartupRecord{{{StartupStep::Pictures, "Cannot open file TEXTURES\\sky_h.bmp"},
                                     {StartupStep::Highscores, "I/O error 100"}},
                                    std::nullopt});
    EXPECT_THAT(Shown, ElementsAreArray({"Cannot open file TEXTURES\\sky_h.bmp", "I/O error 100"}));
    EXPECT_TRUE(Loaded.BoatMesh.empty());
    EXPECT_EQ(TheGame.BoatMeshElements, 0u);
    EXPECT_FALSE(Loaded.PicturesRead);
    EXPECT_EQ(TheGame.HighQuality, 0);
    EXPECT_TRUE(TheGame.Records.Loaded); // the table is the data folder's: there was none, so it was created
    EXPECT_TRUE(fs::exists("highscore.dat"));
}

// A recording without its table, watched without a table file (no data folder named): the game starts from an
// empty table, shows the recorded failure, and writes nothing at the exit, whatever the folder holds.
TEST_F(StartupSound, WithoutATableFileAReplayStartsEmptyAndWritesNothing) {
    DataMirror mirror;
    WriteFile("highscore.dat", SampleTable());
    Sound.DataFolder = mirror.DataFolder();
    TheGame.HighscoreFile.clear();
    StartUpAsRecorded(TheGame, Seed, {mirror.DataFolder()},
                      StartupRecord{{{StartupStep::Highscores, "I/O error 100"}}, std::nullopt});
    EXPECT_THAT(Shown, ElementsAreArray({"I/O error 100"}));
    EXPECT_EQ(TableBytes(TheGame.Records.Highscores), std::string(112, '\0'));
    EXPECT_EQ(TheGame.HighQuality, 0);
    AddHighscore(TheGame.Records.Highscores, "Новый", 850);
    ShutDownGame(TheGame);
    EXPECT_EQ(FileBytes("highscore.dat"), SampleTable());
    EXPECT_FALSE(fs::exists("highscore.dat.tmp"));
}

} // namespace
} // namespace shoals::testing
