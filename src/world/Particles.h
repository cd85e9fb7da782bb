// The spray: a fixed pool of fading points that rise where the boat was.
#pragma once
#include <cstdint>

#include "core/Game.h"

namespace shoals {

void SpawnParticle(Game& game, int32_t framesLeft, float x, float y, float z);
void DrawParticles(const Game& game);
// The spray as it shows age (0 to 1) of a frame after these particles: each point fades, and rises where the
// next frame's ageing will raise it. At age 0 it is the frame's own spray.
void DrawParticles(const std::array<Particle, ParticleSlots>& particles, double age);
void AgeParticles(Game& game);

} // namespace shoals
