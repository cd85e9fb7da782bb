// A name keeps what it can: a live run takes from the player's typing only what the table can store, before it is
// recorded, so the name box never holds what the table would drop; a replay's text plays as it always did.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DataMirror.h"
#include "run/Session.h"
#include "core/NullPlatform.h"
#include "game/Hud.h"
#include "game/Startup.h"
#include "game/StateDump.h"
#include "gl/GlTable.h"
#include "records/Highscore.h"

namespace shoals::testing {
namespace {

InputEvent Frame(std::initializer_list<int> keys = {}) {
    InputEvent event;
    event.Kind = EventKind::Frame;
    for (int key : keys) event.Keys.Down[key] = true;
    return event;
}

InputEvent Simple(EventKind kind, std::string text = {}) {
    InputEvent event;
    event.Kind = kind;
    event.Text = std::move(text);
    return event;
}

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class NameTyping : public ::testing::Test {
  protected:
    void SetUp() override {
        FillNullGl(gl);
        Sound.DataFolder = Mirror.DataFolder();
    }

    void Prepare(Game& game, NullDisplay& display) {
        PrepareGame(game, Services{&display, &Sound, &Played, nullptr});
        game.HighscoreFile = "";
    }

    // A live game from the title to its game-over screen (seed 3 gets there in under two hundred frames), the
    // events given typed at the name box, recorded; the state it ends in.
    std::string PlayLive(const std::vector<InputEvent>& typing) {
        auto owned = std::make_unique<Game>();
        Game& game = *owned;
        NullDisplay display;
        Prepare(game, display);
        ReplayWriter writer;
        EXPECT_TRUE(writer.Open(Recording, 3));
        StartUp(game, 3, {Mirror.DataFolder()}, nullptr, &writer);
        Session live(game, Played, &writer, nullptr);
        live.Deliver(Frame({VkSpace}));
        for (int i = 0; i < 180 && game.GameState != GameOverState; ++i) {
            live.Deliver(i % 40 < 20 ? Frame({VkUp, VkLeft}) : Frame({VkUp}));
            live.Deliver(Simple(EventKind::Clock));
        }
        EXPECT_EQ(game.GameState, GameOverState);
        EXPECT_EQ(game.Ui.Focus, FocusOwner::NameBox) << "the score took no place";
        for (const InputEvent& event : typing) live.Deliver(event);
        live.Deliver(Frame());
        return DumpState(game);
    }

    // The recording played back as the program plays one.
    std::string Replayed() {
        auto owned = std::make_unique<Game>();
        Game& game = *owned;
        NullDisplay display;
        Prepare(game, display);
        ReplayReader reader;
        EXPECT_FALSE(reader.Open(Recording));
        StartUp(game, reader.Seed(), {Mirror.DataFolder()}, &reader, nullptr);
        Session session(game, Played, nullptr, &reader);
        session.RunWholeReplay();
        return DumpState(game);
    }

    // The name stored at the top of the table.
    std::string StoredName(const std::string& dump) {
        const size_t at = dump.find("\"Highscores\"");
        const size_t name = dump.find("\"Name\": \"", at) + 9;
        return dump.substr(name, dump.find('"', name) - name);
    }

    DataMirror Mirror;
    NullSoundDevice Sound;
    NullMusicDevice Music;
    RecordedMusic Played{Music};
    std::string Recording = (Mirror.Path() / "live.replay").string();
};

struct TypingCase {
    const char* Title;
    std::vector<std::string> Typed;    // each a text event, then Enter
    std::vector<std::string> Recorded; // the text lines of the recording
    const char* Stored;
};

class NameTypingCases : public NameTyping, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NameTypingCases, KeepWhatTheTableCanStoreAndRecordOnlyThat) {
    const TypingCase& c = GetParam();
    std::vector<InputEvent> typing;
    for (const std::string& text : c.Typed) typing.push_back(Simple(EventKind::Text, text));
    typing.push_back(Simple(EventKind::Enter));
    const std::string live = PlayLive(typing);
    EXPECT_EQ(StoredName(live), c.Stored);
    std::vector<std::string> recorded;
    for (const std::string& line : LinesOf(Recording))
        if (line.starts_with("text ")) recorded.push_back(line.substr(5));
    EXPECT_EQ(recorded, c.Recorded);
    EXPECT_EQ(Replayed(), live) << "the recording plays another game";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameTypingCases,
    ::testing::Values(
        // Nothing storable typed over the selected first text: the first text stays and is stored.
        TypingCase{"NothingStorable", {"名前😀"}, {}, "Имя"},
        TypingCase{"StorableAmongTheRest", {"Ann名前", "😀Ё"}, {"Ann", "Ё"}, "AnnЁ"},
        TypingCase{"BrokenBytesAndControls", {"\xff\xc3(", "\t\x7f"}, {"("}, "("},
        TypingCase{"Cyrillic", {"Вася"}, {"Вася"}, "Вася"}),
    [](const auto& info) { return std::string(info.param.Title); });

// A replay carries what its run consumed and plays it as ever, filtered by no one: a recording made before the
// filter, with characters the table cannot store, stores the same name it did.
TEST_F(NameTyping, AReplaysTextPlaysAsItWas) {
    const std::string live = PlayLive({Simple(EventKind::Text, "Ann"), Simple(EventKind::Enter)});
    std::vector<std::string> lines = LinesOf(Recording);
    for (std::string& line : lines)
        if (line == "text Ann") line = "text A名前n😀n\xff";
    {
        std::ofstream out(Recording, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
    }
    EXPECT_EQ(Replayed(), live);
}

} // namespace
} // namespace shoals::testing
