// The game the benchmarks and the allocation test measure: started up in a private data folder, in play.
#include "support/MeasuredGame.h"

#include <filesystem>

#include "game/Rules.h"
#include "game/Startup.h"
#include "support/PrivateDataFolder.h"

namespace shoals {

MeasuredGame& StartMeasuredGame(const std::string& dataDir, uint32_t seed, int level) {
    static PrivateDataFolder folder(dataDir);
    static MeasuredGame measured;
    std::filesystem::remove(folder.TableFile()); // each start-up here begins with a fresh table
    Game& game = measured.TheGame;
    measured.Sound.DataFolder = folder.DataFolder();
    PrepareGame(game, Services{&measured.Screen, &measured.Sound, &measured.Music, nullptr});
    game.HighscoreFile = folder.TableFile();
    StartUpGame(game, seed, {folder.DataFolder(), &measured.Loaded});
    StartGameAtLevel(game, level);
    measured.SailingFrame = InputEvent{};
    measured.SailingFrame.Kind = EventKind::Frame;
    measured.SailingFrame.Keys.Down[VkUp] = true;
    measured.SailingFrame.Keys.Down[VkLeft] = true;
    return measured;
}

} // namespace shoals
