// The scene's rules: the camera's lift over the boat (its descent into a level, its rise at a level's end) and the
// sea's waves with the sine table the boat's shading reads.
#pragma once
#include <cstdint>

#include "core/Game.h"

namespace shoals {

// During a level the camera sinks toward the boat, keeping 95 % of its lift a frame (it never quite arrives).
void LowerCamera(Game& game);
// At a level's end the camera rises a step toward its top, 6.
void RaiseCamera(Game& game);
void AnimateWaves(Game& game);
void RefreshSineTable(Game& game, int32_t last);

} // namespace shoals
