// The scene of a playing frame: the camera over the boat, the island cells, the sea and its waves.
#pragma once
#include <cstdint>

#include "core/Game.h"

namespace shoals {

void PlaceCamera(Game& game);
// The camera's lift as the next playing picture uses it: during a level it sinks by a twentieth a frame.
float DescendedCameraLift(const Game& game);
// The camera behind and above the boat at (boatX, boatZ), raised by lift.
void AimCamera(float boatX, float boatZ, float lift);
void RaiseCamera(Game& game);
void DrawTerrain(const Game& game);
void DrawWater(const Game& game);
// Where the camera of a picture stands: a unit behind and above the boat, lifted at a level's end.
struct CameraPlace {
    float BoatX, BoatZ, Lift;
};
// The sea with these ripples (drawn in high quality only), seen from there.
void DrawWater(const Game& game, const HeightGrid& ripples, uint8_t highQuality, const CameraPlace& camera);
// The sea's near edge, and how far from it the camera must be for the sea to go as indexed quads of the cells
// in view rather than vertex by vertex.
inline constexpr double SeaNearEdge = 4.5;
inline constexpr double SeaIndexMargin = 0.1;
bool SeaGoesByIndices(float boatZ);
void AnimateWaves(Game& game);
void RefreshSineTable(Game& game, int32_t last);

} // namespace shoals
