// The scene of a playing picture: the camera over the boat, the island cells and the sea surface.
#pragma once
#include <cstdint>

#include "core/Game.h"
#include "core/PictureShape.h"
#include "picture/Textures.h"

namespace shoals {

// The camera behind and above the boat at (boatX, boatZ), the scene lowered under it by lift.
void PlaceCamera(float boatX, float boatZ, float lift);
// The island cells of this terrain, covered with the level's picture.
void DrawTerrain(const PictureTextures& textures, const HeightGrid& terrain, int32_t levelTextureIndex);
// Where the camera of a picture stands: a unit behind and above the boat, lifted at a level's end.
struct CameraPlace {
    float BoatX, BoatZ, Lift;
};
// The sea with these ripples (drawn in high quality only, else one flat quad), seen from there with a view of
// this reach (a widescreen picture's reaches further across).
void DrawWater(const PictureTextures& textures, const HeightGrid& ripples, uint8_t highQuality,
               const CameraPlace& camera, const ViewReach& reach = ViewReach{});
// The sea's near edge, and how far from it the camera must be for the sea to go as indexed quads of the cells
// in view rather than vertex by vertex.
inline constexpr double SeaNearEdge = 4.5;
inline constexpr double SeaIndexMargin = 0.1;
bool SeaGoesByIndices(float boatZ);

} // namespace shoals
