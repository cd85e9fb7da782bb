// The game's invariants the soak checks after every event: places, times and states within their ranges, no NaN,
// the pools within their slots, no error shown.
#include "Invariants.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/Replay.h"

namespace shoals {
namespace {

// Nine significant digits tell any two floats apart, so a boat one step past the edge does not
// print as 4.45. A NaN prints as text too.
std::string Number(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Handles one row or a flat table; the HeightGrid overload below calls it row by row and stops at
// the first bad one.
template <size_t N> bool AllFinite(const std::array<float, N>& values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool AllFinite(const HeightGrid& grid) {
    for (const auto& row : grid)
        if (!AllFinite(row)) return false;
    return true;
}

// Reports the first broken slot, or nothing when all hold. The popups flag adds the countdown
// range, which is not checked for pickups.
Failure CheckPickupPool(const std::array<PickupSlot, PickupSlots>& slots, const char* pool, bool popups) {
    constexpr int32_t LastCell = GridSize - 2; // a pickup stands on one of cells 0..89
    for (size_t i = 0; i < slots.size(); ++i) {
        const PickupSlot& s = slots[i];
        // A free slot may hold stale values, so its cell, phase and countdown are not looked at.
        if (!s.Active && !s.Fading) continue;
        // Only a fading slot gets here inactive, so this one test is enough: fading requires
        // active.
        if (!s.Active) return std::string(pool) + " slot " + std::to_string(i) + " fades but is not active";
        if (s.CellX < 0 || s.CellX > LastCell || s.CellZ < 0 || s.CellZ > LastCell)
            return std::string(pool) + " slot " + std::to_string(i) + " stands off the grid at cell (" +
                   std::to_string(s.CellX) + ", " + std::to_string(s.CellZ) + ")";
        if (!std::isfinite(s.Phase))
            return std::string(pool) + " slot " + std::to_string(i) + " has phase " + Number(s.Phase);
        if (popups && (s.Countdown < 0 || s.Countdown > 80))
            return std::string(pool) + " slot " + std::to_string(i) + " counts down from " +
                   std::to_string(s.Countdown);
    }
    return std::nullopt;
}

Failure CheckPools(const Game& game) {
    constexpr int32_t SprayFrames = 100;
    for (size_t i = 0; i < game.Particles.size(); ++i) {
        const Particle& p = game.Particles[i];
        // Both ends are valid: 0 marks a dead particle and 100 is a full life, so 101 or -1 fails.
        if (p.FramesLeft < 0 || p.FramesLeft > SprayFrames)
            return "particle slot " + std::to_string(i) + " has " + std::to_string(p.FramesLeft) +
                   " frames left";
        // With the last spray slot at 198, the bound is 199: a live particle there or beyond
        // fails, a dead one passes.
        if (p.FramesLeft > 0 && i >= ParticleSlots - 2)
            return "particle slot " + std::to_string(i) + " is alive, but spray spawns in slots 0..198 only";
        if (p.FramesLeft > 0 && !(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z)))
            return "particle slot " + std::to_string(i) + " is not at a finite place";
    }
    int32_t active = 0;
    for (const PickupSlot& s : game.Pickups)
        active += s.Active ? 1 : 0;
    // The level caps the count until the slots run out: at level 3 a fourth active pickup fails.
    // Fading pickups count too, as they are still active.
    if (active > std::min(game.Level, PickupSlots))
        return std::to_string(active) + " pickups afloat at level " + std::to_string(game.Level);
    // The count is checked first, so too many pickups are reported before any fault in a single
    // slot.
    if (Failure failure = CheckPickupPool(game.Pickups, "pickup", false)) return failure;
    return CheckPickupPool(game.Popups, "popup", true);
}

} // namespace

// Every invariant of the game's state that must hold between any two events.
Failure CheckInvariants(const Game& game) {
    // The first broken rule is returned and the rest are skipped, so the order here decides which
    // message a state with several faults gives.
    const float nearEdge = static_cast<float>(0.05), farEdge = static_cast<float>(4.45);
    // Written as a negated "within" because every comparison with NaN is false: a NaN position
    // fails here, whereas testing for "below or above" would let it through.
    if (!(game.BoatX >= nearEdge && game.BoatX <= farEdge && game.BoatZ >= nearEdge && game.BoatZ <= farEdge))
        return "boat off the sea: BoatX " + Number(game.BoatX) + ", BoatZ " + Number(game.BoatZ) +
               " (must be within 0.05..4.45)";
    if (game.TimeLeft < 0 || game.TimeLeft > 50)
        return "TimeLeft " + std::to_string(game.TimeLeft) + " (must be 0..50)";
    if (game.GameState != TitleState && game.GameState != PlayingState && game.GameState != GameOverState)
        return "GameState " + std::to_string(game.GameState) + " (must be 0, 1 or 3)";
    // Only the top is bounded; zero or negative life passes.
    if (game.Life > 100) return "Life " + std::to_string(game.Life) + " (never above 100)";
    if (game.LevelTextureIndex < 0 || game.LevelTextureIndex > 4)
        return "LevelTextureIndex " + std::to_string(game.LevelTextureIndex) + " (must be 0..4)";
    if (game.TrackIndex < 0 || game.TrackIndex > 3)
        return "TrackIndex " + std::to_string(game.TrackIndex) + " (must be 0..3)";
    // Each grid is scanned to the end when it is sound, and tested on its own so that the message
    // can name it.
    if (!AllFinite(game.Terrain)) return "Terrain holds a NaN or an infinity";
    if (!AllFinite(game.TerrainTarget)) return "TerrainTarget holds a NaN or an infinity";
    if (!AllFinite(game.Ripples)) return "Ripples holds a NaN or an infinity";
    if (!AllFinite(game.SineTable)) return "SineTable holds a NaN or an infinity";
    if (Failure failure = CheckPools(game)) return failure;
    // Comes last, so a broken state is reported ahead of the error shown with it. The newest
    // message is quoted, cut by Excerpt to keep the failure short.
    if (!game.ErrorsShown.empty()) return "an error was shown: " + Excerpt(game.ErrorsShown.back(), 200);
    return std::nullopt;
}

} // namespace shoals
