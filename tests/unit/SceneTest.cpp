// The scene's rules: the camera's descent and rise, the waves and the sine table.
#include "world/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Game.h"

namespace shoals {
namespace {

class SceneTest : public ::testing::Test {
  protected:
    std::unique_ptr<Game> owned = std::make_unique<Game>();
    Game& game = *owned;

    void SetUp() override {
        game.BoatX = game.BoatZ = 2.225f;
        game.TimeLeft = 50;
    }
};

struct DescentCase {
    int Frames;
    double Lift;
};

class CameraDescent : public SceneTest, public ::testing::WithParamInterface<DescentCase> {};

TEST_P(CameraDescent, KeepsNinetyFivePercentAFrame) {
    game.CameraLift = 6.0f;
    for (int f = 0; f < GetParam().Frames; ++f) LowerCamera(game);
    EXPECT_NEAR(game.CameraLift, GetParam().Lift, 5e-4);
    EXPECT_GT(game.CameraLift, 0.0f) << "no cut-off";
}

INSTANTIATE_TEST_SUITE_P(Frames, CameraDescent,
                         ::testing::Values(DescentCase{1, 5.7}, DescentCase{20, 2.1509},
                                           DescentCase{60, 0.2764}, DescentCase{100, 0.0355}));

// During a level change (no time left) the camera does not sink: it rises, step by step, at the level's end.
TEST_F(SceneTest, WithNoTimeLeftTheCameraDoesNotSink) {
    game.CameraLift = 6.0f;
    game.TimeLeft = 0;
    LowerCamera(game);
    EXPECT_EQ(game.CameraLift, 6.0f);
}

TEST_F(SceneTest, CameraRisesFromTheWaterPastSixInTwentyFiveCalls) {
    game.CameraLift = 0.0f;
    int calls = 0;
    while (game.CameraLift < 6.0f && calls < 100) {
        RaiseCamera(game);
        ++calls;
    }
    EXPECT_EQ(calls, 25);
    EXPECT_NEAR(game.CameraLift, 6.033, 1e-3);
}

TEST_F(SceneTest, WavesAdvanceTheCounterRipplesAndTheFirstHundredSines) {
    game.FrameCounter = 0;
    game.SineTable.fill(9.0f);
    AnimateWaves(game);

    EXPECT_EQ(game.FrameCounter, 1);
    // sin(0.1) * cos(0.1) / 50 and sin(1.1) * cos(2.1) / 50.
    EXPECT_NEAR(game.Ripples[0][0], 0.0019866933, 1e-9);
    EXPECT_NEAR(game.Ripples[1][2], -0.0089984513, 1e-9);
    for (const auto& row : game.Ripples)
        for (float point : row) ASSERT_LE(std::fabs(point), 0.02f);
    // sin(3k/100 + 1/50).
    EXPECT_NEAR(game.SineTable[0], std::sin(0.02), 1e-7);
    EXPECT_NEAR(game.SineTable[100], std::sin(3.02), 1e-7);
    EXPECT_EQ(game.SineTable[101], 9.0f) << "entries past 100 keep the title's values";
}

// The ripples are taken row by row and column by column; every point must still be the very float the formula
// gives it on its own, also far into a long game where the phase is large.
TEST_F(SceneTest, EveryRippleIsTheFormulasOwnFloat) {
    for (int32_t counter : {0, 1, 62, 313, 99999, 2147483646}) {
        game.FrameCounter = counter;
        AnimateWaves(game);
        const double phase = (counter + 1) / 10.0;
        for (int i = 0; i < GridSize; ++i)
            for (int j = 0; j < GridSize; ++j)
                ASSERT_EQ(game.Ripples[i][j], static_cast<float>(std::sin(i + phase) * std::cos(j + phase) / 50.0))
                    << "counter " << counter << ", point " << i << ", " << j;
    }
}

TEST_F(SceneTest, TitleRefreshWritesTheWholeSineTableAndNoMore) {
    game.FrameCounter = 50;
    RefreshSineTable(game, 1000);
    EXPECT_NEAR(game.SineTable[1000], std::sin(30.0 + 1.0), 1e-6);
    game.SineTable.fill(0.0f);
    RefreshSineTable(game, 5000); // asks past the table: stops at its end
    EXPECT_NEAR(game.SineTable[1000], std::sin(31.0), 1e-6);
}

} // namespace
} // namespace shoals
