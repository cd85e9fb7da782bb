// Pickups on the sea and the popups they leave: placing, collecting, ageing and drawing.
#include "world/Pickups.h"

#include <algorithm>
#include <cmath>

#include "core/Numbers.h"
#include "core/Voices.h"

namespace shoals {
namespace {

constexpr int32_t PickupCells = GridSize - 1; // a pickup stands on one of cells 0..89
constexpr double CellSize = 0.05;
constexpr double LevelSeconds = 50.0;
constexpr int32_t LifeBack = 3;
constexpr int32_t LifeBackBelow = 97; // so pickups never lift life above 99
// The box reaches further toward -x than toward +x; along z it is symmetric.
constexpr double ReachMinusX = 0.25;
constexpr double ReachPlusX = 0.15;
constexpr double ReachZ = 0.15;

int32_t ActivePickups(const Game& game) {
    int32_t count = 0;
    for (const PickupSlot& slot : game.Pickups)
        if (slot.Active) ++count;
    return count;
}

void PlaceAtRandomCell(Game& game, PickupSlot& slot) {
    slot.CellX = game.Rng.Next(PickupCells);
    slot.CellZ = game.Rng.Next(PickupCells);
}

// The lowest free slot gets a pickup; with every slot taken (a level above 101) none is added.
void AddPickup(Game& game) {
    for (PickupSlot& slot : game.Pickups) {
        if (slot.Active) continue;
        PlaceAtRandomCell(game, slot);
        slot.Active = 1;
        return;
    }
}

bool BoatInBox(const Game& game, const PickupSlot& slot) {
    double cx = slot.CellX * CellSize;
    double cz = slot.CellZ * CellSize;
    double x = game.BoatX;
    double z = game.BoatZ;
    return cx - ReachMinusX <= x && x <= cx + ReachPlusX && cz - ReachZ <= z && z <= cz + ReachZ;
}

// Later in the level and redder is worth more.
int32_t PickupPoints(const Game& game, const PickupSlot& slot) {
    return RoundEven((LevelSeconds - game.TimeLeft) / double(game.Level) * (1.0 + double(slot.Phase)));
}

void LeavePopup(PickupSlot& popup, const PickupSlot& pickup) {
    popup.CellX = pickup.CellX;
    popup.CellZ = pickup.CellZ;
    popup.Phase = pickup.Phase;
    popup.Active = 1;
    popup.Fading = 1;
    popup.Countdown = PopupFrames;
}

void Collect(Game& game, int i) {
    PickupSlot& pickup = game.Pickups[i];
    game.Score += PickupPoints(game, pickup);
    LeavePopup(game.Popups[i], pickup);
    PlaceAtRandomCell(game, pickup);
    PlayWave(game, ShotWave);
    if (game.Life < LifeBackBelow) game.Life += LifeBack;
}

} // namespace

void ShimmerPickups(Game& game, Shimmer* shimmer) {
    // Hidden during the level change: nothing is drawn.
    if (game.TimeLeft == 0) return;
    const auto drawFor = [&](const PickupPool& pool) {
        for (const PickupSlot& slot : pool) {
            if (!slot.Active) continue;
            for (int corner = 0; corner < Shimmer::CornersPerPillar; ++corner) {
                const double number = game.Rng.NextReal();
                if (shimmer != nullptr) shimmer->Numbers[static_cast<size_t>(shimmer->Count++)] = number;
            }
        }
    };
    drawFor(game.Pickups);
    drawFor(game.Popups);
}

void UpdatePickups(Game& game) {
    if (ActivePickups(game) < game.Level) AddPickup(game);
    // Neighbouring slots run a tenth of a radian apart.
    for (int i = 0; i < PickupSlots; ++i) {
        PickupSlot& slot = game.Pickups[i];
        if (slot.Active) slot.Phase = Single(std::sin((double(i) + double(game.FrameCounter)) / 10.0));
    }
}

void CollectPickups(Game& game) {
    // A pickup that has just jumped is not looked at again in this frame.
    for (int i = 0; i < PickupSlots; ++i) {
        const PickupSlot& pickup = game.Pickups[i];
        if (pickup.Active && !pickup.Fading && BoatInBox(game, pickup)) Collect(game, i);
    }
}

void AgePopups(Game& game) {
    for (PickupSlot& popup : game.Popups) {
        if (!popup.Fading) continue;
        if (popup.Countdown > 0) {
            popup.Countdown -= 1;
        } else {
            popup.Active = 0;
            popup.Fading = 0;
        }
    }
}

} // namespace shoals
