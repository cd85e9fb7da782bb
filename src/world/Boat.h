// The boat: steering from the arrow keys, the move with its land test, and its drawing.
#pragma once
#include "core/Game.h"

namespace shoals {

void SteerBoat(Game& game);
void MoveBoat(Game& game);
void DrawBoat(const Game& game);

// Where a picture shows the boat, and the green of its shading (the cosine of its heading).
struct BoatPose {
    float X = 0, Z = 0, Heading = 0, HeadingCos = 0;
};
// The boat in this pose, shaded from this sine table, floating over the game's islands.
void DrawBoat(const Game& game, const BoatPose& pose, const std::array<float, SineTableSize>& sineTable);

} // namespace shoals
