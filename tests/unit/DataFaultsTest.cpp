// Every data file missing, cut short or corrupted in turn, on the real sound and music player: what the
// player is shown, whether the game goes on with its quality, and that the stored table comes through
// untouched and saved.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "DataMirror.h"
#include "TestGame.h"
#include "core/GameError.h"
#include "game/Rules.h"
#include "game/Sound.h"
#include "platform/SdlSound.h"
#include "records/Highscore.h"

namespace shoals::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;

// What may stand in a data file's place: nothing, a cut or scrambled copy, or something that is no regular file
// (a pipe nobody writes to, a link to an endless device, a folder).
enum class Damage { Missing, Cut, Corrupted, Pipe, EndlessDevice, Folder };

// The file's bytes as the damage leaves them; nullopt: no file.
std::optional<std::string> Damaged(const std::string& relative, Damage damage) {
    std::string bytes = DataMirror::DataBytes(relative);
    switch (damage) {
    case Damage::Missing:
        return std::nullopt;
    case Damage::Cut:
        return bytes.substr(0, bytes.size() / 2);
    case Damage::Corrupted:
        // The header and the start of the content scrambled, as by a bad copy.
        for (size_t i = 0; i < bytes.size() && i < 256; ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        return bytes;
    default: break;
    }
    return bytes;
}

// Puts the damage in the file's place in the mirror.
void Break(DataMirror& mirror, const std::string& relative, Damage damage) {
    const fs::path place = mirror.Path() / relative;
    switch (damage) {
    case Damage::Pipe:
        mirror.Replace(relative, std::nullopt);
        ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0);
        break;
    case Damage::EndlessDevice:
        mirror.Replace(relative, std::nullopt);
        fs::create_symlink("/dev/zero", place);
        break;
    case Damage::Folder:
        mirror.Replace(relative, std::nullopt);
        fs::create_directory(place);
        break;
    default: mirror.Replace(relative, Damaged(relative, damage));
    }
}

bool IsNoRegularFile(Damage damage) {
    return damage == Damage::Pipe || damage == Damage::EndlessDevice || damage == Damage::Folder;
}

struct DataFault {
    const char* Title;
    const char* File; // as it lies in the data folder
    Damage Kind;
    const char* Error; // shown at start-up; empty: none
    bool Fatal;        // the rest of start-up is skipped (HighQuality stays 0)
};

class DataFaults : public GameTest, public ::testing::WithParamInterface<DataFault> {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        GameTest::SetUp();
        TheGame.Platform.Sound = &Real;
        TheGame.Platform.Music = &Real;
        Real.ReadFrom(Mirror.DataFolder());
        std::ofstream("highscore.dat", std::ios::binary).write(Table().data(), 112);
    }
    // Start-up on the mirror, its table the mirror's.
    void StartUpOnTheMirror() {
        TheGame.HighscoreFile = Mirror.TableFile();
        StartUpGame(TheGame, 7, {Mirror.DataFolder()});
    }
    static std::string Table() {
        HighscoreTable table{};
        for (int i = 0; i < 7; ++i)
            AddHighscore(table, "Игрок" + std::to_string(i), 700 - 90 * i);
        return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
    }
    static std::string OnDisk() {
        std::ifstream in("highscore.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The exit after a game with a new best score: the old table with it on top, 112 bytes.
    void ExpectTheTableSaved() {
        ASSERT_TRUE(TheGame.Records.Loaded);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(TheGame.Records.Highscores.data()), 112),
                  Table());
        AddHighscore(TheGame.Records.Highscores, "Новый", 5000);
        ShutDownGame(TheGame);
        std::string saved = OnDisk();
        ASSERT_EQ(saved.size(), 112u);
        EXPECT_EQ(saved.substr(16), Table().substr(0, 96));
    }

    DataMirror Mirror;
    SdlSound Real;
};

TEST_P(DataFaults, ShowTheirErrorAndKeepTheTable) {
    const DataFault& fault = GetParam();
    Break(Mirror, fault.File, fault.Kind);
    ::testing::internal::CaptureStderr();
    StartUpOnTheMirror();
    std::string standardError = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> expected;
    if (*fault.Error) expected.push_back(fault.Error);
    EXPECT_THAT(Shown, ElementsAreArray(expected));
    // Where the box's text does not name the file, standard error does.
    if (*fault.Error && !Shown.empty()) {
        EXPECT_NE((Shown[0] + standardError).find(fs::path(fault.File).filename().string()),
                  std::string::npos)
            << standardError;
    }
    // Something that is no file is refused at once, and standard error says so.
    if (*fault.Error && IsNoRegularFile(fault.Kind)) {
        EXPECT_NE(standardError.find("not a regular file"), std::string::npos) << standardError;
    }
    EXPECT_EQ(TheGame.HighQuality, fault.Fatal ? 0 : 1);
    ExpectTheTableSaved();
}

// Pictures: any damage is an error that stops start-up. The mesh: never an error; the boat is missing or
// wrong. Waves: an error that stops start-up, but for a cut wave, which plays what it holds.
std::vector<DataFault> AllDataFaults() {
    const char* pictures[][2] = {{"TEXTURES/logotip.bmp", "TEXTURES\\logotip.bmp"},
                                 {"TEXTURES/logotip2.bmp", "TEXTURES\\logotip2.bmp"},
                                 {"TEXTURES/gamover.bmp", "TEXTURES\\gamover.bmp"},
                                 {"TEXTURES/sky_h.bmp", "Textures\\sky_h.bmp"},
                                 {"TEXTURES/level1.bmp", "textures\\level1.bmp"},
                                 {"TEXTURES/level2.bmp", "textures\\level2.bmp"},
                                 {"TEXTURES/level3.bmp", "textures\\level3.bmp"},
                                 {"TEXTURES/level4.bmp", "textures\\level4.bmp"},
                                 {"TEXTURES/level5.bmp", "textures\\level5.bmp"},
                                 {"TEXTURES/water.bmp", "Textures\\water.bmp"}};
    static std::vector<std::string> texts; // kept alive for the cases' pointers
    texts.reserve(64);
    std::vector<DataFault> faults;
    for (auto& picture : pictures) {
        texts.push_back(std::string("Cannot open file ") + picture[1]);
        faults.push_back({"", picture[0], Damage::Missing, texts.back().c_str(), true});
        faults.push_back({"", picture[0], Damage::Cut, "Bitmap image is not valid", true});
        faults.push_back({"", picture[0], Damage::Corrupted, "Bitmap image is not valid", true});
    }
    for (Damage notAFile : {Damage::Pipe, Damage::EndlessDevice, Damage::Folder})
        faults.push_back({"", "TEXTURES/water.bmp", notAFile, "Cannot open file Textures\\water.bmp", true});
    for (Damage damage : {Damage::Missing, Damage::Cut, Damage::Corrupted, Damage::Pipe, Damage::EndlessDevice,
                          Damage::Folder})
        faults.push_back({"", "seeman.qze", damage, "", false});
    for (const char* wave : {"engine", "shot"}) {
        std::string file = std::string("Sound/") + wave + ".wav";
        texts.push_back(file);
        const char* name = texts.back().c_str();
        texts.push_back(std::string("Cannot open file Sound\\") + wave + ".wav");
        faults.push_back({"", name, Damage::Missing, texts.back().c_str(), true});
        faults.push_back({"", name, Damage::Cut, "", false});
        faults.push_back({"", name, Damage::Corrupted,
                          "Could not find RIFF or WAVE identifiers (not a Waveform file)", true});
        for (Damage notAFile : {Damage::Pipe, Damage::EndlessDevice, Damage::Folder})
            faults.push_back({"", name, notAFile, texts.back().c_str(), true});
    }
    return faults;
}

std::string CaseName(const ::testing::TestParamInfo<DataFault>& info) {
    std::string name;
    for (char c : std::string(info.param.File))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    const char* kinds[] = {"Missing", "Cut", "Corrupted", "Pipe", "EndlessDevice", "Folder"};
    return name + kinds[static_cast<int>(info.param.Kind)];
}

INSTANTIATE_TEST_SUITE_P(Files, DataFaults, ::testing::ValuesIn(AllDataFaults()), CaseName);

// The same fixture without a table of cases.
class DataFileFaults : public DataFaults {};

// A cut wave plays what it holds; a replay without a sound device must count its voices by the same length.
TEST_F(DataFileFaults, ACutWaveLastsAsLongWithAndWithoutASoundDevice) {
    NullSoundDevice none;
    none.DataFolder = Mirror.DataFolder();
    for (const std::string file : {"Sound/engine.wav", "Sound/shot.wav"}) {
        std::string bytes = DataMirror::DataBytes(file);
        const double whole = Real.LoadWave(0, file);
        for (size_t keep : {bytes.size() / 2, bytes.size() / 2 + 1, bytes.size() - 1}) {
            SCOPED_TRACE(file + " cut to " + std::to_string(keep));
            Mirror.Replace(file, bytes.substr(0, keep));
            double played = Real.LoadWave(0, file);
            EXPECT_EQ(none.LoadWave(0, file), played);
            EXPECT_LT(played, whole);
        }
    }
}

struct TrackFault {
    int Track; // 1..4
    Damage Kind;
    bool Error; // opening it fails (at start-up when drawn first, else when play reaches it)
};

// A music track that is damaged costs the music, at most one error and nothing else: not the quality, not the
// table. Without "music/track1.wav" there is no music at all, and so no error.
TEST_F(DataFileFaults, CostTheMusicOnlyAndAtMostOneError) {
    const TrackFault cases[] = {{1, Damage::Missing, false},  {1, Damage::Cut, false},
                                {1, Damage::Corrupted, true}, {2, Damage::Missing, true},
                                {2, Damage::Cut, false},      {2, Damage::Corrupted, true},
                                {3, Damage::Missing, true},   {3, Damage::Corrupted, true},
                                {4, Damage::Missing, true},   {4, Damage::Corrupted, true},
                                {1, Damage::Pipe, false},     {1, Damage::Folder, false},
                                {2, Damage::Pipe, true},      {3, Damage::EndlessDevice, true},
                                {4, Damage::Folder, true}};
    for (const TrackFault& c : cases) {
        SCOPED_TRACE("track " + std::to_string(c.Track) + " damage " +
                     std::to_string(static_cast<int>(c.Kind)));
        std::string file = "music/track" + std::to_string(c.Track) + ".wav";
        Break(Mirror, file, c.Kind);
        Shown.clear();
        Services services = TheGame.Platform;
        PrepareGame(TheGame, services);
        StartUpOnTheMirror();
        EXPECT_EQ(TheGame.HighQuality, 1);
        // Play until the damaged track's turn: it follows the one before it.
        StartNewGame(TheGame);
        TheGame.Life = 100;
        TheGame.TrackIndex = (c.Track + 2) % 4;
        TrackEnded(TheGame);
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_EQ(Shown.size(), c.Error ? 1u : 0u);
        if (c.Error) {
            EXPECT_FALSE(TheGame.Sound.MusicEnabled);
        }
        ExpectTheTableSaved();
        std::ofstream("highscore.dat", std::ios::binary).write(Table().data(), 112);
        Mirror.Restore(file);
    }
}

} // namespace
} // namespace shoals::testing
