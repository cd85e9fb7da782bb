// The spray: a fixed pool of fading points that rise where the boat was.
#pragma once
#include <cstdint>

#include "core/Game.h"

namespace shoals {

// A spray point's life in frames: its opacity is the part of it left.
inline constexpr double SprayLife = 100.0;

void SpawnParticle(Game& game, int32_t framesLeft, float x, float y, float z);
void AgeParticles(Game& game);

} // namespace shoals
