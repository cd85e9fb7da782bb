// A private copy of the game's data folder, made of links, for tests, fuzz targets and benchmarks that run start-up.
#pragma once
#include <filesystem>
#include <string>

namespace shoals {

// Makes a fresh folder under the system's temporary folder with links to every entry of dataDir except
// "highscore.dat", and removes it again at its end. Start-up given it as its data folder reads the data as usual
// while the table it makes there stays private. The current folder is never changed.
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
