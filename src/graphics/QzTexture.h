// Bitmap textures: reading a picture file into RGB bytes, bottom row first, as OpenGL takes them.
#pragma once
#include <string>

#include "core/Assets.h"

namespace shoals {

// Reads the bitmap fileName (found in dataFolder ignoring case, "\" as separator) into image as RGB bytes, bottom
// row first. image is written only when the whole load succeeds. Throws GameError "Cannot open file %s" (the name
// as the game writes it) or "Bitmap image is not valid".
void LoadTextureImage(const std::string& dataFolder, const std::string& fileName, TextureImage& image);

} // namespace shoals
