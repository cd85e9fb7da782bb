// Drawing the pickups and popups: two crossed upright quads each, red to blue by phase, shimmering.
#include "picture/Pillars.h"

#include <algorithm>

#include "core/Numbers.h"
#include "gl/GlTable.h"
#include "world/Pickups.h"

namespace shoals {
namespace {

constexpr double CellSize = 0.05;
constexpr double PillarHalf = 0.025;
constexpr float PillarHeight = 2;
constexpr double ShimmerSpan = 0.05;
constexpr double PickupAlpha = 0.6;

// The step's shimmer numbers, one for each corner in drawing order.
class ShimmerCursor {
  public:
    explicit ShimmerCursor(const Shimmer& shimmer) : Numbers(shimmer) {}
    double Next() {
        // The step drew one number for every corner shown: running out would be a fault of the step's.
        if (At >= Numbers.Count) return 0;
        return Numbers.Numbers[static_cast<size_t>(At++)] * ShimmerSpan;
    }

  private:
    const Shimmer& Numbers;
    int32_t At = 0;
};

// Two crossed upright quads on the water plane, one across x and one across z.
void DrawPillar(ShimmerCursor& shimmer, const PickupSlot& slot) {
    double cx = slot.CellX * CellSize;
    double cz = slot.CellZ * CellSize;
    float x = Single(cx);
    float z = Single(cz);
    gl.glVertex3f(Single(cx - PillarHalf + shimmer.Next()), 0, z);
    gl.glVertex3f(Single(cx - PillarHalf + shimmer.Next()), PillarHeight, z);
    gl.glVertex3f(Single(cx + PillarHalf + shimmer.Next()), PillarHeight, z);
    gl.glVertex3f(Single(cx + PillarHalf + shimmer.Next()), 0, z);
    gl.glVertex3f(x, 0, Single(cz - PillarHalf + shimmer.Next()));
    gl.glVertex3f(x, PillarHeight, Single(cz - PillarHalf + shimmer.Next()));
    gl.glVertex3f(x, PillarHeight, Single(cz + PillarHalf + shimmer.Next()));
    gl.glVertex3f(x, 0, Single(cz + PillarHalf + shimmer.Next()));
}

// Red at phase 1, blue at 0 and below: OpenGL clamps the components.
void DrawPickup(ShimmerCursor& shimmer, const PickupSlot& slot) {
    double phase = slot.Phase;
    gl.glColor4f(slot.Phase, 0, Single(1.0 - phase), Single(PickupAlpha));
    DrawPillar(shimmer, slot);
}

// The same popup a frame further into its fading.
bool FadesOnIn(const PickupSlot& shown, const PickupSlot& next) {
    return next.Active && next.Fading && next.CellX == shown.CellX && next.CellZ == shown.CellZ &&
           next.Countdown == shown.Countdown - 1;
}

// The pickup's colour, darkening and turning transparent together as the countdown runs out.
void DrawPopup(ShimmerCursor& shimmer, const PickupSlot& slot, const PickupSlot& next, double fraction) {
    double phase = slot.Phase;
    double countdown = slot.Countdown;
    if (slot.Fading && fraction != 0 && FadesOnIn(slot, next))
        countdown = std::max(0.0, countdown + (double(next.Countdown) - countdown) * fraction);
    double fade = countdown / double(PopupFrames);
    gl.glColor4f(Single(phase * fade), 0, Single((1.0 - phase) * fade), Single(PickupAlpha * fade));
    DrawPillar(shimmer, slot);
}

} // namespace

void DrawPickups(const PickupPool& pickups, const PickupPool& popups, const PickupPool& nextPopups,
                 int32_t timeLeft, const Shimmer& shimmer, double fraction) {
    // Hidden during the level change.
    if (timeLeft == 0) return;
    ShimmerCursor cursor(shimmer);
    gl.glBegin(GL_QUADS);
    for (const PickupSlot& slot : pickups)
        if (slot.Active) DrawPickup(cursor, slot);
    for (size_t k = 0; k < popups.size(); ++k)
        if (popups[k].Active) DrawPopup(cursor, popups[k], nextPopups[k], fraction);
    gl.glEnd();
}

} // namespace shoals
