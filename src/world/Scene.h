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
// The sea with these ripples (drawn in high quality only).
void DrawWater(const Game& game, const HeightGrid& ripples, uint8_t highQuality);
void AnimateWaves(Game& game);
void RefreshSineTable(Game& game, int32_t last);

} // namespace shoals
