// The boat: the arrow keys turned into turn rate, heading and speed, and the move with its land test.
#include "world/Boat.h"

#include <cmath>

#include "core/Numbers.h"
#include "core/Voices.h"
#include "world/Particles.h"
#include "world/Terrain.h"

namespace shoals {
namespace {

constexpr double TurnStep = 0.01;
constexpr double TopTurnRate = 0.1;
constexpr double DegreesPerTurnRate = 50.0;
constexpr double Throttle = 0.005; // half the coasting loss: the boat gathers speed slowly
constexpr double Coasting = 0.01;
constexpr double TopSpeed = 0.1;
constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double SeaSize = 4.5;
constexpr float NearEdge = static_cast<float>(0.05);
constexpr float FarEdge = static_cast<float>(4.45);
constexpr double GroundingChance = 0.25;
constexpr int32_t SprayFrames = 100;

// The tests come before the changes, so the values can pass 0.1 and 0 by part of a step.
void UpdateTurnRate(Game& game, bool turning) {
    double rate = game.TurnRate;
    if (turning) {
        if (rate < TopTurnRate) game.TurnRate = Single(rate + TurnStep);
    } else if (rate > 0) {
        game.TurnRate = Single(rate - TurnStep);
    }
}

void UpdateHeading(Game& game, bool left, bool right) {
    double turn = double(game.TurnRate) * DegreesPerTurnRate;
    if (right) game.Heading = Single(double(game.Heading) - turn);
    if (left) game.Heading = Single(double(game.Heading) + turn);
}

// Two puffs where the boat stands before this frame's move, each a little above the water.
void ThrowSpray(Game& game) {
    for (int puff = 0; puff < 2; ++puff) {
        double r = game.Rng.NextReal();
        SpawnParticle(game, SprayFrames, game.BoatX, Single(0.05 + r / 200.0), game.BoatZ);
    }
}

void UpdateSpeed(Game& game, bool throttle) {
    if (throttle) {
        if (game.Speed < TopSpeed) game.Speed = Single(double(game.Speed) + Throttle);
        ThrowSpray(game);
        PlayWave(game, EngineWave);
    } else if (game.Speed > 0) {
        game.Speed = Single(double(game.Speed) - Coasting);
    }
    // There is no reverse.
    if (game.Speed < 0) game.Speed = 0;
}

// Land under the probe holds the axis and may cost a point of life; it never pushes the boat back.
void Ground(Game& game) {
    double r = game.Rng.NextReal();
    if (r < GroundingChance && game.Life > 0) game.Life -= 1;
}

// A step outside the open sea square is not made at all: no land test, no draw, no cost.
bool InsideSea(float coordinate) { return coordinate > 0 && coordinate < SeaSize; }

float Clamp(float coordinate) {
    if (coordinate < NearEdge) return NearEdge;
    if (coordinate > FarEdge) return FarEdge;
    return coordinate;
}

void MoveAlongX(Game& game) {
    float nx = Single(double(game.BoatX) - double(game.HeadingSin) * double(game.Speed));
    if (InsideSea(nx)) {
        if (HeightAt(game, nx, game.BoatZ) < 0)
            game.BoatX = nx;
        else
            Ground(game);
    }
    game.BoatX = Clamp(game.BoatX);
}

// Probes at the x already moved this frame, so a diagonal run slides along a coast.
void MoveAlongZ(Game& game) {
    float nz = Single(double(game.BoatZ) - double(game.HeadingCos) * double(game.Speed));
    if (InsideSea(nz)) {
        if (HeightAt(game, game.BoatX, nz) < 0)
            game.BoatZ = nz;
        else
            Ground(game);
    }
    game.BoatZ = Clamp(game.BoatZ);
}

} // namespace

void SteerBoat(Game& game) {
    bool left = game.Keys.Held(VkLeft);
    bool right = game.Keys.Held(VkRight);
    UpdateTurnRate(game, left || right);
    UpdateHeading(game, left, right);
    UpdateSpeed(game, game.Keys.Held(VkUp));
}

void MoveBoat(Game& game) {
    double radians = double(game.Heading) / DegreesPerRadian;
    game.HeadingSin = Single(std::sin(radians));
    game.HeadingCos = Single(std::cos(radians));
    MoveAlongX(game);
    MoveAlongZ(game);
}

} // namespace shoals
