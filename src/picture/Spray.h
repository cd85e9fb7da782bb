// Drawing the spray: cyan points, fading with the life they have left.
#pragma once
#include "core/StepView.h"

namespace shoals {

// The spray as it shows fraction (0 to 1) of the way from the step whose pool is shown toward the next step's:
// a point that lives on in next fades and rises toward it; one that next replaced shows as it is. At fraction
// 0 it is the step's own spray.
void DrawParticles(const ParticlePool& shown, const ParticlePool& next, double fraction);

} // namespace shoals
