// Pickups on the sea and the popups they leave: placing, collecting, ageing and drawing.
#pragma once
#include "core/Game.h"

namespace shoals {

using PickupPool = std::array<PickupSlot, PickupSlots>;

void DrawPickups(Game& game); // draws a fresh jitter per vertex from the game's generator
// The pickups and popups as a picture shows them popupAge (0 to 1) of a frame later: the popups fade on as
// the next frame's ageing fades them. Hidden while timeLeft is 0; every vertex draws its jitter from jitter.
void DrawPickups(const PickupPool& pickups, const PickupPool& popups, int32_t timeLeft, Random& jitter,
                 double popupAge);
void UpdatePickups(Game& game);
void CollectPickups(Game& game);
void AgePopups(Game& game);

} // namespace shoals
