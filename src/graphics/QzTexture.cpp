// Bitmap textures: reading a picture file into RGB bytes, bottom row first.
#include "graphics/QzTexture.h"

#include "core/BitmapReader.h"
#include "core/DataFile.h"
#include "core/FilePaths.h"
#include "core/GameError.h"

namespace shoals {
namespace {

// The block holds rows of exactly Width * 3 bytes while GL reads rows padded to 4 bytes: a picture whose
// rows would need padding would make the upload read past the block, so it is refused like a broken file.
bool RowsFitUnpackAlignment(int32_t width) {
    return width % 4 == 0;
}

// A pipe, a device or a folder in a picture's place cannot be opened as one; a file larger than any picture
// can be is no valid picture. Standard error says which file and why.
DecodedBitmap ReadPicture(const std::string& dataFolder, const std::string& fileName) {
    const std::string path = ResolvePath(dataFolder, fileName);
    std::vector<uint8_t> bytes;
    const DataFileResult file = ReadDataFile(path, LargestBitmapFileBytes, bytes);
    if (file.Status == DataFileStatus::TooLarge) throw GameError("Bitmap image is not valid", file.Problem(path));
    if (!file.Ok()) throw GameError("Cannot open file " + fileName, file.Problem(path));
    DecodedBitmap bitmap;
    // The text names no file: standard error adds it.
    if (DecodeBitmap(bytes.data(), bytes.size(), bitmap) != BitmapResult::Ok ||
        !RowsFitUnpackAlignment(bitmap.Width))
        throw GameError("Bitmap image is not valid", fileName);
    return bitmap;
}

} // namespace

void LoadTextureImage(const std::string& dataFolder, const std::string& fileName, TextureImage& image) {
    DecodedBitmap bitmap = ReadPicture(dataFolder, fileName);
    image.Width = bitmap.Width;
    image.Height = bitmap.Height;
    image.Pixels = std::move(bitmap.Pixels);
}

} // namespace shoals
