// Pickups on the sea and the popups they leave: placing, collecting, ageing, and the shimmer of their pillars.
#pragma once
#include "core/StepView.h"

namespace shoals {

// A popup fades out over this many frames.
inline constexpr int32_t PopupFrames = 80;

// The shimmer of the pillars the picture of this step shows: a fresh draw from the game's generator for every
// corner of every pillar, pickups first, then popups, in slot order (none during a level change, when none are
// shown). The numbers go to shimmer when a picture is to be drawn, and nowhere otherwise: the draws are made
// either way.
void ShimmerPickups(Game& game, Shimmer* shimmer);
void UpdatePickups(Game& game);
void CollectPickups(Game& game);
void AgePopups(Game& game);

} // namespace shoals
