// A private working folder that sees the game's data, for tests and benchmarks that run start-up.
#pragma once
#include <filesystem>
#include <string>

#include "core/Assets.h"
#include "core/Events.h"
#include "core/Game.h"
#include "core/NullPlatform.h"

namespace shoals {

// Makes a fresh folder under the system's temporary folder with links to every entry of dataDir except
// "highscore.dat", and removes it again at its end. Start-up given it as its data folder reads the data as usual
// while the table it creates there stays private.
class PrivateDataFolder {
  public:
    explicit PrivateDataFolder(const std::string& dataDir);
    ~PrivateDataFolder();
    PrivateDataFolder(const PrivateDataFolder&) = delete;
    PrivateDataFolder& operator=(const PrivateDataFolder&) = delete;
    const std::filesystem::path& Path() const { return Folder; }
    // The folder as start-up and the devices are given it, and the table's file in it.
    std::string DataFolder() const { return Folder.string(); }
    std::string TableFile() const { return (Folder / "highscore.dat").string(); }

  private:
    std::filesystem::path Folder;
};

} // namespace shoals


namespace shoals {

// Starts a game as Space on the title would, but at the given level: how the benchmarks (--bench-level), the
// allocation test and the soak reach high levels, which play alone never does (the clock drains life faster
// the higher the level).
void StartGameAtLevel(Game& game, int32_t level);

// A game on the does-nothing platform, started up in a private data folder and put into play at a
// level, with Up and Left held: what the benchmarks and the allocation test measure. Lives for the whole process.
struct MeasuredGame {
    NullDisplay Screen;
    NullSoundDevice Sound;
    NullMusicDevice Music;
    Game TheGame;
    Assets Loaded; // the pictures and the mesh, for the drawing side
    InputEvent SailingFrame; // a frame with Up and Left held
};

MeasuredGame& StartMeasuredGame(const std::string& dataDir, uint32_t seed, int level);

} // namespace shoals
