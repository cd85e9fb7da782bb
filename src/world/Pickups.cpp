// Pickups on the sea and the popups they leave: placing, collecting, ageing and drawing.
#include "world/Pickups.h"

#include <algorithm>
#include <cmath>

#include "core/Numbers.h"
#include "core/Voices.h"
#include "gl/GlTable.h"

namespace shoals {
namespace {

constexpr int32_t PickupCells = GridSize - 1; // a pickup stands on one of cells 0..89
constexpr double CellSize = 0.05;
constexpr int32_t PopupFrames = 80;
constexpr double LevelSeconds = 50.0;
constexpr int32_t LifeBack = 3;
constexpr int32_t LifeBackBelow = 97; // so pickups never lift life above 99
constexpr double PillarHalf = 0.025;
constexpr float PillarHeight = 2;
constexpr double JitterSpan = 0.05;
constexpr double PickupAlpha = 0.6;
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

// Each vertex shimmers by its own fresh draw, taken in vertex order.
double Jitter(Random& rng) {
    return rng.NextReal() * JitterSpan;
}

// Two crossed upright quads on the water plane, one across x and one across z.
void DrawPillar(Random& rng, const PickupSlot& slot) {
    double cx = slot.CellX * CellSize;
    double cz = slot.CellZ * CellSize;
    float x = Single(cx);
    float z = Single(cz);
    gl.glVertex3f(Single(cx - PillarHalf + Jitter(rng)), 0, z);
    gl.glVertex3f(Single(cx - PillarHalf + Jitter(rng)), PillarHeight, z);
    gl.glVertex3f(Single(cx + PillarHalf + Jitter(rng)), PillarHeight, z);
    gl.glVertex3f(Single(cx + PillarHalf + Jitter(rng)), 0, z);
    gl.glVertex3f(x, 0, Single(cz - PillarHalf + Jitter(rng)));
    gl.glVertex3f(x, PillarHeight, Single(cz - PillarHalf + Jitter(rng)));
    gl.glVertex3f(x, PillarHeight, Single(cz + PillarHalf + Jitter(rng)));
    gl.glVertex3f(x, 0, Single(cz + PillarHalf + Jitter(rng)));
}

// Red at phase 1, blue at 0 and below: OpenGL clamps the components.
void DrawPickup(Random& rng, const PickupSlot& slot) {
    double phase = slot.Phase;
    gl.glColor4f(slot.Phase, 0, Single(1.0 - phase), Single(PickupAlpha));
    DrawPillar(rng, slot);
}

// The pickup's colour, darkening and turning transparent together; a fading popup counts down one a frame.
void DrawPopup(Random& rng, const PickupSlot& slot, double age) {
    double phase = slot.Phase;
    double countdown = slot.Fading ? std::max(0.0, slot.Countdown - age) : double(slot.Countdown);
    double fade = countdown / double(PopupFrames);
    gl.glColor4f(Single(phase * fade), 0, Single((1.0 - phase) * fade), Single(PickupAlpha * fade));
    DrawPillar(rng, slot);
}

} // namespace

void DrawPickups(Game& game) {
    DrawPickups(game.Pickups, game.Popups, game.TimeLeft, game.Rng, 0.0);
}

void DrawPickups(const PickupPool& pickups, const PickupPool& popups, int32_t timeLeft, Random& jitter,
                 double popupAge) {
    // Hidden during the level change.
    if (timeLeft == 0) return;
    gl.glBegin(GL_QUADS);
    for (const PickupSlot& slot : pickups)
        if (slot.Active) DrawPickup(jitter, slot);
    for (const PickupSlot& slot : popups)
        if (slot.Active) DrawPopup(jitter, slot, popupAge);
    gl.glEnd();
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
