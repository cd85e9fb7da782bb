// The boat: turn rate, heading and speed from the keys, the move with its land test, the drawing.
#include "world/Boat.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Game.h"
#include "core/NullPlatform.h"
#include "game/Sound.h"
#include "gl/GlTable.h"
#include "picture/BoatPicture.h"

namespace shoals {
namespace {

// With every point at the same height, the land test gives one answer wherever the boat stands.
void FillGrid(HeightGrid& grid, float height) {
    for (auto& row : grid)
        for (float& point : row) point = height;
}

// Each test starts at full life on open water. Tests of steering go through Frames, while tests of
// the move set Heading and Speed by hand and call MoveBoat directly.
class BoatTest : public ::testing::Test {
  protected:
    std::unique_ptr<Game> owned = std::make_unique<Game>();
    // A reference into owned, so owned has to be declared before it.
    Game& game = *owned;
    NullSoundDevice sound;

    void SetUp() override {
        game.Platform.Sound = &sound;
        game.Sound.OutputReady = true;
        // A fixed seed makes the grounding draws the same in every run.
        game.Rng.Seed(2718);
        game.Life = 100;
        // Grid rows lie 0.05 apart, so 2.225 is midway between row 44 at 2.2 and row 45 at 2.25.
        game.BoatX = game.BoatZ = 2.225f;
        FillGrid(game.Terrain, SeaLevel);
    }

    // The held keys replace those of the call before, but turn rate, heading and speed carry over,
    // so successive calls form one continuous run.
    void Frames(int count, std::initializer_list<int> held) {
        game.Keys = KeyboardSample{};
        for (int key : held) game.Keys.Down[key] = true;
        for (int f = 0; f < count; ++f) SteerBoat(game);
    }
};

// The rate grows by 0.01 a frame while it is below 0.1. Rounding leaves ten steps just short of
// that, so an eleventh is taken and the rate stays at 0.11.
TEST_F(BoatTest, TurnRateSettlesAtElevenHundredthsAfterElevenFrames) {
    Frames(10, {VkLeft});
    EXPECT_LT(game.TurnRate, 0.1) << "ten single-precision steps stay a hair below 0.1";
    Frames(1, {VkLeft});
    EXPECT_NEAR(game.TurnRate, 0.11, 1e-7);
    float heading = game.Heading;
    Frames(5, {VkLeft});
    EXPECT_NEAR(game.TurnRate, 0.11, 1e-7);
    EXPECT_NEAR(game.Heading - heading, 5 * 5.5, 1e-4) << "5.5 degrees a frame, growing to the left";
    // The rate carries no direction: Right takes back a full 5.5 degrees at once, from 27.5 to 22,
    // with no slowing down first.
    Frames(1, {VkRight});
    EXPECT_NEAR(game.Heading - heading, 4 * 5.5, 1e-4);
}

// From 0.11, ten releases leave about 0.01 and the eleventh overshoots zero by a rounding error.
// Unlike the speed, the rate is not set to 0 then.
TEST_F(BoatTest, ReleasedTurnRateEndsAHairBelowZeroAndStays) {
    Frames(11, {VkRight});
    Frames(10, {});
    EXPECT_GT(game.TurnRate, 0.0f);
    Frames(1, {});
    EXPECT_LT(game.TurnRate, 0.0f);
    EXPECT_GT(game.TurnRate, -1e-8f);
    const float hair = game.TurnRate;
    Frames(20, {});
    EXPECT_EQ(game.TurnRate, hair);
}

TEST_F(BoatTest, LeftAndRightTogetherKeepTheHeading) {
    game.Heading = 30.0f;
    // One frame at a time, so that a drift which later frames would cancel still shows.
    for (int f = 0; f < 15; ++f) {
        Frames(1, {VkLeft, VkRight});
        EXPECT_FLOAT_EQ(game.Heading, 30.0f) << "frame " << f;
    }
    EXPECT_NEAR(game.TurnRate, 0.11, 1e-7) << "the turn rate still grows";
}

// Throttle adds 0.005 a frame and coasting takes 0.01, so reaching the top takes 20 frames and
// stopping takes 11, the last one for the rounding remainder.
TEST_F(BoatTest, SpeedReachesAHairAboveATenthAfterTwentyFramesAndCoastsToZero) {
    Frames(19, {VkUp});
    EXPECT_LT(game.Speed, 0.1);
    Frames(1, {VkUp});
    // The speed is compared as a double, and even 0.1f is slightly above the double 0.1.
    EXPECT_GT(game.Speed, 0.1);
    EXPECT_LT(game.Speed, 0.1 + 1e-6);
    const float top = game.Speed;
    Frames(10, {VkUp});
    EXPECT_EQ(game.Speed, top);

    Frames(10, {});
    EXPECT_GT(game.Speed, 0.0f) << "ten coasting steps leave a hair";
    Frames(1, {});
    EXPECT_EQ(game.Speed, 0.0f) << "a negative speed becomes 0";
    Frames(5, {});
    EXPECT_EQ(game.Speed, 0.0f);
}

TEST_F(BoatTest, EnginePlaysOncePerFrameOfUpAlsoAtTopSpeed) {
    Frames(3, {});
    EXPECT_TRUE(sound.Plays.empty());
    // Top speed is reached after 20 frames, so the last five cover the throttle held without gain.
    Frames(25, {VkUp});
    ASSERT_EQ(sound.Plays.size(), 25u);
    for (int wave : sound.Plays) EXPECT_EQ(wave, EngineWave);
    Frames(1, {VkLeft, VkRight});
    EXPECT_EQ(sound.Plays.size(), 25u) << "the Down arrow and turns are no throttle";
}

// The expected move on each axis at speed 0.1.
struct HeadingCase {
    float Heading;
    double Dx, Dz;
};

class BoatHeadings : public BoatTest, public ::testing::WithParamInterface<HeadingCase> {};

// The step is minus the sine on x and minus the cosine on z, times the speed: at 45 degrees, 0.1 *
// 0.7071 off each.
TEST_P(BoatHeadings, MovesOneSpeedAlongTheHeading) {
    game.Heading = GetParam().Heading;
    game.Speed = 0.1f;
    MoveBoat(game);
    EXPECT_NEAR(game.BoatX - 2.225, GetParam().Dx, 1e-6);
    EXPECT_NEAR(game.BoatZ - 2.225, GetParam().Dz, 1e-6);
}

// 450 is a full turn plus 90 and has to move like 90, so a heading needs no wrapping.
INSTANTIATE_TEST_SUITE_P(Degrees, BoatHeadings,
                         ::testing::Values(HeadingCase{0, 0, -0.1}, HeadingCase{90, -0.1, 0},
                                           HeadingCase{180, 0, 0.1}, HeadingCase{-90, 0.1, 0},
                                           HeadingCase{450, -0.1, 0},
                                           HeadingCase{45, -0.0707107, -0.0707107}));

TEST_F(BoatTest, HeadingSineAndCosineFollowTheHeadingInDegrees) {
    game.Heading = 60.0f;
    MoveBoat(game);
    EXPECT_NEAR(game.HeadingSin, 0.8660254, 1e-7);
    EXPECT_NEAR(game.HeadingCos, 0.5, 1e-7);
}

TEST_F(BoatTest, RunningDiagonallyIntoACoastSlidesAlongIt) {
    // Land along x up to 2.15 (grid rows 0..43): the boat at 2.225 heads toward -x and -z.
    for (int i = 0; i <= 43; ++i)
        for (int j = 0; j < GridSize; ++j) game.Terrain[i][j] = 0.2f;
    // The x step would end at 2.225 - 0.0707 = 2.154, next to the land row at 2.15, while z is
    // still over water along the same row.
    game.Heading = 45.0f;
    game.Speed = 0.1f;
    // A copy taken before the move, advanced by hand below to count the draws.
    Random before = game.Rng;
    MoveBoat(game);
    EXPECT_EQ(game.BoatX, 2.225f) << "the blocked axis holds";
    EXPECT_NEAR(game.BoatZ, 2.225 - 0.0707107, 1e-6) << "the free axis moves";
    before.Advance();
    EXPECT_EQ(game.Rng.State, before.State) << "one draw, for the blocked axis only";
}

TEST_F(BoatTest, GroundIsLandFromHeightZeroUp) {
    game.Heading = 0.0f;
    game.Speed = 0.1f;
    FillGrid(game.Terrain, -0.0001f);
    MoveBoat(game);
    EXPECT_NEAR(game.BoatZ, 2.125, 1e-6) << "sunk ground is sailed over";
    FillGrid(game.Terrain, 0.0f);
    const float z = game.BoatZ;
    MoveBoat(game);
    EXPECT_EQ(game.BoatZ, z) << "height 0 is land";
}

// One step along x, and where it has to leave the boat.
struct BorderCase {
    const char* Title;
    float StartX;
    float Heading;
    float Speed;
    float EndX;
    bool Drawn; // a land test (and its draw) happened on the x axis
};

class BoatBorders : public BoatTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BoatBorders, StepsPastTheBorderAreNotMadeAndCostNothing) {
    const BorderCase& c = GetParam();
    // The border rows x = 0 and x = 4.5 are land; the sea between is water.
    for (int j = 0; j < GridSize; ++j) game.Terrain[0][j] = game.Terrain[90][j] = 1.0f;
    game.BoatX = c.StartX;
    game.Heading = c.Heading;
    game.Speed = c.Speed;
    game.Life = 100;
    const uint32_t state = game.Rng.State;
    // The forecast draws from a copy, so the game's own generator stays untouched for the move.
    Random chance = game.Rng;
    const int32_t lifeAfter = c.Drawn && chance.NextReal() < 0.25 ? 99 : 100;
    MoveBoat(game);
    EXPECT_EQ(game.BoatX, c.EndX);
    EXPECT_EQ(game.Life, lifeAfter);
    EXPECT_EQ(game.Rng.State != state, c.Drawn);
}

// A step to 0 or beyond is dropped. One to 0.04 ends at 0.05, and one to 4.46 ends at 4.45. A step
// to 0.01 meets the land of row 0, so the boat holds at 0.06 and a chance is drawn.
INSTANTIATE_TEST_SUITE_P(
    Edges, BoatBorders,
    ::testing::Values(BorderCase{"PastZero", 0.05f, 90, 0.1f, 0.05f, false},
                      BorderCase{"ExactlyZero", 0.05f, 90, 0.05f, 0.05f, false},
                      BorderCase{"PastFarEdge", 4.45f, -90, 0.1f, 4.45f, false},
                      BorderCase{"IntoTheNearStrip", 0.09f, 90, 0.05f, 0.05f, false},
                      BorderCase{"IntoTheFarStrip", 4.41f, -90, 0.05f, 4.45f, false},
                      BorderCase{"IntoTheBorderLand", 0.06f, 90, 0.05f, 0.06f, true}),
    [](const auto& info) { return std::string(info.param.Title); });

// A seed whose next two real draws both fall below the grounding chance.
uint32_t SeedGroundingTwice() {
    // Tries seeds on a generator of its own until one fits, about one in sixteen.
    for (uint32_t seed = 1;; ++seed) {
        Random probe;
        probe.Seed(seed);
        if (probe.NextReal() < 0.25 && probe.NextReal() < 0.25) return seed;
    }
}

// Both axes are tested even at speed 0, and each can cost one point.
TEST_F(BoatTest, StandingOnRisenLandCanCostTwoLifeAFrame) {
    FillGrid(game.Terrain, 0.5f);
    game.Speed = 0.0f;
    game.Rng.Seed(SeedGroundingTwice());
    MoveBoat(game);
    EXPECT_EQ(game.Life, 98);
    EXPECT_EQ(game.BoatX, 2.225f);
    EXPECT_EQ(game.BoatZ, 2.225f);

    // Over many frames each frame costs 0, 1 or 2, about half a point on average.
    game.Life = 10000;
    // At most 2000 points can go, so life never reaches zero and stops the count.
    for (int f = 0; f < 1000; ++f) {
        int32_t before = game.Life;
        MoveBoat(game);
        ASSERT_LE(before - game.Life, 2);
        ASSERT_GE(before - game.Life, 0);
    }
    // 2000 draws at a chance of 0.25 give 500 on average, with a standard deviation of about 19,
    // so 80 leaves wide room.
    EXPECT_NEAR(10000 - game.Life, 500, 80);
}

TEST_F(BoatTest, NoLifeIsTakenAtZeroButTheChancesAreStillDrawn) {
    FillGrid(game.Terrain, 0.5f);
    // With this seed both draws would cost life, so only the zero holds it back.
    game.Rng.Seed(SeedGroundingTwice());
    game.Life = 0;
    Random expected = game.Rng;
    expected.Advance();
    expected.Advance();
    MoveBoat(game);
    EXPECT_EQ(game.Life, 0);
    EXPECT_EQ(game.Rng.State, expected.State);
}

// Records the GL calls of a drawing in rec.
class DrawBoatTest : public BoatTest {
  protected:
    GlRecording rec;
    void SetUp() override {
        // This override hides the base one, which sets up the game and the water.
        BoatTest::SetUp();
        FillRecordingGl(gl, rec);
    }
    // The gl table outlives the fixture, so it must not keep pointing at rec.
    void TearDown() override { FillNullGl(gl); }
};

// A ground height and the height at which the boat is then drawn.
struct FloatCase {
    float Ground;
    float Y;
};

class BoatFloats : public DrawBoatTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(BoatFloats, AboveTheWaterOrTheLandUnderIt) {
    FillGrid(game.Terrain, GetParam().Ground);
    game.Heading = 33.0f;
    DrawBoat(QZMesh{}, game.Terrain, BoatPose{game.BoatX, game.BoatZ, game.Heading, game.HeadingCos},
             game.SineTable);
    // Stops the test before the indexing below could run past the end.
    ASSERT_GE(rec.Calls.size(), 3u);
    EXPECT_EQ(rec.Calls[0].Name, "glTranslatef");
    // Arguments are recorded as doubles and compared exactly, hence the float literals.
    EXPECT_EQ(rec.Calls[0].Args, (std::vector<double>{2.225f, GetParam().Y, 2.225f}));
    EXPECT_EQ(rec.Calls[1].Name, "glScalef");
    EXPECT_EQ(rec.Calls[1].Args, (std::vector<double>{0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(rec.Calls[2].Name, "glRotatef");
    EXPECT_EQ(rec.Calls[2].Args, (std::vector<double>{33, 0, 1, 0}));
    // The outline comes last, in white lines.
    std::vector<GlCall> modes = rec.Named("glPolygonMode");
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back().Args, (std::vector<double>{double(GL_FRONT_AND_BACK), double(GL_LINE)}));
    std::vector<GlCall> colours = rec.Named("glColor4f");
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back().Args, (std::vector<double>{1, 1, 1, 1}));
}

// The boat floats 0.05 above the higher of the ground and 0: ground at -0.01 gives 0.05, ground at
// 0.3 gives 0.35. That sum is made in double and then narrowed, as the exact comparison depends on
// the rounding.
INSTANTIATE_TEST_SUITE_P(Ground, BoatFloats,
                         ::testing::Values(FloatCase{SeaLevel, 0.05f}, FloatCase{-0.01f, 0.05f},
                                           FloatCase{0.0f, 0.05f},
                                           FloatCase{0.3f, static_cast<float>(double(0.3f) + 0.05)}));

} // namespace
} // namespace shoals
