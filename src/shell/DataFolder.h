// A private working folder that sees the game's data, for tests and benchmarks that run start-up.
#pragma once
#include <filesystem>
#include <string>

namespace shoals {

// Makes a fresh folder under the system's temporary folder with links to every entry of dataDir except
// "highscore.dat", and enters it; leaving restores the previous folder and removes it. Start-up then reads the
// data as usual while the table it creates stays private.
class PrivateDataFolder {
  public:
    explicit PrivateDataFolder(const std::string& dataDir);
    ~PrivateDataFolder();
    PrivateDataFolder(const PrivateDataFolder&) = delete;
    PrivateDataFolder& operator=(const PrivateDataFolder&) = delete;
    const std::filesystem::path& Path() const { return Folder; }

  private:
    std::filesystem::path Previous, Folder;
};

} // namespace shoals
