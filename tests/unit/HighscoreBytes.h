// The bytes of "highscore.dat" in tests: files written and read whole, a table's bytes, a sample record.
#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/HighscoreTable.h"

namespace shoals::testing {

inline void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string TableBytes(const HighscoreTable& table) {
    return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

// 112 bytes that use every field, with junk where the format gives no meaning: names of 3..9 characters with
// more bytes behind them, a padding byte that is never 0, scores falling from 1000.
inline std::string SampleRecord() {
    std::string bytes(112, '\0');
    for (int i = 0; i < 7; ++i) {
        char* entry = bytes.data() + 16 * i;
        entry[0] = static_cast<char>(i + 3);
        std::memcpy(entry + 1,
                    "\xC2\xE0\xF1\xFF"
                    "abcdef",
                    10);
        entry[11] = static_cast<char>(0xC0 + i);
        int32_t score = 1000 - 100 * i - (i == 6 ? 70000 : 0);
        std::memcpy(entry + 12, &score, 4);
    }
    return bytes;
}

// The temporary files a save or a copy left in the folder ("highscore.dat.tmp-PID-N" and the like).
inline std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder = ".") {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

} // namespace shoals::testing
