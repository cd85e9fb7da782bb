// The pictures as the drawing holds them: each loaded picture kept in a texture object of its own, and the
// texture state every textured picture relies on.
#pragma once
#include <array>
#include <cstdint>

#include "core/Assets.h"

namespace shoals {

// A loaded picture and the texture object that keeps it (0 while it has none: the picture then goes into the
// default texture whenever it is drawn, as start-up left it when a picture could not be read).
struct KeptPicture {
    const TextureImage* Image = nullptr;
    uint32_t Name = 0;
};

struct PictureTextures {
    KeptPicture Logo, Logo2, GameOver, Sky, Water;
    std::array<KeptPicture, 5> Level;
};

// The pictures start-up read, none yet kept in a texture object.
PictureTextures PicturesOf(const Assets& loaded);
// Sets the texture state start-up sets once its pictures are loaded, and keeps every picture in a texture object
// of its own with this filter (SetTextureFilter's modes).
void KeepPicturesInTextures(PictureTextures& textures, uint8_t filterMode);

void SetTextureEnv();
// Makes the picture the current texture: binds the texture object that keeps it, or uploads it into the default
// texture when it has none.
void UploadTexture(const KeptPicture& picture);
void SetTextureFilter(uint8_t mode);
void EnableSphereMap();
void DisableSphereMap();

} // namespace shoals
