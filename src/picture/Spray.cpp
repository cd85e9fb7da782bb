// Drawing the spray: cyan points, fading with the life they have left, rising between steps as they rise in them.
#include "picture/Spray.h"

#include "gl/GlTable.h"
#include "picture/Mix.h"
#include "world/Particles.h"

namespace shoals {
namespace {

// The same point one step older: it kept its place and lost a frame of life.
bool LivesOnIn(const Particle& shown, const Particle& next) {
    return next.FramesLeft == shown.FramesLeft - 1 && next.X == shown.X && next.Z == shown.Z;
}

} // namespace

void DrawParticles(const ParticlePool& shown, const ParticlePool& next, double fraction) {
    gl.glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    // Spray shows through islands and writes no depth; what is drawn after it covers it.
    gl.glDisable(GL_DEPTH_TEST);
    gl.glBegin(GL_POINTS);
    for (size_t k = 0; k < shown.size(); ++k) {
        const Particle& particle = shown[k];
        if (particle.FramesLeft == 0) continue;
        double life = particle.FramesLeft;
        float y = particle.Y;
        if (fraction != 0 && LivesOnIn(particle, next[k])) {
            life += (double(next[k].FramesLeft) - life) * fraction;
            y = Mix(particle.Y, next[k].Y, fraction);
        }
        gl.glColor4f(0, 1, 1, Single(life / SprayLife));
        gl.glVertex3f(particle.X, y, particle.Z);
    }
    gl.glEnd();
    gl.glEnable(GL_DEPTH_TEST);
}

} // namespace shoals
