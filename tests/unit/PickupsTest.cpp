// Pickups and popups: one per level number, the score, the life given back, the popup's fade, the drawing.
#include "world/Pickups.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Game.h"
#include "core/NullPlatform.h"
#include "game/Sound.h"
#include "gl/GlTable.h"
#include "picture/Pillars.h"

namespace shoals {
namespace {

// Active is a number used as a flag: a nonzero value of whatever size counts as one.
int ActivePickups(const Game& game) {
    int count = 0;
    for (const PickupSlot& slot : game.Pickups) count += slot.Active ? 1 : 0;
    return count;
}

// A game in play with level 1, 30 left on the clock, life 50 and the boat at (2, 2). Tests change
// only what they need, so expected values elsewhere (53 after a pickup, 56 after two) rest on
// these defaults.
class PickupsTest : public ::testing::Test {
  protected:
    std::unique_ptr<Game> owned = std::make_unique<Game>();
    // Bound to what owned holds, so it has to be declared after it: members are initialised in the
    // order of declaration.
    Game& game = *owned;
    NullSoundDevice sound;
    GlRecording rec;

    void SetUp() override {
        // gl is shared by the whole test program, not by this fixture. It records into rec from
        // here on, and TearDown must put the null table back before rec is destroyed.
        FillRecordingGl(gl, rec);
        game.Platform.Sound = &sound;
        game.Sound.OutputReady = true;
        // A fixed seed keeps runs alike. Tests that predict a draw copy the generator first and
        // step the copy.
        game.Rng.Seed(314159);
        game.Level = 1;
        game.TimeLeft = 30;
        game.Life = 50;
        game.BoatX = game.BoatZ = 2.0f;
    }
    void TearDown() override { FillNullGl(gl); }

    // The step's shimmer draws, and the pillars drawn from what the step left.
    void ShimmerAndDraw() {
        // Has to come before the drawing: this call takes the random numbers and fills shimmer,
        // which DrawPickups then reads.
        ShimmerPickups(game, shimmer.get());
        DrawPickups(game.Pickups, game.Popups, game.Popups, game.TimeLeft, *shimmer, 0.0);
    }
    std::unique_ptr<Shimmer> shimmer = std::make_unique<Shimmer>();

    // A pickup centred at world (2, 2), under the boat.
    PickupSlot& PickupUnderBoat(int slot, float phase) {
        PickupSlot& pickup = game.Pickups[slot];
        // A cell is 0.05 wide, so 40 * 0.05 = 2.0, where SetUp puts the boat. Fading and Countdown
        // keep what the slot held.
        pickup.CellX = pickup.CellZ = 40;
        pickup.Active = 1;
        pickup.Phase = phase;
        return pickup;
    }
};

TEST_F(PickupsTest, OnePerLevelNumberAddedOneAFrame) {
    for (int frame = 1; frame <= 10; ++frame) {
        UpdatePickups(game);
        EXPECT_EQ(ActivePickups(game), 1) << "level 1, frame " << frame;
    }
    // Level 1 left one pickup, so the counts run 2, 3, 4 and then stay at 4.
    game.Level = 4;
    for (int frame = 1; frame <= 10; ++frame) {
        UpdatePickups(game);
        EXPECT_EQ(ActivePickups(game), std::min(1 + frame, 4)) << "level 4, frame " << frame;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(game.Pickups[i].CellX, 0);
        EXPECT_LT(game.Pickups[i].CellX, 90);
        EXPECT_GE(game.Pickups[i].CellZ, 0);
        EXPECT_LT(game.Pickups[i].CellZ, 90);
    }
}

// Slots 0 and 2 are taken and level 3 wants one more, so the gap at 1 must be filled before slot 3
// is thought of.
TEST_F(PickupsTest, NewPickupTakesTheLowestFreeSlotWithTwoDraws) {
    game.Level = 3;
    game.Pickups[0].Active = 1;
    game.Pickups[2].Active = 1;
    // A copy, not a reference: it yields the numbers the update is about to draw without using
    // them up. The column is drawn before the row, and swapping them would change where pickups
    // land.
    Random expected = game.Rng;
    int x = expected.Next(90), z = expected.Next(90);
    UpdatePickups(game);
    EXPECT_TRUE(game.Pickups[1].Active);
    EXPECT_EQ(game.Pickups[1].CellX, x);
    EXPECT_EQ(game.Pickups[1].CellZ, z);
    EXPECT_EQ(game.Rng.State, expected.State);
    UpdatePickups(game);
    EXPECT_EQ(game.Rng.State, expected.State) << "a full level draws nothing";
}

// The phase is sin(0.1 * (FrameCounter + slot)): 0.5 for slot 0 and 0.6 for slot 1. Slot 1 is
// filled only by the second call, so a new pickup has its phase from the frame it appears in.
TEST_F(PickupsTest, PhaseRunsATenthOfARadianAheadPerSlot) {
    game.FrameCounter = 5;
    game.Level = 2;
    UpdatePickups(game);
    UpdatePickups(game);
    EXPECT_NEAR(game.Pickups[0].Phase, 0.4794255386, 1e-7); // sin(0.5)
    EXPECT_NEAR(game.Pickups[1].Phase, 0.5646424734, 1e-7); // sin(0.6)
    EXPECT_EQ(game.Pickups[2].Phase, 0.0f) << "free slots keep their phase";
}

// The level asks for more pickups than there are slots, so the count alone never ends the search;
// the end of the array has to.
TEST_F(PickupsTest, SearchForAFreeSlotStopsAtTheLastSlot) {
    game.Level = 150;
    for (int frame = 0; frame < 120; ++frame) UpdatePickups(game);
    EXPECT_EQ(ActivePickups(game), PickupSlots);
    const uint32_t state = game.Rng.State;
    UpdatePickups(game);
    EXPECT_EQ(game.Rng.State, state) << "no slot left, no pickup placed";
}

struct ScoreCase {
    const char* Title;
    int32_t TimeLeft;
    int32_t Level;
    float Phase;
    int32_t Points;
};

class PickupScore : public PickupsTest, public ::testing::WithParamInterface<ScoreCase> {};

// The points are (50 - TimeLeft) * (1 + Phase) / Level, rounded to a whole number, with a half
// going to the even neighbour.
TEST_P(PickupScore, LaterAndRedderIsWorthMore) {
    const ScoreCase& c = GetParam();
    game.TimeLeft = c.TimeLeft;
    game.Level = c.Level;
    game.Score = 1000;
    PickupUnderBoat(0, c.Phase);
    CollectPickups(game);
    EXPECT_EQ(game.Score, 1000 + c.Points);
    EXPECT_TRUE(game.Popups[0].Active) << "a pickup worth nothing still leaves a popup";
    EXPECT_EQ(game.Life, 53) << "and still gives life";
}

// Traced: level 3 at 0 gives 50 * 1 / 3 = 16.67, so 17. At 45 on level 2, 5 / 2 = 2.5 goes down to
// 2; at 43, 7 / 2 = 3.5 goes up to 4. RedHalfway is 30 * 1.5 / 2 = 22.5, so 22.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickupScore,
    ::testing::Values(ScoreCase{"FirstSecond", 50, 1, 1.0f, 0}, ScoreCase{"BluestPhase", 10, 1, -1.0f, 0},
                      ScoreCase{"LevelChangeIsTheMost", 0, 1, 1.0f, 100},
                      ScoreCase{"LevelChangeLevelThree", 0, 3, 0.0f, 17},
                      ScoreCase{"HalfGoesToEvenDown", 45, 2, 0.0f, 2},
                      ScoreCase{"HalfGoesToEvenUp", 43, 2, 0.0f, 4},
                      ScoreCase{"RedHalfway", 20, 2, 0.5f, 22}),
    [](const auto& info) { return std::string(info.param.Title); });

struct LifeCase {
    int32_t Before;
    int32_t After;
};

class PickupLife : public PickupsTest, public ::testing::WithParamInterface<LifeCase> {};

// The three points are given whole or not at all: 96 becomes 99, but 97 stays 97 instead of being
// topped up. A life already at 100 is not cut back, and one below zero is raised like the others.
TEST_P(PickupLife, NeverLiftsLifeAboveNinetyNine) {
    game.Life = GetParam().Before;
    PickupUnderBoat(0, 0.0f);
    CollectPickups(game);
    EXPECT_EQ(game.Life, GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(Values, PickupLife,
                         ::testing::Values(LifeCase{96, 99}, LifeCase{97, 97}, LifeCase{98, 98},
                                           LifeCase{99, 99}, LifeCase{100, 100}, LifeCase{-1, 2},
                                           LifeCase{1, 4}));

struct BoxCase {
    float X, Z;
    bool Taken;
};

class PickupBox : public PickupsTest, public ::testing::WithParamInterface<BoxCase> {};

// About the pickup's centre the boat is taken from 0.25 below to about 0.15 above in x, and within
// about 0.15 either way in z. The popup in the same slot tells whether it was taken.
TEST_P(PickupBox, ReachesFurtherTowardMinusX) {
    PickupUnderBoat(0, 0.0f); // centre (2, 2)
    game.BoatX = GetParam().X;
    game.BoatZ = GetParam().Z;
    CollectPickups(game);
    EXPECT_EQ(game.Popups[0].Active != 0, GetParam().Taken);
}

// 1.75 itself is inside; the other edges are bracketed by 0.01 on each side. The last case lies
// near a corner, which a rounded shape of the same reach would miss.
INSTANTIATE_TEST_SUITE_P(Edges, PickupBox,
                         ::testing::Values(BoxCase{2.0f, 2.0f, true}, BoxCase{1.75f, 2.0f, true},
                                           BoxCase{1.74f, 2.0f, false}, BoxCase{2.14f, 2.0f, true},
                                           BoxCase{2.16f, 2.0f, false}, BoxCase{2.0f, 1.86f, true},
                                           BoxCase{2.0f, 1.84f, false}, BoxCase{2.0f, 2.14f, true},
                                           BoxCase{2.0f, 2.16f, false}, BoxCase{1.8f, 1.86f, true}));

// The popup takes the old cell and phase before the pickup is given its new cell; the other way
// round it would appear at the new place. It uses the pickup's own slot number, here 5.
TEST_F(PickupsTest, CollectedPickupLeavesAPopupJumpsAndPlaysTheShot) {
    PickupUnderBoat(5, 0.25f);
    Random expected = game.Rng;
    int x = expected.Next(90), z = expected.Next(90);
    CollectPickups(game);

    const PickupSlot& popup = game.Popups[5];
    EXPECT_TRUE(popup.Active);
    EXPECT_TRUE(popup.Fading);
    EXPECT_EQ(popup.Countdown, 80);
    EXPECT_EQ(popup.CellX, 40);
    EXPECT_EQ(popup.CellZ, 40);
    EXPECT_EQ(popup.Phase, 0.25f);
    const PickupSlot& pickup = game.Pickups[5];
    EXPECT_TRUE(pickup.Active) << "moved, never removed";
    EXPECT_FALSE(pickup.Fading);
    EXPECT_EQ(pickup.CellX, x);
    EXPECT_EQ(pickup.CellZ, z);
    EXPECT_EQ(game.Rng.State, expected.State);
    EXPECT_EQ(sound.Plays, std::vector<int>{ShotWave});
}

// Both lie under the boat and each is paid by its own phase: 50 * 2 / 2 = 50 and 50 * 1 / 2 = 25.
// Collecting still works with no time left, though nothing is drawn then.
TEST_F(PickupsTest, TwoPickupsInOneFrame) {
    game.Level = 2;
    game.TimeLeft = 0;
    PickupUnderBoat(0, 1.0f);
    PickupUnderBoat(1, 0.0f);
    game.Score = 0;
    CollectPickups(game);
    EXPECT_EQ(game.Score, 50 + 25);
    EXPECT_EQ(game.Life, 56);
    EXPECT_TRUE(game.Popups[0].Active);
    EXPECT_TRUE(game.Popups[1].Active);
    EXPECT_EQ(sound.Plays, (std::vector<int>{ShotWave, ShotWave}));
}

TEST_F(PickupsTest, InactivePickupsAreNotTaken) {
    PickupUnderBoat(0, 1.0f).Active = 0;
    const uint32_t state = game.Rng.State;
    CollectPickups(game);
    EXPECT_FALSE(game.Popups[0].Active);
    EXPECT_EQ(game.Rng.State, state);
    EXPECT_TRUE(sound.Plays.empty());
}

// The first call takes the countdown from 80 to 79, the eightieth to 0, and the popup is still
// active there. Only the call after that frees it, 81 in all.
TEST_F(PickupsTest, PopupIsDrawnEightyFramesThenFreed) {
    PickupUnderBoat(0, 0.0f);
    CollectPickups(game);
    AgePopups(game); // the frame it was made in
    for (int frame = 1; frame <= 80; ++frame) {
        ASSERT_TRUE(game.Popups[0].Active) << "frame " << frame;
        EXPECT_EQ(game.Popups[0].Countdown, 80 - frame);
        AgePopups(game);
    }
    EXPECT_FALSE(game.Popups[0].Active);
    EXPECT_FALSE(game.Popups[0].Fading);
}

// A slot holds one popup, so collecting the same pickup again with 50 frames left starts over at
// 80 with the new phase; the old popup is lost.
TEST_F(PickupsTest, SecondCollectionReplacesAFadingPopup) {
    PickupUnderBoat(0, 0.0f);
    CollectPickups(game);
    for (int frame = 0; frame < 30; ++frame) AgePopups(game);
    PickupUnderBoat(0, -0.5f);
    CollectPickups(game);
    EXPECT_EQ(game.Popups[0].Countdown, 80);
    EXPECT_EQ(game.Popups[0].Phase, -0.5f);
}

// Both a pickup and a popup are present, so the silence comes from TimeLeft being 0. Not even an
// empty batch is made, and the shimmer leaves the generator alone.
TEST_F(PickupsTest, NothingIsDrawnDuringTheLevelChange) {
    PickupUnderBoat(0, 0.5f);
    game.Popups[3] = PickupSlot{10, 10, 1, 0.5f, 1, 40};
    game.TimeLeft = 0;
    const uint32_t state = game.Rng.State;
    ShimmerAndDraw();
    EXPECT_TRUE(rec.Calls.empty());
    EXPECT_EQ(game.Rng.State, state);
}

// The pickup sits in a higher slot than the popup, so the order of the calls shows that pickups go
// first whatever their slots.
TEST_F(PickupsTest, PickupsThenPopupsInOneBatchOfShimmeringPillars) {
    game.Pickups[3] = PickupSlot{40, 20, 1, 0.25f, 0, 0};
    game.Popups[1] = PickupSlot{10, 60, 1, 0.5f, 1, 40};
    Random jitter = game.Rng;
    ShimmerAndDraw();

    std::vector<std::string> expectedNames = {"glBegin", "glColor4f"};
    for (int v = 0; v < 8; ++v) expectedNames.push_back("glVertex3f");
    expectedNames.push_back("glColor4f");
    for (int v = 0; v < 8; ++v) expectedNames.push_back("glVertex3f");
    expectedNames.push_back("glEnd");
    ASSERT_EQ(rec.Names(), expectedNames);
    EXPECT_EQ(rec.Calls[0].Args, (std::vector<double>{double(GL_QUADS)}));
    // A phase of 0.25 gives red 0.25 and blue 0.75. The alpha goes through float because glColor4f
    // takes floats, and 0.6 as a float is not equal to 0.6 as a double.
    EXPECT_EQ(rec.Calls[1].Args, (std::vector<double>{0.25f, 0, 0.75f, double(static_cast<float>(0.6))}));
    // The popup at half its fade: its colour and alpha halved.
    EXPECT_EQ(rec.Calls[10].Args, (std::vector<double>{0.25f, 0, 0.25f, double(static_cast<float>(0.3))}));

    // The pickup's pillar at (2, 1): a fresh jitter per vertex, in vertex order.
    const double cx = 40 * 0.05, cz = 20 * 0.05;
    // Two upright quads crossing at the centre: the first four vertices spread along x at a fixed
    // z, the last four along z at a fixed x.
    const double offsets[8] = {-0.025, -0.025, 0.025, 0.025, -0.025, -0.025, 0.025, 0.025};
    const double heights[8] = {0, 2, 2, 0, 0, 2, 2, 0};
    for (int v = 0; v < 8; ++v) {
        const std::vector<double>& args = rec.Calls[2 + v].Args;
        // Summed in double and narrowed once at the end; narrowing sooner could change the last
        // bit and fail the exact comparison.
        double shifted = static_cast<float>((v < 4 ? cx : cz) + offsets[v] + jitter.NextReal() * 0.05);
        SCOPED_TRACE("vertex " + std::to_string(v + 1));
        EXPECT_EQ(args[0], v < 4 ? shifted : double(static_cast<float>(cx)));
        EXPECT_EQ(args[1], heights[v]);
        EXPECT_EQ(args[2], v < 4 ? double(static_cast<float>(cz)) : shifted);
    }
    // Steps past the popup's eight draws, whose vertices are not checked here, so that the two
    // generators can be compared.
    for (int v = 0; v < 8; ++v) jitter.NextReal();
    EXPECT_EQ(game.Rng.State, jitter.State) << "sixteen draws, one per vertex";
}

// A run without pictures makes the same draws: where later pickups land never depends on a picture.
TEST_F(PickupsTest, TheShimmerDrawsTheSameWithoutAPicture) {
    game.Pickups[3] = PickupSlot{40, 20, 1, 0.25f, 0, 0};
    game.Pickups[9] = PickupSlot{41, 21, 1, 0.5f, 0, 0};
    game.Popups[1] = PickupSlot{10, 60, 1, 0.5f, 1, 40};
    // Copied before either call, so both games start from the same generator state. With a null
    // shimmer the numbers are still drawn, only not kept.
    const auto withPicture = std::make_unique<Game>(game);
    ShimmerPickups(*withPicture, shimmer.get());
    ShimmerPickups(game, nullptr);
    EXPECT_EQ(game.Rng.State, withPicture->Rng.State);
    // Three pillars of eight vertices, two pickups and one popup.
    EXPECT_EQ(shimmer->Count, 24);
}

// Unlike the level change, a sea with nothing in it while time is left still opens and closes a
// batch.
TEST_F(PickupsTest, EmptySeaStillMakesItsBatch) {
    ShimmerAndDraw();
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"glBegin", "glEnd"}));
}

} // namespace
} // namespace shoals
