// Drawing the pickups and the popups they leave: shimmering pillars of two crossed quads.
#pragma once
#include "core/StepView.h"

namespace shoals {

// The pickups and popups of a step's picture, each pillar's corners shifted by that step's shimmer, as they show
// fraction (0 to 1) of the way toward the next step: a popup that fades on in nextPopups fades toward it. Hidden
// while timeLeft is 0.
void DrawPickups(const PickupPool& pickups, const PickupPool& popups, const PickupPool& nextPopups,
                 int32_t timeLeft, const Shimmer& shimmer, double fraction);

} // namespace shoals
