// The runner on a fake platform: a started-up game, its window's pictures drawn through the GL table (recording
// where a test looks at them), and the run's recording to read what the game consumed.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "FakeTextSetter.h"
#include "ScratchFolder.h"
#include "game/Replay.h"
#include "game/Startup.h"
#include "gl/GlTable.h"
#include "picture/WindowPictures.h"
#include "run/Runner.h"
#include "run/Session.h"
#include "run/WindowDisplay.h"
#include "support/PrivateDataFolder.h"

namespace shoals::testing {

// Texture objects as a driver gives them: the recording gives none.
inline void GenerateTextureNames(GLsizei n, GLuint* textures) {
    static GLuint next = 1000;
    for (GLsizei i = 0; i < n; ++i) textures[i] = ++next;
}

// What a run left: the lines of its recording (what the game consumed), and the runner's counts.
struct RunResult {
    std::vector<std::string> Lines;
    long StepPictures = 0, BetweenPictures = 0;
    bool Paused = false, DrawsBetween = false;

    int Count(const std::string& line) const {
        int count = 0;
        for (const std::string& each : Lines)
            if (each == line) ++count;
        return count;
    }
    int Frames() const {
        int count = 0;
        for (const std::string& each : Lines)
            if (each.rfind("frame", 0) == 0) ++count;
        return count;
    }
};

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FillNullGl(gl);
        gl.glGenTextures = &GenerateTextureNames;
        PrepareGame(TheGame, Services{&Display, &Fake.Sound(), &Music,
                                      [this](const std::string& text) { Fake.ShowError(text); }});
        TheGame.HighscoreFile.clear();
        Fake.NullSound.DataFolder = Folder->DataFolder();
        StartUpGame(TheGame, 7, {Folder->DataFolder(), &Loaded});
        ASSERT_EQ(Fake.Log, std::vector<std::string>{}) << "start-up failed";
        Pictures->Prepare(TheGame, Loaded);
        Config.NoErrorBox = true;
    }
    void TearDown() override { FillNullGl(gl); }

    // The GL calls recorded from now on (with texture names as a driver gives them).
    void RecordGl() {
        FillRecordingGl(gl, Recording);
        gl.glGenTextures = &GenerateTextureNames;
    }
    // A game in play from the first frame (Space held in it).
    void StartInPlay() {
        Fake.Held.Down[VkSpace] = true;
        Fake.AfterFrame = [this](int) { Fake.Held.Down[VkSpace] = false; };
    }
    // A replay of seed 7 with these event lines, to play with Run.
    std::unique_ptr<ReplayReader> ReplayOf(const std::vector<std::string>& lines) {
        const std::string path = (Scratch.Path() / "played.replay").string();
        {
            std::ofstream file(path);
            file << "shoals-replay 1\nseed 7\n";
            for (const std::string& line : lines) file << line << "\n";
        }
        auto reader = std::make_unique<ReplayReader>();
        EXPECT_FALSE(reader->Open(path).has_value());
        return reader;
    }
    // Runs the loop until the run ends (the fake's window is closed at its EndAt at the latest): a live game, or
    // the replay given.
    RunResult Run(ReplayReader* replay = nullptr) {
        RunResult result;
        const std::string path = (Scratch.Path() / "run.replay").string();
        {
            ReplayWriter writer;
            EXPECT_TRUE(writer.Open(path, 7));
            Session session(TheGame, Music, &writer, replay);
            Runner runner(Fake, Display, session, TheGame, Pictures.get(), Config);
            runner.Run();
            result.StepPictures = runner.StepPictures();
            result.BetweenPictures = runner.BetweenPictures();
            result.Paused = runner.Paused();
            result.DrawsBetween = runner.DrawsBetween();
        }
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) result.Lines.push_back(line);
        return result;
    }

    ScratchFolder Scratch{"shoals-runner"};  // the run's recording
    std::unique_ptr<PrivateDataFolder> Folder = std::make_unique<PrivateDataFolder>(SHOALS_DATA_DIR);
    FakePlatform Fake;
    WindowDisplay Display{Fake};
    RecordedMusic Music{Fake.Music()};
    Assets Loaded;
    std::unique_ptr<Game> Owned = std::make_unique<Game>();
    Game& TheGame = *Owned;
    FakeTextSetter Texts;
    std::unique_ptr<WindowPictures> Pictures = std::make_unique<WindowPictures>(Texts, "Space starts");
    RunConfig Config;
    GlRecording Recording;
};

} // namespace shoals::testing
