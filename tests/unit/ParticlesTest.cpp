// The spray: spawning from the throttle, ageing, rising, fading, and the pool's last two slots.
#include "world/Particles.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Game.h"
#include "gl/GlTable.h"
#include "picture/Spray.h"
#include "world/Boat.h"

namespace shoals {
namespace {

// Counts the slots with frames left; a slot at 0 is free and keeps its old position.
int LiveParticles(const Game& game) {
    int live = 0;
    for (const Particle& particle : game.Particles) live += particle.FramesLeft > 0 ? 1 : 0;
    return live;
}

class ParticlesTest : public ::testing::Test {
  protected:
    std::unique_ptr<Game> owned = std::make_unique<Game>();
    // Members are initialised in the order they are declared, so owned must stay above this
    // reference.
    Game& game = *owned;
    GlRecording rec;

    void SetUp() override {
        FillRecordingGl(gl, rec);
        // The fixed seed makes each run pick the same slots. Terrain all at sea level keeps land
        // out of the boat's way.
        game.Rng.Seed(161803);
        game.BoatX = game.BoatZ = 2.225f;
        for (auto& row : game.Terrain) row.fill(SeaLevel);
    }
    void TearDown() override { FillNullGl(gl); }

    // The alpha of every point drawn this frame.
    std::vector<double> DrawnAlphas() {
        // Clearing first leaves this draw's calls alone. Each point sets its own colour, so the
        // number of alphas is the number of points drawn.
        rec.Clear();
        DrawParticles(game.Particles, game.Particles, 0.0);
        std::vector<double> alphas;
        for (const GlCall& call : rec.Named("glColor4f")) alphas.push_back(call.Args[3]);
        return alphas;
    }
};

TEST_F(ParticlesTest, EachFrameOfUpSpawnsTwoWhereTheBoatWasBeforeItMoved) {
    // A seed whose two spawns pick different slots.
    uint32_t seed = 1;
    int first = 0, second = 0;
    double r1 = 0, r2 = 0;
    for (;; ++seed) {
        // The probe must draw in the very order the boat's spawns do: a real for the height, then
        // a slot, twice over. A change to that order in the spawning code makes the expected slots
        // and heights wrong.
        Random probe;
        probe.Seed(seed);
        r1 = probe.NextReal();
        first = probe.Next(199);
        r2 = probe.NextReal();
        second = probe.Next(199);
        // With equal slots the second spawn would overwrite the first, leaving one live particle
        // instead of two.
        if (first != second) break;
    }
    game.Rng.Seed(seed);
    game.Speed = 0.1f;
    game.Keys.Down[VkUp] = true;
    // Steering spawns and moving comes after, which is why both particles sit at exactly 2.225.
    SteerBoat(game);
    MoveBoat(game);

    ASSERT_EQ(LiveParticles(game), 2);
    for (auto [slot, r] : {std::pair{first, r1}, std::pair{second, r2}}) {
        const Particle& p = game.Particles[slot];
        EXPECT_EQ(p.FramesLeft, 100);
        EXPECT_EQ(p.X, 2.225f);
        EXPECT_EQ(p.Z, 2.225f);
        // The height is 0.05 plus up to 0.005: a draw of 0.5 gives 0.0525.
        EXPECT_EQ(p.Y, static_cast<float>(0.05 + r / 200.0));
        EXPECT_GE(p.Y, 0.05f);
        EXPECT_LT(p.Y, 0.0551f);
    }
    EXPECT_LT(game.BoatZ, 2.2f) << "the boat sails away from its spray";
}

TEST_F(ParticlesTest, NoSprayWithoutTheThrottle) {
    game.Speed = 0.1f;
    game.Keys.Down[VkLeft] = true;
    const uint32_t state = game.Rng.State;
    SteerBoat(game);
    EXPECT_EQ(LiveParticles(game), 0);
    // Turning must not use up random numbers either, or whatever is drawn from this generator
    // later would change.
    EXPECT_EQ(game.Rng.State, state);
}

TEST_F(ParticlesTest, VisibleForNinetyNineFramesFadingFromPoint99ToPoint01) {
    SpawnParticle(game, 100, 1.0f, 0.05f, 2.0f);
    // The first ageing takes 100 to 99, so the first picture has alpha 0.99. After 99 more the
    // count is 0 and the point is gone.
    AgeParticles(game); // the frame it was spawned in
    for (int frame = 1; frame <= 99; ++frame) {
        std::vector<double> alphas = DrawnAlphas();
        ASSERT_EQ(alphas.size(), 1u) << "frame " << frame;
        EXPECT_NEAR(alphas[0], (100 - frame) / 100.0, 1e-7) << "frame " << frame;
        AgeParticles(game);
    }
    EXPECT_TRUE(DrawnAlphas().empty());
    EXPECT_EQ(LiveParticles(game), 0);
    // The slot was picked at random and is dead by now, so it is found by its X. A hundred ageings
    // have lifted it 99 times, from 0.05 to 0.248.
    for (const Particle& particle : game.Particles) {
        if (particle.X != 1.0f) continue;
        EXPECT_NEAR(particle.Y, 0.05 + 99 * 0.002, 1e-5) << "rose 0.002 a frame for 99 frames";
        EXPECT_EQ(particle.Z, 2.0f) << "no sideways drift";
    }
    // Ageing a dead slot must leave it at 0, not take it below.
    AgeParticles(game);
    for (const Particle& particle : game.Particles) EXPECT_GE(particle.FramesLeft, 0);
}

TEST_F(ParticlesTest, DrawsCyanPointsThroughIslandsThenRestoresTheDepthTest) {
    game.Particles[7] = Particle{1.0f, 2.0f, 3.0f, 40};
    // No spawn picks slot 200, so it is filled by hand. Alpha is the frames left over 100: 0.4 for
    // the 40 in slot 7 and 0.1 here.
    game.Particles[200] = Particle{4.0f, 5.0f, 6.0f, 10}; // the draw covers the whole pool
    DrawParticles(game.Particles, game.Particles, 0.0);
    const std::vector<std::string> expected = {"glHint",    "glDisable",  "glBegin",   "glColor4f", "glVertex3f",
                                               "glColor4f", "glVertex3f", "glEnd",     "glEnable"};
    ASSERT_EQ(rec.Names(), expected);
    EXPECT_EQ(rec.Calls[0].Args, (std::vector<double>{double(GL_POINT_SMOOTH_HINT), double(GL_NICEST)}));
    EXPECT_EQ(rec.Calls[1].Args, (std::vector<double>{double(GL_DEPTH_TEST)}));
    EXPECT_EQ(rec.Calls[2].Args, (std::vector<double>{double(GL_POINTS)}));
    EXPECT_EQ(rec.Calls[3].Args, (std::vector<double>{0, 1, 1, double(0.4f)}));
    EXPECT_EQ(rec.Calls[4].Args, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(rec.Calls[5].Args, (std::vector<double>{0, 1, 1, double(0.1f)}));
    EXPECT_EQ(rec.Calls[8].Args, (std::vector<double>{double(GL_DEPTH_TEST)}));
}

TEST_F(ParticlesTest, TheLastTwoSlotsNeverComeAlive) {
    std::array<bool, ParticleSlots> hit{};
    // Slots come from Next(199), which gives 0 to 198. Nothing ages here, so a slot once hit stays
    // alive, and 20000 spawns come to about 100 a slot.
    for (int spawn = 0; spawn < 20000; ++spawn) {
        SpawnParticle(game, 100, 0, 0, 0);
        for (int i = 0; i < ParticleSlots; ++i)
            if (game.Particles[i].FramesLeft > 0) hit[i] = true;
        ASSERT_EQ(game.Particles[199].FramesLeft, 0);
        ASSERT_EQ(game.Particles[200].FramesLeft, 0);
    }
    for (int i = 0; i < 199; ++i) EXPECT_TRUE(hit[i]) << "slot " << i << " is reachable";
}

TEST_F(ParticlesTest, TwoSpawnsOnTheSameSlotLeaveOnlyTheSecond) {
    uint32_t seed = 1;
    for (;; ++seed) {
        Random probe;
        probe.Seed(seed);
        // Two spawns called directly draw one slot number each. The order in which the two sides
        // are evaluated does not matter, as they are just compared for equality.
        if (probe.Next(199) == probe.Next(199)) break;
    }
    game.Rng.Seed(seed);
    SpawnParticle(game, 100, 1.0f, 0.05f, 1.0f);
    // The second has fewer frames left than the first, so this also shows that a spawn replaces a
    // longer-lived particle.
    SpawnParticle(game, 50, 3.0f, 0.05f, 3.0f);
    ASSERT_EQ(LiveParticles(game), 1);
    for (const Particle& particle : game.Particles)
        if (particle.FramesLeft > 0) {
            EXPECT_EQ(particle.X, 3.0f);
            EXPECT_EQ(particle.FramesLeft, 50);
        }
}

TEST_F(ParticlesTest, HeldThrottleKeepsFewerThanTheWholePoolAlive) {
    game.Keys.Down[VkUp] = true;
    for (int frame = 0; frame < 1000; ++frame) {
        SteerBoat(game);
        AgeParticles(game);
        // Two spawns a frame, each alive after 99 ageings at most, give no more than 198. Spawns
        // that land on a live slot bring the usual number down to about 125, hence the lower bound
        // of 100 below.
        ASSERT_LT(LiveParticles(game), 199);
    }
    EXPECT_GT(LiveParticles(game), 100);
}

} // namespace
} // namespace shoals
