// Drawing the boat: its mesh shaded from the sine table and outlined in white, floating over water or land.
#pragma once
#include "core/Assets.h"
#include "core/StepView.h"

namespace shoals {

// Where a picture shows the boat, and the green of its shading (the cosine of its heading).
struct BoatPose {
    float X = 0, Z = 0, Heading = 0, HeadingCos = 0;
};
// The boat's mesh in this pose, shaded from this sine table, floating over this terrain.
void DrawBoat(const QZMesh& mesh, const HeightGrid& terrain, const BoatPose& pose, const SineTableValues& sineTable);

} // namespace shoals
