// The spray: a fixed pool of fading points that rise where the boat was.
#pragma once
#include <cstdint>

#include "core/Game.h"

namespace shoals {

void SpawnParticle(Game& game, int32_t framesLeft, float x, float y, float z);
void DrawParticles(const Game& game);
void AgeParticles(Game& game);

} // namespace shoals
