// The private data folder of tests, fuzz targets and benchmarks: links to the game's data in a folder of its own.
#include "support/PrivateDataFolder.h"

#include <unistd.h>

#include <atomic>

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
