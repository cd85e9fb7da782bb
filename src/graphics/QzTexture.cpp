// Bitmap textures: reading a picture into RGB bytes, the texture objects that keep the pictures, the texture state.
#include "graphics/QzTexture.h"

#include "core/BitmapReader.h"
#include "core/DataFile.h"
#include "core/FilePaths.h"
#include "core/GameError.h"
#include "gl/GlTable.h"

namespace shoals {
namespace {

// The block holds rows of exactly Width * 3 bytes while GL reads rows padded to 4 bytes: a picture whose
// rows would need padding would make the upload read past the block, so it is refused like a broken file.
bool RowsFitUnpackAlignment(int32_t width) {
    return width % 4 == 0;
}

// A pipe, a device or a folder in a picture's place cannot be opened as one; a file larger than any picture
// can be is no valid picture. Standard error says which file and why.
DecodedBitmap ReadPicture(const std::string& fileName) {
    const std::string path = ResolvePath(fileName);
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

void SetBothFilters(GLint filter) {
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

} // namespace

void LoadTextureImage(const std::string& fileName, TextureImage& image) {
    DecodedBitmap bitmap = ReadPicture(fileName);
    image.Width = bitmap.Width;
    image.Height = bitmap.Height;
    image.Pixels = std::move(bitmap.Pixels);
    image.TextureName = 0;
}

// DECAL takes the colour from the texture and the alpha from glColor4f: the fades depend on it.
void SetTextureEnv() {
    gl.glEnable(GL_TEXTURE_2D);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    gl.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
}

namespace {

void SendPicture(const TextureImage& image) {
    const void* pixels = image.Pixels.empty() ? nullptr : image.Pixels.data();
    gl.glTexImage2D(GL_TEXTURE_2D, 0, 3, image.Width, image.Height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
}

// A texture object of its own for the picture, with the filter the game has chosen, made once. Without a
// name from GL the picture keeps going through the default texture.
void KeepInTexture(TextureImage& image, uint8_t filterMode) {
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    if (name == 0) return;
    gl.glBindTexture(GL_TEXTURE_2D, name);
    SetTextureFilter(filterMode);
    SendPicture(image);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    image.TextureName = name;
}

} // namespace

// A picture kept in a texture object is only bound: a software renderer would otherwise convert and copy it
// again in every frame. One without (start-up stopped before it was kept) replaces the image of the default
// texture right before it is drawn.
void UploadTexture(const TextureImage& image) {
    gl.glBindTexture(GL_TEXTURE_2D, image.TextureName);
    if (image.TextureName == 0) SendPicture(image);
}

void KeepPicturesInTextures(Game& game, uint8_t filterMode) {
    for (TextureImage* image : {&game.LogoTexture, &game.Logo2Texture, &game.GameOverTexture, &game.SkyTexture,
                                &game.WaterTexture})
        KeepInTexture(*image, filterMode);
    for (TextureImage& image : game.LevelTextures) KeepInTexture(image, filterMode);
}

void SetTextureFilter(uint8_t mode) {
    if (mode == 0)
        SetBothFilters(GL_NEAREST);
    else if (mode == 1)
        SetBothFilters(GL_LINEAR);
}

void EnableSphereMap() {
    gl.glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    gl.glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    gl.glEnable(GL_TEXTURE_GEN_S);
    gl.glEnable(GL_TEXTURE_GEN_T);
}

void DisableSphereMap() {
    gl.glDisable(GL_TEXTURE_GEN_S);
    gl.glDisable(GL_TEXTURE_GEN_T);
}

} // namespace shoals
