// The spray: a fixed pool of cyan points that appear where the boat was, rise and fade out.
#include "world/Particles.h"

#include "core/Numbers.h"
#include "gl/GlTable.h"

namespace shoals {
namespace {

// Spawns land in slots 0..198 only: the last two slots of the pool never come alive.
constexpr int32_t SpawnSlots = ParticleSlots - 2;
constexpr double RisePerFrame = 0.002;
constexpr double FullLife = 100.0;

} // namespace

void SpawnParticle(Game& game, int32_t framesLeft, float x, float y, float z) {
    // A live particle in the chosen slot is simply overwritten: there is no free list.
    Particle& slot = game.Particles[game.Rng.Next(SpawnSlots)];
    slot.X = x;
    slot.Y = y;
    slot.Z = z;
    slot.FramesLeft = framesLeft;
}

void DrawParticles(const Game& game) {
    DrawParticles(game.Particles, 0.0);
}

void DrawParticles(const std::array<Particle, ParticleSlots>& particles, double age) {
    gl.glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    // Spray shows through islands and writes no depth; what is drawn after it covers it.
    gl.glDisable(GL_DEPTH_TEST);
    gl.glBegin(GL_POINTS);
    for (const Particle& particle : particles) {
        if (particle.FramesLeft == 0) continue;
        gl.glColor4f(0, 1, 1, Single((particle.FramesLeft - age) / FullLife));
        // Only a particle that outlives the next ageing rises in it.
        float y = particle.FramesLeft > 1 ? Single(double(particle.Y) + age * RisePerFrame) : particle.Y;
        gl.glVertex3f(particle.X, y, particle.Z);
    }
    gl.glEnd();
    gl.glEnable(GL_DEPTH_TEST);
}

void AgeParticles(Game& game) {
    for (Particle& particle : game.Particles)
        if (particle.FramesLeft > 0) particle.FramesLeft -= 1;
    // Only particles still alive after ageing rise.
    for (Particle& particle : game.Particles)
        if (particle.FramesLeft > 0) particle.Y = Single(double(particle.Y) + RisePerFrame);
}

} // namespace shoals
