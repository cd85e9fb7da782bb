// A fresh current folder for one test: the game names its files relative to the current folder.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace shoals::testing {

// Made and entered on construction; on destruction the previous folder is entered again and this one removed,
// whatever permissions a test left on it.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix = "shoals-test")
        : Previous(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), pattern);
        Folder = pattern;
        std::filesystem::current_path(Folder);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(Previous, ignored);
        std::filesystem::permissions(Folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(Folder, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return Folder; }

  private:
    std::filesystem::path Previous, Folder;
};

} // namespace shoals::testing
