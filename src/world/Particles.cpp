// The spray: a fixed pool of cyan points that appear where the boat was, rise and fade out.
#include "world/Particles.h"

#include "core/Numbers.h"

namespace shoals {
namespace {

// Spawns land in slots 0..198 only: the last two slots of the pool never come alive.
constexpr int32_t SpawnSlots = ParticleSlots - 2;
constexpr double RisePerFrame = 0.002;

} // namespace

void SpawnParticle(Game& game, int32_t framesLeft, float x, float y, float z) {
    // A live particle in the chosen slot is simply overwritten: there is no free list.
    Particle& slot = game.Particles[game.Rng.Next(SpawnSlots)];
    slot.X = x;
    slot.Y = y;
    slot.Z = z;
    slot.FramesLeft = framesLeft;
}

void AgeParticles(Game& game) {
    for (Particle& particle : game.Particles)
        if (particle.FramesLeft > 0) particle.FramesLeft -= 1;
    // Only particles still alive after ageing rise.
    for (Particle& particle : game.Particles)
        if (particle.FramesLeft > 0) particle.Y = Single(double(particle.Y) + RisePerFrame);
}

} // namespace shoals
