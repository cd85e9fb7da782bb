// What start-up reads for the drawing side: the game's pictures, decoded, and the boat's mesh. The steps never read
// them; the run keeps them for the drawing side, which holds the pictures in texture objects and draws the boat.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace shoals {

// A picture as OpenGL reads it: RGB bytes, bottom row first, rows without padding.
struct TextureImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels;
};

// One record of a mesh, the same 16 bytes in the file and in memory.
struct MeshVertex {
    float X = 0, Y = 0, Z = 0;
    uint8_t Flag = 0;
    uint8_t Reserved[3] = {0, 0, 0};
};
static_assert(sizeof(MeshVertex) == 16);
using QZMesh = std::vector<MeshVertex>;

// The islands wear one picture a level, in turn.
inline constexpr int LevelPictureCount = 5;

struct Assets {
    TextureImage LogoTexture, Logo2Texture, GameOverTexture, SkyTexture, WaterTexture;
    std::array<TextureImage, LevelPictureCount> LevelTextures;
    QZMesh BoatMesh;
    // Start-up read every picture: the drawing side keeps each in a texture object of its own. Otherwise
    // whatever was read goes into the default texture each time it is drawn, as start-up left it.
    bool PicturesRead = false;
};

} // namespace shoals
