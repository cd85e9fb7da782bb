// Bitmap textures: the loader, the texture objects that keep the pictures, and the texture state.
#pragma once
#include <cstdint>
#include <string>

#include "core/Game.h"

namespace shoals {

// Reads the bitmap fileName (resolved ignoring case, "\" as separator) into image as RGB bytes, bottom row first.
// image is written only when the whole load succeeds. Throws GameError "Cannot open file %s" or
// "Bitmap image is not valid".
void LoadTextureImage(const std::string& fileName, TextureImage& image);

void SetTextureEnv();
// Makes the picture the current texture: binds the texture object that keeps it, or uploads it into the default
// texture when it has none.
void UploadTexture(const TextureImage& image);
void SetTextureFilter(uint8_t mode);
// Puts every picture of the game into a texture object of its own, with this filter (SetTextureFilter's modes).
void KeepPicturesInTextures(Game& game, uint8_t filterMode);
void EnableSphereMap();
void DisableSphereMap();

} // namespace shoals
