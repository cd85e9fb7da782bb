// The private data folder of tests and benchmarks.
#include "game/DataFolder.h"

#include <unistd.h>

#include <atomic>

#include "game/Rules.h"
#include "game/Startup.h"

namespace shoals {

namespace fs = std::filesystem;

PrivateDataFolder::PrivateDataFolder(const std::string& dataDir) {
    static std::atomic<int> count{0};
    Folder = fs::temp_directory_path() /
             ("shoals-data-" + std::to_string(::getpid()) + "-" + std::to_string(count.fetch_add(1)));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::absolute(dataDir)))
        if (entry.path().filename() != "highscore.dat")
            fs::create_symlink(entry.path(), Folder / entry.path().filename());
}

PrivateDataFolder::~PrivateDataFolder() {
    std::error_code error;
    fs::remove_all(Folder, error);
}

} // namespace shoals


namespace shoals {

void StartGameAtLevel(Game& game, int32_t level) {
    // The title frame in which Space is pressed hides the game-over widgets (shown by design at start); a game
    // started without one must hide them too, or every frame would draw the score table and the seven lines
    // over the sea.
    HideIfShown(game.Ui.ScoreTable);
    HideIfShown(game.Ui.Memo);
    StartNewGame(game);
    game.Level = level;
}

MeasuredGame& StartMeasuredGame(const std::string& dataDir, uint32_t seed, int level) {
    static PrivateDataFolder folder(dataDir);
    static MeasuredGame measured;
    fs::remove(folder.TableFile()); // each start-up here begins with a fresh table
    Game& game = measured.TheGame;
    measured.Sound.DataFolder = folder.DataFolder();
    PrepareGame(game, Services{&measured.Screen, &measured.Sound, &measured.Music, nullptr});
    game.HighscoreFile = folder.TableFile();
    FormCreate(game, seed, {folder.DataFolder(), &measured.Loaded});
    StartGameAtLevel(game, level);
    measured.SailingFrame = InputEvent{};
    measured.SailingFrame.Kind = EventKind::Frame;
    measured.SailingFrame.Keys.Down[VkUp] = true;
    measured.SailingFrame.Keys.Down[VkLeft] = true;
    return measured;
}

} // namespace shoals
