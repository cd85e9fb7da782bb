// Pictures between steps: the blend of two step views as a table of cases, the picture at a step's own
// moment, and pictures that change nothing of the game.
#include "game/InBetween.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>

#include "core/NullPlatform.h"
#include "game/DataFolder.h"
#include "game/Frame.h"
#include "game/Rules.h"
#include "game/StateDump.h"
#include "gl/GlTable.h"

namespace shoals {
namespace {

// ---- the blend ----

enum class From { Older, Newer };

// The few values of a step view that a case sets.
struct ViewSpec {
    uint8_t State = 1;
    float X = 0, Z = 0, Heading = 0, Lift = 0, Logo = 0;
    int32_t Counter = 0;
};

ViewSpec Playing(float x, float z, float heading, float lift = 0, float logo = 0) {
    return {1, x, z, heading, lift, logo, 0};
}
ViewSpec Title(int32_t counter, float logo) {
    return {0, 0, 0, 0, 0, logo, counter};
}
ViewSpec GameOver() {
    return {3, 0, 0, 0, 0, 0, 0};
}

// Step views are large: made on the heap.
std::unique_ptr<StepView> MakeView(const ViewSpec& spec) {
    auto view = std::make_unique<StepView>();
    view->GameState = spec.State;
    view->BoatX = spec.X;
    view->BoatZ = spec.Z;
    view->Heading = spec.Heading;
    view->CameraLift = spec.Lift;
    view->LogoAlpha = spec.Logo;
    view->TitleCounter = spec.Counter;
    return view;
}

struct BlendCase {
    const char* Name;
    ViewSpec Older, Newer;
    double Fraction;
    From Base;
    double BoatX, BoatZ, Heading, CameraLift, LogoAlpha, TitleFrames;
};

const BlendCase BlendCases[] = {
    {"HalfWayAlongTheSail", Playing(1.0f, 2.0f, 10), Playing(1.1f, 1.9f, 15), 0.5, From::Older, 1.05, 1.95,
     12.5, 0, 0, 0},
    {"AtZeroTheOlderPicture", Playing(1.0f, 2.0f, 10, 3.0f, 0.7f), Playing(1.1f, 1.9f, 15, 2.85f, 0.6f), 0.0,
     From::Older, 1.0, 2.0, 10, 3.0, 0.7, 0},
    {"HeadingTurnsLeftThroughZero", Playing(1, 1, 359), Playing(1, 1, 1), 0.5, From::Older, 1, 1, 360, 0, 0,
     0},
    {"HeadingTurnsRightThroughZero", Playing(1, 1, 1), Playing(1, 1, 359), 0.5, From::Older, 1, 1, 0, 0, 0,
     0},
    {"HeadingShortWayAQuarterOn", Playing(1, 1, 350), Playing(1, 1, 10), 0.25, From::Older, 1, 1, 355, 0, 0,
     0},
    {"HeadingPastWholeTurns", Playing(1, 1, 725), Playing(1, 1, 730), 0.5, From::Older, 1, 1, 727.5, 0, 0, 0},
    {"CameraRisesAtTheLevelsEnd", Playing(2, 2, 0, 5.0f), Playing(2, 2, 0, 5.15f), 0.5, From::Older, 2, 2, 0,
     5.075, 0, 0},
    {"LogoFadesOut", Playing(2, 2, 0, 0, 0.5f), Playing(2, 2, 0, 0, 0.4f), 0.5, From::Older, 2, 2, 0, 0, 0.45,
     0},
    {"NewGamePlacesTheBoatAnew", Playing(4.4f, 0.3f, 80, 1, 0), Playing(2.225f, 2.225f, 0, 1, 0), 0.5,
     From::Newer, 2.225, 2.225, 0, 1, 0, 0},
    {"TitleToPlayShowsPlay", Title(500, 1), Playing(2.225f, 2.225f, 0, 0.2f, 0.9f), 0.5, From::Newer, 2.225,
     2.225, 0, 0.2, 0.9, 0},
    {"PlayToGameOverShowsGameOver", Playing(3, 3, 40), GameOver(), 0.75, From::Newer, 0, 0, 0, 0, 0, 0},
    {"TitleCounterAndLogoFadeIn", Title(41, 0.5f), Title(42, 0.55f), 0.25, From::Older, 0, 0, 0, 0, 0.5125,
     41.25},
    {"TitleCounterWrapIsAJump", Title(INT32_MAX, 1), Title(INT32_MIN, 1), 0.5, From::Newer, 0, 0, 0, 0, 1,
     double(INT32_MIN)},
};

class BlendTable : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendTable, BlendsOrTakesTheNewerAcrossAJump) {
    const BlendCase& c = GetParam();
    const auto older = MakeView(c.Older), newer = MakeView(c.Newer);
    const Blend blend = BlendViews(*older, *newer, c.Fraction);
    EXPECT_EQ(blend.Base, c.Base == From::Older ? older.get() : newer.get());
    EXPECT_EQ(blend.Fraction, c.Base == From::Older ? c.Fraction : 0.0);
    EXPECT_NEAR(blend.BoatX, c.BoatX, 1e-5);
    EXPECT_NEAR(blend.BoatZ, c.BoatZ, 1e-5);
    EXPECT_NEAR(blend.Heading, c.Heading, 1e-4);
    EXPECT_NEAR(blend.CameraLift, c.CameraLift, 1e-5);
    EXPECT_NEAR(blend.LogoAlpha, c.LogoAlpha, 1e-6);
    if (blend.Base->GameState == 0) {
        EXPECT_EQ(blend.TitleFrames, c.TitleFrames);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendTable, ::testing::ValuesIn(BlendCases),
                         [](const ::testing::TestParamInfo<BlendCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(BlendTest, AtFractionZeroEveryValueIsTheOlderOnesBitForBit) {
    auto older = MakeView(Playing(1.2345678f, 3.3333333f, 123.456f, 0.123456f, 0.333f));
    auto newer = MakeView(Playing(1.3f, 3.3f, 128.4f, 0.11f, 0.2f));
    older->HeadingCos = 0.61803f;
    const Blend blend = BlendViews(*older, *newer, 0.0);
    EXPECT_EQ(blend.BoatX, older->BoatX);
    EXPECT_EQ(blend.BoatZ, older->BoatZ);
    EXPECT_EQ(blend.Heading, older->Heading);
    EXPECT_EQ(blend.HeadingCos, older->HeadingCos);
    EXPECT_EQ(blend.CameraLift, older->CameraLift);
    EXPECT_EQ(blend.LogoAlpha, older->LogoAlpha);
}

// ---- pictures of a real game ----

// A started-up game on the recording GL table.
class InBetweenPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        FillRecordingGl(gl, Recording);
        PrepareGame(TheGame, Services{&Screen, &Sound, &Music, nullptr});
        FormCreate(TheGame, 4242);
        Sound.KeepLog = false;
        Recording.Clear();
    }
    void TearDown() override { FillNullGl(gl); }

    void Step(std::initializer_list<int> keys = {}) {
        InputEvent event;
        event.Kind = EventKind::Frame;
        for (int key : keys)
            event.Keys.Down[key] = true;
        ApplyEvent(TheGame, event);
        History->Capture(TheGame);
    }
    // Playing, with pickups, popups and spray about, and islands that stay as they are in the next step.
    void SailAWhile() {
        StartGameAtLevel(TheGame, 5);
        History->Capture(TheGame);
        for (int i = 0; i < 40; ++i)
            Step({VkUp, VkLeft});
        // A popup fading, as a collected pickup leaves one.
        PickupSlot& popup = TheGame.Popups[3];
        popup = TheGame.Pickups[0];
        popup.Active = popup.Fading = 1;
        popup.Countdown = 50;
        TheGame.TerrainTarget = TheGame.Terrain;
        History->Capture(TheGame);
    }
    std::vector<GlCall> StepPicture(std::initializer_list<int> keys = {}) {
        Recording.Clear();
        Step(keys);
        return Recording.Calls;
    }
    std::vector<GlCall> InBetweenPicture(double fraction) {
        Recording.Clear();
        EXPECT_TRUE(History->Draw(TheGame, fraction));
        return Recording.Calls;
    }

    static void ExpectSameCalls(const std::vector<GlCall>& expected, const std::vector<GlCall>& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(expected[i].Name, actual[i].Name) << "call " << i;
            ASSERT_EQ(expected[i].Args, actual[i].Args) << "call " << i << " " << expected[i].Name;
            ASSERT_EQ(expected[i].Pointer, actual[i].Pointer) << "call " << i << " " << expected[i].Name;
        }
    }

    std::unique_ptr<PrivateDataFolder> Folder = std::make_unique<PrivateDataFolder>(SHOALS_DATA_DIR);
    GlRecording Recording;
    NullDisplay Screen;
    NullSoundDevice Sound;
    NullMusicDevice Music;
    std::unique_ptr<Game> Owned = std::make_unique<Game>();
    Game& TheGame = *Owned;
    std::unique_ptr<StepHistory> History = std::make_unique<StepHistory>();
};

TEST_F(InBetweenPictures, NothingIsDrawnBeforeTwoStepsWereSeen) {
    EXPECT_FALSE(History->Draw(TheGame, 0.5));
    History->Capture(TheGame);
    EXPECT_FALSE(History->Draw(TheGame, 0.5));
    EXPECT_TRUE(Recording.Calls.empty());
    Step();
    EXPECT_TRUE(History->Draw(TheGame, 0.5));
    History->Forget();
    EXPECT_FALSE(History->Draw(TheGame, 0.5));
}

// The picture at fraction 0 after a step is, call for call and value for value, the picture that step drew.
TEST_F(InBetweenPictures, AtFractionZeroTheTitleIsTheStepsOwnPicture) {
    History->Capture(TheGame);
    for (int i = 0; i < 30; ++i)
        Step(); // the logo fading in
    const std::vector<GlCall> step = StepPicture();
    ExpectSameCalls(step, InBetweenPicture(0.0));
}

TEST_F(InBetweenPictures, AtFractionZeroPlayIsTheStepsOwnPicture) {
    SailAWhile();
    for (uint8_t quality : {1, 0}) {
        TheGame.HighQuality = quality;
        TheGame.TerrainTarget = TheGame.Terrain;
        History->Capture(TheGame);
        const std::vector<GlCall> step = StepPicture({VkUp, VkLeft});
        ASSERT_GT(Recording.Named("glVertex3f").size(), 100u);
        ExpectSameCalls(step, InBetweenPicture(0.0));
    }
}

TEST_F(InBetweenPictures, AtFractionZeroGameOverIsTheStepsOwnPicture) {
    SailAWhile();
    // A pickup run through in the step gives life back: the step after ends the game then.
    for (int i = 0; i < 5 && TheGame.GameState != 3; ++i) {
        TheGame.Life = 0;
        Step();
    }
    ASSERT_EQ(TheGame.GameState, 3);
    const std::vector<GlCall> step = StepPicture();
    ExpectSameCalls(step, InBetweenPicture(0.0));
}

// Half way between two steps the camera, the boat, the spray and a popup stand half way between the two
// steps' pictures.
TEST_F(InBetweenPictures, HalfWayEverythingThatMovesStandsHalfWay) {
    SailAWhile();
    const std::vector<GlCall> before = StepPicture({VkUp, VkLeft});
    const std::vector<GlCall> half = InBetweenPicture(0.5);
    const std::vector<GlCall> after = StepPicture({VkUp, VkLeft});
    const auto named = [](const std::vector<GlCall>& calls, const std::string& name) {
        std::vector<GlCall> found;
        for (const GlCall& call : calls)
            if (call.Name == name) found.push_back(call);
        return found;
    };
    const auto expectHalfWay = [&](const std::string& name, size_t index, size_t arg) {
        const double a = named(before, name).at(index).Args.at(arg);
        const double b = named(after, name).at(index).Args.at(arg);
        const double h = named(half, name).at(index).Args.at(arg);
        EXPECT_NEAR(h, (a + b) / 2, 1e-5 + std::fabs(b - a) * 1e-3)
            << name << " #" << index << " arg " << arg;
        return b - a;
    };
    // The camera follows the boat: its eye moves along x and z.
    EXPECT_NE(expectHalfWay("gluLookAt", 0, 0), 0.0);
    EXPECT_NE(expectHalfWay("gluLookAt", 0, 2), 0.0);
    // The boat's place and heading: the first translation after the sea's shift, and the rotation.
    const size_t boatMove = named(before, "glTranslatef").size() - 1;
    expectHalfWay("glTranslatef", boatMove, 0);
    expectHalfWay("glTranslatef", boatMove, 2);
    EXPECT_NE(expectHalfWay("glRotatef", 0, 0), 0.0);
    // The same number of calls: nothing new appears between two steps.
    EXPECT_EQ(half.size(), before.size());
    // The popup's opacity.
    const std::vector<GlCall> colours = named(half, "glColor4f");
    bool sawFadingPopup = false;
    for (size_t i = 0; i < colours.size(); ++i) {
        const double alpha = colours[i].Args[3];
        // 50 left, half a frame on: 49.5 / 80 of the pickups' 0.6.
        if (std::fabs(alpha - 0.6 * 49.5 / 80) < 1e-6) sawFadingPopup = true;
    }
    EXPECT_TRUE(sawFadingPopup);
}

// An in-between picture reads the game and writes nothing back: the steps that follow run exactly as without
// it.
TEST_F(InBetweenPictures, PicturesBetweenStepsChangeNothingOfTheGame) {
    SailAWhile();
    auto twin = std::make_unique<Game>(TheGame);
    auto twinHistory = std::make_unique<StepHistory>(*History);
    for (int i = 0; i < 20; ++i) {
        const std::string before = DumpState(TheGame);
        for (double f : {0.25, 0.5, 0.75})
            History->Draw(TheGame, f);
        EXPECT_EQ(DumpState(TheGame), before);
        Step({VkUp, VkLeft});
    }
    std::swap(TheGame, *twin);
    std::swap(History, twinHistory);
    for (int i = 0; i < 20; ++i)
        Step({VkUp, VkLeft});
    EXPECT_EQ(DumpState(TheGame), DumpState(*twin));
    EXPECT_EQ(TheGame.Rng.State, twin->Rng.State);
}

} // namespace
} // namespace shoals
