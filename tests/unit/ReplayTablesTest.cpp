// A live game recorded with one player's table is the same game for every watcher: the program replays it
// from the table the recording carries, headless, as another player, as the same player and with a data
// folder of its own, and no table on disk changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "DataMirror.h"
#include "run/Session.h"
#include "core/NullPlatform.h"
#include "game/Startup.h"
#include "game/StateDump.h"
#include "gl/GlTable.h"
#include "records/Highscore.h"
#include "records/HighscoreHome.h"

namespace shoals::testing {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TableOf(std::initializer_list<std::pair<const char*, int32_t>> entries) {
    HighscoreTable table{};
    for (const auto& [name, score] : entries)
        AddHighscore(table, name, score);
    return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

// Every file under a folder with its bytes, to see that nothing was added, removed or changed.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.is_regular_file() ? Bytes(entry.path()) : "<folder>";
    return files;
}

InputEvent Frame(std::initializer_list<int> keys = {}) {
    InputEvent event;
    event.Kind = EventKind::Frame;
    for (int key : keys)
        event.Keys.Down[key] = true;
    return event;
}

InputEvent Simple(EventKind kind, std::string text = {}) {
    InputEvent event;
    event.Kind = kind;
    event.Text = std::move(text);
    return event;
}

class ReplayTables : public ::testing::Test {
  protected:
    void SetUp() override { FillNullGl(gl); }

    // Player A plays live (as the program does without --data: the table in A's data folder) and the run is
    // recorded; from the title to a game over in under two hundred frames, a name typed and stored with
    // Enter.
    std::string PlayLiveAsA() {
        auto owned = std::make_unique<Game>();
        Game& game = *owned;
        NullDisplay display;
        NullSoundDevice sound;
        NullMusicDevice music;
        RecordedMusic played(music);
        sound.DataFolder = Mirror.DataFolder();
        PrepareGame(game, Services{&display, &sound, &played, nullptr});
        game.HighscoreFile = UserHighscoreFile(PlayerA.string());
        ReplayWriter writer;
        EXPECT_TRUE(writer.Open(Recording.string(), 3));
        StartUp(game, 3, {Mirror.DataFolder()}, nullptr, &writer);
        Session live(game, played, &writer, nullptr);
        for (int i = 0; i < 12; ++i)
            live.Deliver(Frame());
        live.Deliver(Frame({VkSpace}));
        for (int i = 0; i < 180 && game.GameState != GameOverState; ++i) {
            live.Deliver(i % 40 < 20 ? Frame({VkUp, VkLeft}) : Frame({VkUp}));
            live.Deliver(Simple(EventKind::Clock));
        }
        live.Deliver(Frame());
        for (const InputEvent& event :
             {Simple(EventKind::Text, "Зритель"), Simple(EventKind::Backspace), Simple(EventKind::Enter),
              Frame(), Frame(), Simple(EventKind::Escape)})
            live.Deliver(event);
        ShutDownGame(game);
        EXPECT_EQ(game.GameState, TitleState) << "Enter did not store the name and return to the title";
        return DumpState(game);
    }

    // A build tree of its own: the program, the mark of a build tree beside it, and a data folder (the game's
    // files linked in) that holds a table an older version left there, which a live run would copy over once.
    void MakeTree() {
        fs::create_directories(Tree / "data");
        fs::copy_file(SHOALS_BINARY, Tree / "shoals");
        Write(Tree / "CMakeCache.txt", "");
        for (const auto& entry : fs::directory_iterator(SHOALS_DATA_DIR))
            if (entry.path().filename() != "highscore.dat")
                fs::create_symlink(fs::absolute(entry.path()), Tree / "data" / entry.path().filename());
        Write(Tree / "data" / "highscore.dat", OldTable);
    }

    // The program replays the recording headless as the player whose data folder is given; its state dump.
    std::string WatchAs(const fs::path& dataHome, const std::string& options = "") {
        fs::path dump = Scratch / "watched.json";
        fs::remove(dump);
        std::string command = "cd '" + Scratch.string() + "' && env XDG_DATA_HOME='" + dataHome.string() +
                              "' HOME='" + dataHome.string() + "' SDL_AUDIODRIVER=dummy '" +
                              (Tree / "shoals").string() + "' --headless --no-error-box --replay '" +
                              Recording.string() + "' --dump-state '" + dump.string() + "' " + options +
                              " 2>'" + (Scratch / "stderr").string() + "'";
        int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << Bytes(Scratch / "stderr");
        return Bytes(dump);
    }

    ScratchFolder Folder{"shoals-replay-tables"};
    fs::path Scratch = Folder.Path();
    DataMirror Mirror; // the live run's data folder
    fs::path PlayerA = Scratch / "a", PlayerB = Scratch / "b";
    fs::path Recording = Scratch / "live.replay";
    fs::path Tree = Scratch / "tree";
    const std::string OldTable = TableOf({{"Старый", 7777}});
};

TEST_F(ReplayTables, ARecordedGameIsTheSameForEveryWatcherAndNoTableChanges) {
    // A's table has a place for the live score; B's has none (every score far above it).
    Write(
        UserHighscoreFile(PlayerA.string()),
        TableOf({{"Аня", 500}, {"Петя", 300}, {"Bob", 90}, {"Кот", 40}, {"Ян", 30}, {"Ёж", 20}, {"x", 10}}));
    Write(UserHighscoreFile(PlayerB.string()), TableOf({{"Оля", 9000},
                                                        {"Max", 8000},
                                                        {"Гость", 7000},
                                                        {"Ира", 6000},
                                                        {"Лев", 5000},
                                                        {"Zed", 4000},
                                                        {"Ник", 3000}}));
    const std::string liveDump = PlayLiveAsA();
    ASSERT_NE(liveDump.find("\"Name\": \"Зрител\""), std::string::npos) << "the live score took no place";

    // The recording carries A's table as the live run started from it, not as it ended.
    std::ifstream recording(Recording);
    std::string line;
    for (int i = 0; i < 3; ++i)
        std::getline(recording, line);
    HighscoreTable carried{};
    ASSERT_FALSE(ParseTableLine(line, carried).has_value()) << line;
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(carried.data()), sizeof carried),
        TableOf({{"Аня", 500}, {"Петя", 300}, {"Bob", 90}, {"Кот", 40}, {"Ян", 30}, {"Ёж", 20}, {"x", 10}}));

    MakeTree();
    fs::path newcomer = Scratch / "newcomer";
    fs::create_directory(newcomer);
    const auto homesBefore = Contents(Scratch / "a"), othersBefore = Contents(Scratch / "b");
    const auto treeBefore = Contents(Tree);
    // B watches: the same game over, the same name stored, the same end.
    EXPECT_EQ(WatchAs(PlayerB), liveDump);
    // A watches again: the name is not stored in A's table a second time.
    EXPECT_EQ(WatchAs(PlayerA), liveDump);
    // A watcher without a table yet: none is made, and the old one in the data folder is not copied over.
    EXPECT_EQ(WatchAs(newcomer), liveDump);
    EXPECT_TRUE(fs::is_empty(newcomer));
    // With the data folder named: its table is neither read nor written.
    EXPECT_EQ(WatchAs(newcomer, "--data '" + (Tree / "data").string() + "'"), liveDump);
    EXPECT_TRUE(fs::is_empty(newcomer));

    EXPECT_EQ(Contents(Scratch / "a"), homesBefore);
    EXPECT_EQ(Contents(Scratch / "b"), othersBefore);
    EXPECT_EQ(Contents(Tree), treeBefore);
}

} // namespace
} // namespace shoals::testing
