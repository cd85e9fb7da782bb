// Names the generated pictures and the mesh as the game looks for them, and writes them out.
#include "PictureFiles.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "BmpFile.h"
#include "BoatMesh.h"
#include "GroundPictures.h"
#include "SeaPictures.h"
#include "TitlePictures.h"

namespace shoals::pictures {

// Builds the output as a list of paths and encoded bytes in memory, then writes such a list out in
// a separate step. Each picture is drawn at a fixed size and passed straight to an encoder, and
// the mesh takes the same route. The two functions share nothing but the DataFile list, whose
// paths stay relative until WriteDataFiles joins them to the data folder.
std::vector<DataFile> MakePictureFiles(const FontFace& font) {
    std::vector<DataFile> files;
    files.push_back({"TEXTURES/logotip.bmp", EncodeBmp24(MakeLogoPicture(font, 0))});
    files.push_back({"TEXTURES/logotip2.bmp", EncodeBmp24(MakeLogoPicture(font, 1))});
    files.push_back({"TEXTURES/gamover.bmp", EncodeBmp24(MakeGameOverPicture(font))});
    files.push_back({"TEXTURES/sky_h.bmp", EncodeBmp24(MakeSkyPicture(SkyPictureSize))});
    for (int level = 1; level <= LevelCount; ++level) {
        const std::string path = "TEXTURES/level" + std::to_string(level) + ".bmp";
        // Snow is a palette picture, so the game's loader meets both kinds of file in play.
        files.push_back({path, level == 4 ? EncodeBmp8(MakeSnowPicture(LevelPictureSize))
                                          : EncodeBmp24(MakeLevelPicture(level, LevelPictureSize))});
    }
    files.push_back({"TEXTURES/water.bmp", EncodeBmp8(MakeWaterPicture(WaterPictureSize))});
    files.push_back({"seeman.qze", EncodeMesh(BuildBoatMesh())});
    return files;
}

void WriteDataFiles(const std::string& dataFolder, const std::vector<DataFile>& files) {
    for (const DataFile& file : files) {
        const std::filesystem::path path = std::filesystem::path(dataFolder) / file.Path;
        // Folders that already exist are left alone; for a file at the top, such as seeman.qze,
        // the parent is the data folder itself.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.Bytes.data()),
                  static_cast<std::streamsize>(file.Bytes.size()));
        // Closing flushes what is still buffered, so the check below also catches a write that
        // fails this late, as well as a failed open. Files written before the failing one stay on
        // disk.
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }
}

} // namespace shoals::pictures
