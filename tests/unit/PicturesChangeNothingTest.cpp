// A picture never changes the game: a table of replays played step by step twice, once with every step's
// picture and pictures between the steps drawn from the views the steps took, once with none, ends every step
// in the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "FakeTextSetter.h"
#include "ScratchFolder.h"
#include "run/Session.h"
#include "core/NullPlatform.h"
#include "game/Events.h"
#include "game/Replay.h"
#include "game/StateDump.h"
#include "game/Startup.h"
#include "gl/GlTable.h"
#include "picture/WindowPictures.h"

namespace shoals::testing {
namespace {

namespace fs = std::filesystem;

// One run of a replay: its game, and (where it has them) its pictures.
struct ReplayRun {
    NullDisplay Display;
    NullSoundDevice Sound;
    NullMusicDevice Music;
    std::unique_ptr<Game> TheGame = std::make_unique<Game>();
    Assets Loaded;
    ReplayReader Reader;

    // drawn: start-up keeps the pictures and the mesh for the drawing side (else it drops them, as a headless
    // run does).
    ReplayRun(const std::string& replay, bool drawn) {
        Sound.KeepLog = Music.KeepLog = false;
        Sound.DataFolder = SHOALS_DATA_DIR;
        EXPECT_FALSE(Reader.Open(replay).has_value());
        PrepareGame(*TheGame, Services{&Display, &Sound, &Music, [](const std::string&) {}});
        TheGame->HighscoreFile.clear();
        StartUp(*TheGame, Reader.Seed(), {SHOALS_DATA_DIR, drawn ? &Loaded : nullptr}, &Reader, nullptr);
    }
};

// Display-mode keys held now and then: F12 for a while, then F11.
void AddDisplayKeys(int frame, KeyboardSample& keys) {
    if (frame % 300 >= 100 && frame % 300 < 104) keys.Down[VkF12] = true;
    if (frame % 300 >= 200 && frame % 300 < 203) keys.Down[VkF11] = true;
}

struct ReplayCase {
    const char* Name;
    const char* File;
    std::function<void(int, KeyboardSample&)> ChangeKeys; // a change of the file's frames, if any
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.Name; }

class PicturesChangeNothing : public ::testing::TestWithParam<ReplayCase> {
  protected:
    void SetUp() override { FillNullGl(gl); }
    // The replay as the case plays it, written to the scratch folder.
    std::string ReplayFile() {
        const std::string source = std::string(SHOALS_SOURCE_DIR) + "/tests/replays/" + GetParam().File;
        if (!GetParam().ChangeKeys) return source;
        std::ifstream in(source);
        const fs::path changed = Scratch.Path() / "changed.replay";
        std::ofstream out(changed);
        std::string line;
        int frame = 0;
        InputEvent event;
        while (std::getline(in, line)) {
            if (line.rfind("frame", 0) == 0 && !ParseEvent(line, event)) {
                GetParam().ChangeKeys(frame++, event.Keys);
                line = FormatEvent(event);
            }
            out << line << '\n';
        }
        return changed.string();
    }

    ScratchFolder Scratch{"shoals-pictures-change-nothing"};
};

TEST_P(PicturesChangeNothing, WithAndWithoutPicturesEveryStepEndsInTheSameState) {
    const std::string replay = ReplayFile();
    ReplayRun plain(replay, false), pictured(replay, true);
    ASSERT_TRUE(pictured.Loaded.PicturesRead);
    FakeTextSetter texts;
    const auto pictures = std::make_unique<WindowPictures>(texts);
    pictures->Prepare(*pictured.TheGame, pictured.Loaded);
    const PictureFrame frame{640, 480};
    InputEvent plainEvent, picturedEvent;
    int frames = 0;
    while (plain.Reader.Next(plainEvent)) {
        ASSERT_TRUE(pictured.Reader.Next(picturedEvent));
        ApplyEvent(*plain.TheGame, plainEvent);
        // Every picture drawn, between the steps too, but the still title's, which stays on screen.
        if (ApplyEvent(*pictured.TheGame, picturedEvent, &pictures->ViewForNextStep())) {
            pictures->StepTaken(*pictured.TheGame, true);
            if (!pictures->TitleStays()) pictures->DrawStep(frame);
            for (double fraction : {0.3, 0.7}) pictures->DrawBetween(fraction, frame);
        }
        if (plainEvent.Kind != EventKind::Frame) continue;
        ++frames;
        ASSERT_EQ(DumpState(*plain.TheGame), DumpState(*pictured.TheGame)) << "after frame " << frames;
    }
    EXPECT_FALSE(pictured.Reader.Next(picturedEvent));
    EXPECT_GT(frames, 50);
    EXPECT_EQ(plain.Display.ModesSet, pictured.Display.ModesSet);
    if (GetParam().ChangeKeys) {
        EXPECT_GE(plain.Display.ModesSet.size(), 4u) << "the display keys switched the mode";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replays, PicturesChangeNothing,
    ::testing::Values(ReplayCase{"TitleThenQuit", "title_then_quit.replay", nullptr},
                      ReplayCase{"PlayLevelChangeQualityKeys", "first_level.replay", nullptr},
                      ReplayCase{"GameOverWithAName", "game_over_and_name.replay", nullptr},
                      ReplayCase{"GameOverOnATable", "game_over_with_table.replay", nullptr},
                      ReplayCase{"DisplayModeKeys", "first_level.replay", &AddDisplayKeys}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace shoals::testing
