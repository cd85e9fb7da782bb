// A fresh current folder that mirrors the game's data file by file, so that a test can break one file safely and
// give the game the mirror as its data folder.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "ScratchFolder.h"

namespace shoals::testing {

// Real folders and a link for each data file ("highscore.dat" left out): removing or replacing one file here
// never touches the data it stands for.
class DataMirror {
  public:
    DataMirror() { Mirror(Data, Scratch.Path()); }

    // The data file's own bytes ("TEXTURES/water.bmp").
    static std::string DataBytes(const std::string& relative) {
        std::ifstream in(Data / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Puts these bytes in the file's place, or removes it for nullopt.
    void Replace(const std::string& relative, const std::optional<std::string>& bytes) {
        std::filesystem::remove(Scratch.Path() / relative);
        if (bytes)
            std::ofstream(Scratch.Path() / relative, std::ios::binary)
                .write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    }
    // The file as the data has it again.
    void Restore(const std::string& relative) {
        std::filesystem::remove(Scratch.Path() / relative);
        std::filesystem::create_symlink(Data / relative, Scratch.Path() / relative);
    }
    const std::filesystem::path& Path() const { return Scratch.Path(); }
    // The mirror as the game's data folder, and the table's file in it.
    std::string DataFolder() const { return Scratch.Path().string(); }
    std::string TableFile() const { return (Scratch.Path() / "highscore.dat").string(); }

  private:
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to) {
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            std::filesystem::path target = to / entry.path().filename();
            if (entry.is_directory()) {
                std::filesystem::create_directory(target);
                Mirror(entry.path(), target);
            } else if (entry.path().filename() != "highscore.dat") {
                std::filesystem::create_symlink(entry.path(), target);
            }
        }
    }

    inline static const std::filesystem::path Data = std::filesystem::absolute(SHOALS_DATA_DIR);
    ScratchFolder Scratch{"shoals-data-mirror"};
};

} // namespace shoals::testing
