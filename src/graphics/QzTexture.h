// Bitmap textures: the loader and the five operations on the one default OpenGL texture.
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
void UploadTexture(const TextureImage& image);
void SetTextureFilter(uint8_t mode);
void EnableSphereMap();
void DisableSphereMap();

} // namespace shoals
