// Every file this generator writes, by its path under the data folder, with its bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "FontFace.h"

namespace shoals::pictures {

struct DataFile {
    std::string Path; // relative to the data folder, "/"-separated
    std::vector<std::uint8_t> Bytes;
};

// The ten bitmaps under TEXTURES/ and the boat mesh "seeman.qze" at the top.
std::vector<DataFile> MakePictureFiles(const FontFace& font);
// Writes each file under dataFolder, creating folders as needed; throws std::runtime_error on failure.
void WriteDataFiles(const std::string& dataFolder, const std::vector<DataFile>& files);

} // namespace shoals::pictures
