// Pictures between steps: the blend of the views the steps left as a table of cases, the picture at a step's own
// moment, what moves between two steps and what does not, and pictures that change nothing of the game.
#include "picture/InBetween.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>

#include "core/NullPlatform.h"
#include "game/Events.h"
#include "game/Rules.h"
#include "game/StateDump.h"
#include "game/Startup.h"
#include "gl/GlTable.h"
#include "picture/WindowPictures.h"
#include "FakeTextSetter.h"

namespace shoals {
namespace {

using testing::FakeTextSetter;

// ---- the blend ----

// The few values of a step view that a case sets.
struct ViewSpec {
    uint8_t State = PlayingState;
    float X = 0, Z = 0, Heading = 0, Lift = 0, Logo = 0;
    int32_t Counter = 0;
};

ViewSpec Playing(float x, float z, float heading, float lift = 0, float logo = 0) {
    return {PlayingState, x, z, heading, lift, logo, 0};
}
ViewSpec Title(int32_t counter, float logo) {
    return {TitleState, 0, 0, 0, 0, logo, counter};
}
ViewSpec GameOver() {
    return {GameOverState, 0, 0, 0, 0, 0, 0};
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
    view->FrameCounter = spec.Counter;
    return view;
}

struct BlendCase {
    const char* Name;
    std::optional<ViewSpec> Before; // the step before the shown one, where it is known
    ViewSpec Shown, After;
    double Fraction;
    bool Held; // the shown step's own picture: a jump lies between shown and after
    double BoatX, BoatZ, Heading, CameraLift, LogoAlpha, TitleFrames;
};

const BlendCase BlendCases[] = {
    {"HalfWayAlongTheSail", std::nullopt, Playing(1.0f, 2.0f, 10), Playing(1.1f, 1.9f, 15), 0.5, false, 1.05,
     1.95, 12.5, 0, 0, 0},
    {"AtZeroTheShownPicture", Playing(1, 2, 10, 3.2f, 0.8f), Playing(1.0f, 2.0f, 10, 3.0f, 0.7f),
     Playing(1.1f, 1.9f, 15, 3.0f, 0.7f), 0.0, false, 1.0, 2.0, 10, 3.0, 0.7, 0},
    {"HeadingTurnsLeftThroughZero", std::nullopt, Playing(1, 1, 359), Playing(1, 1, 1), 0.5, false, 1, 1, 360,
     0, 0, 0},
    {"HeadingTurnsRightThroughZero", std::nullopt, Playing(1, 1, 1), Playing(1, 1, 359), 0.5, false, 1, 1, 0, 0,
     0, 0},
    {"HeadingShortWayAQuarterOn", std::nullopt, Playing(1, 1, 350), Playing(1, 1, 10), 0.25, false, 1, 1, 355,
     0, 0, 0},
    {"HeadingPastWholeTurns", std::nullopt, Playing(1, 1, 725), Playing(1, 1, 730), 0.5, false, 1, 1, 727.5, 0,
     0, 0},
    // The camera's lift and the logo's fade change before the next step's picture: they go on at the pace
    // they went from the step before.
    {"CameraSinksOnAtTheLastStepsPace", Playing(2, 2, 0, 6.0f), Playing(2, 2, 0, 5.7f), Playing(2, 2, 0, 5.7f),
     0.5, false, 2, 2, 0, 5.55, 0, 0},
    {"CameraRisesOnAtTheLevelsEnd", Playing(2, 2, 0, 4.8f), Playing(2, 2, 0, 5.0f), Playing(2, 2, 0, 5.15f), 0.5,
     false, 2, 2, 0, 5.1, 0, 0},
    {"LogoFadesOutOnAtItsPace", Playing(2, 2, 0, 0, 0.6f), Playing(2, 2, 0, 0, 0.5f), Playing(2, 2, 0, 0, 0.5f),
     0.5, false, 2, 2, 0, 0, 0.45, 0},
    {"WithoutTheStepBeforeTheCameraAndLogoHold", std::nullopt, Playing(2, 2, 0, 5.7f, 0.9f),
     Playing(2, 2, 0, 5.7f, 0.9f), 0.5, false, 2, 2, 0, 5.7, 0.9, 0},
    {"AfterTheTitleThePaceOfPlayIsUnknown", Title(500, 1), Playing(2.225f, 2.225f, 0, 5.7f, 0.9f),
     Playing(2.2f, 2.2f, 0, 5.7f, 0.9f), 0.5, false, 2.2125, 2.2125, 0, 5.7, 0.9, 0},
    {"NewGamePlacesTheBoatAnew", std::nullopt, Playing(4.4f, 0.3f, 80, 1, 0), Playing(2.225f, 2.225f, 0, 1, 0),
     0.5, true, 4.4, 0.3, 80, 1, 0, 0},
    {"TitleToPlayHoldsTheTitle", Title(499, 1), Title(500, 1), Playing(2.225f, 2.225f, 0, 0.2f, 0.9f), 0.5, true,
     0, 0, 0, 0, 1, 500},
    {"PlayToGameOverHoldsThePlay", std::nullopt, Playing(3, 3, 40), GameOver(), 0.75, true, 3, 3, 40, 0, 0, 0},
    {"TitleCounterAndLogoFadeIn", Title(40, 0.45f), Title(41, 0.5f), Title(41, 0.5f), 0.25, false, 0, 0, 0, 0,
     0.5125, 41.25},
    {"TitleCounterWrapHolds", Title(INT32_MAX, 1), Title(INT32_MIN, 1), Title(INT32_MIN, 1), 0.5, false, 0, 0, 0,
     0, 1, double(INT32_MIN)},
};

class BlendTable : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendTable, MovesTowardTheStepsEndOrHoldsAcrossAJump) {
    const BlendCase& c = GetParam();
    const auto shown = MakeView(c.Shown), after = MakeView(c.After);
    const auto before = c.Before ? MakeView(*c.Before) : nullptr;
    auto ripples = std::make_unique<HeightGrid>();
    SineTableValues sine{};
    const PictureMoment moment = BlendViews(before.get(), *shown, *after, c.Fraction, *ripples, sine);
    EXPECT_EQ(moment.Shown, shown.get());
    EXPECT_EQ(moment.Next, c.Held ? shown.get() : after.get());
    EXPECT_EQ(moment.Fraction, c.Held ? 0.0 : c.Fraction);
    EXPECT_NEAR(moment.BoatX, c.BoatX, 1e-5);
    EXPECT_NEAR(moment.BoatZ, c.BoatZ, 1e-5);
    EXPECT_NEAR(moment.Heading, c.Heading, 1e-4);
    EXPECT_NEAR(moment.CameraLift, c.CameraLift, 1e-5);
    EXPECT_NEAR(moment.LogoAlpha, c.LogoAlpha, 1e-6);
    if (shown->GameState == TitleState) {
        EXPECT_EQ(moment.TitleFrames, c.TitleFrames);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendTable, ::testing::ValuesIn(BlendCases),
                         [](const ::testing::TestParamInfo<BlendCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(BlendTest, AtFractionZeroEveryValueIsTheShownOnesBitForBit) {
    auto before = MakeView(Playing(1.2f, 3.4f, 120.0f, 0.13f, 0.433f));
    auto shown = MakeView(Playing(1.2345678f, 3.3333333f, 123.456f, 0.123456f, 0.333f));
    auto after = MakeView(Playing(1.3f, 3.3f, 128.4f, 0.123456f, 0.333f));
    shown->HeadingCos = 0.61803f;
    auto ripples = std::make_unique<HeightGrid>();
    SineTableValues sine{};
    const PictureMoment moment = BlendViews(before.get(), *shown, *after, 0.0, *ripples, sine);
    EXPECT_EQ(moment.BoatX, shown->BoatX);
    EXPECT_EQ(moment.BoatZ, shown->BoatZ);
    EXPECT_EQ(moment.Heading, shown->Heading);
    EXPECT_EQ(moment.HeadingCos, shown->HeadingCos);
    EXPECT_EQ(moment.CameraLift, shown->CameraLift);
    EXPECT_EQ(moment.LogoAlpha, shown->LogoAlpha);
    EXPECT_EQ(moment.Ripples, &shown->Ripples);
    EXPECT_EQ(moment.SineTable, &shown->SineTable);
}

// ---- pictures of a real game ----

// A started-up game on the recording GL table, its pictures drawn by a window's drawing side.
class InBetweenPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        FillRecordingGl(gl, Recording);
        Sound.DataFolder = SHOALS_DATA_DIR;
        PrepareGame(TheGame, Services{&Display, &Sound, &Music, nullptr});
        StartUpGame(TheGame, 4242, {SHOALS_DATA_DIR, &Loaded});
        Pictures->Prepare(TheGame, Loaded);
        Sound.KeepLog = false;
        Recording.Clear();
    }
    void TearDown() override { FillNullGl(gl); }

    void Step(std::initializer_list<int> keys = {}) {
        InputEvent event;
        event.Kind = EventKind::Frame;
        for (int key : keys) event.Keys.Down[key] = true;
        // Every step's picture drawn, and the game as the step left it kept for the pictures between steps.
        if (ApplyEvent(TheGame, event, &Pictures->ViewForNextStep())) {
            Pictures->StepTaken(TheGame, true);
            Pictures->DrawStep(Frame);
        }
    }
    // Playing, with pickups, popups and spray about, and islands that stay as they are.
    void SailAWhile() {
        StartGameAtLevel(TheGame, 5);
        TheGame.TerrainTarget = TheGame.Terrain;
        for (int i = 0; i < 40; ++i) Step({VkUp, VkLeft});
        // A popup fading, as a collected pickup leaves one.
        PickupSlot& popup = TheGame.Popups[3];
        popup = TheGame.Pickups[0];
        popup.Active = popup.Fading = 1;
        popup.Countdown = 50;
        Step({VkUp, VkLeft});
    }
    // The step's picture as it is drawn again, its HUD's texts set already (as a picture between steps finds
    // them).
    std::vector<GlCall> StepPicture(std::initializer_list<int> keys = {}) {
        Step(keys);
        Recording.Clear();
        Pictures->DrawStep(Frame);
        return Recording.Calls;
    }
    // Where the scene ends and the HUD's flat drawing over it begins.
    static size_t SceneEnd(const std::vector<GlCall>& calls) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].Name == "glPushAttrib") return i;
        return calls.size();
    }
    static std::vector<GlCall> Scene(const std::vector<GlCall>& calls) {
        return {calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(SceneEnd(calls))};
    }
    std::vector<GlCall> InBetweenPicture(double fraction) {
        Recording.Clear();
        EXPECT_TRUE(Pictures->DrawBetween(fraction, Frame));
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
    static std::vector<GlCall> Named(const std::vector<GlCall>& calls, const std::string& name) {
        std::vector<GlCall> found;
        for (const GlCall& call : calls)
            if (call.Name == name) found.push_back(call);
        return found;
    }

    GlRecording Recording;
    NullDisplay Display;
    NullSoundDevice Sound;
    NullMusicDevice Music;
    FakeTextSetter Texts;
    const PictureFrame Frame{640, 480};
    std::unique_ptr<Game> Owned = std::make_unique<Game>();
    Game& TheGame = *Owned;
    Assets Loaded;
    std::unique_ptr<WindowPictures> Pictures = std::make_unique<WindowPictures>(Texts);
};

TEST_F(InBetweenPictures, NothingIsDrawnBeforeAStep) {
    EXPECT_FALSE(Pictures->DrawBetween(0.5, Frame));
    EXPECT_TRUE(Recording.Calls.empty());
    Step();
    EXPECT_TRUE(Pictures->DrawBetween(0.5, Frame));
}

// The picture at fraction 0 after a step is, call for call and value for value, the picture that step drew.
TEST_F(InBetweenPictures, AtFractionZeroTheTitleIsTheStepsOwnPicture) {
    for (int i = 0; i < 30; ++i) Step(); // the logo fading in
    const std::vector<GlCall> step = StepPicture();
    ExpectSameCalls(step, InBetweenPicture(0.0));
}

TEST_F(InBetweenPictures, AtFractionZeroPlayIsTheStepsOwnPicture) {
    SailAWhile();
    for (uint8_t quality : {1, 0}) {
        TheGame.HighQuality = quality;
        const std::vector<GlCall> step = StepPicture({VkUp, VkLeft});
        ASSERT_GT(Named(step, "glVertex3f").size(), 100u);
        ExpectSameCalls(step, InBetweenPicture(0.0));
    }
}

TEST_F(InBetweenPictures, AtFractionZeroGameOverIsTheStepsOwnPicture) {
    SailAWhile();
    // A pickup run through in the step gives life back: the step after ends the game then.
    for (int i = 0; i < 5 && TheGame.GameState != GameOverState; ++i) {
        TheGame.Life = 0;
        Step();
    }
    ASSERT_EQ(TheGame.GameState, GameOverState);
    const std::vector<GlCall> step = StepPicture();
    ExpectSameCalls(step, InBetweenPicture(0.0));
}

// Half way between two steps the camera, the boat, the spray and a popup stand half way between the two
// steps' pictures.
TEST_F(InBetweenPictures, HalfWayEverythingThatMovesStandsHalfWay) {
    SailAWhile();
    const std::vector<GlCall> earlier = StepPicture({VkUp, VkLeft});
    const std::vector<GlCall> before = StepPicture({VkUp, VkLeft});
    const std::vector<GlCall> half = InBetweenPicture(0.5);
    const std::vector<GlCall> after = StepPicture({VkUp, VkLeft});
    const auto arg = [](const std::vector<GlCall>& calls, const std::string& name, size_t index, size_t k) {
        return Named(calls, name).at(index).Args.at(k);
    };
    const auto expectHalfWay = [&](const std::string& name, size_t index, size_t k) {
        const double a = arg(before, name, index, k), b = arg(after, name, index, k), h = arg(half, name, index, k);
        EXPECT_NEAR(h, (a + b) / 2, 1e-5 + std::fabs(b - a) * 1e-3) << name << " #" << index << " arg " << k;
        return b - a;
    };
    // The camera follows the boat: its eye moves along x and z.
    EXPECT_NE(expectHalfWay("gluLookAt", 0, 0), 0.0);
    EXPECT_NE(expectHalfWay("gluLookAt", 0, 2), 0.0);
    // It sinks toward the boat half a step on at the pace of the last step.
    const double lift = arg(before, "glTranslatef", 0, 1), lastLift = arg(earlier, "glTranslatef", 0, 1);
    ASSERT_NE(lift, lastLift);
    EXPECT_NEAR(arg(half, "glTranslatef", 0, 1), lift + (lift - lastLift) / 2, 1e-6);
    // The boat's place and heading: the last translation, and the rotation.
    const size_t boatMove = Named(before, "glTranslatef").size() - 1;
    expectHalfWay("glTranslatef", boatMove, 0);
    expectHalfWay("glTranslatef", boatMove, 2);
    EXPECT_NE(expectHalfWay("glRotatef", 0, 0), 0.0);
    // The same calls: nothing new appears between two steps.
    EXPECT_EQ(half.size(), before.size());
    // The popup's opacity: set to 50 frames left, three steps on it shows 47.5 / 80 of the pickups' 0.6.
    bool sawFadingPopup = false;
    for (const GlCall& colour : Named(half, "glColor4f"))
        if (std::fabs(colour.Args[3] - 0.6 * 47.5 / 80) < 1e-6) sawFadingPopup = true;
    EXPECT_TRUE(sawFadingPopup);
}

// The islands and the pillars change with the steps: a picture between two shows the last step's, not the
// islands the game has morphed since, nor another shimmer.
TEST_F(InBetweenPictures, TheIslandsAndPillarsBetweenStepsAreTheLastStepsOwn) {
    SailAWhile();
    TheGame.TerrainTarget[45][45] = 3.0f; // the islands morph toward a peak, a little every step
    TheGame.Terrain[45][45] = 0.5f;
    Step({VkUp});
    const auto islandsAndPillars = [this] {
        std::vector<DrawnBatch> found, scene;
        const size_t sceneEnd = SceneEnd(Recording.Calls);
        for (const DrawnBatch& batch : Recording.Batches)
            if (batch.CallIndex < sceneEnd) scene.push_back(batch);
        for (const DrawnBatch& batch : scene)
            if (batch.Call == "glDrawArrays") found.push_back(batch);
        for (auto batch = scene.rbegin(); batch != scene.rend(); ++batch)
            if (batch->Call == "glBegin" && batch->Mode == GL_QUADS) {
                found.push_back(*batch);
                break;
            }
        return found;
    };
    const HeightGrid shownTerrain = TheGame.Terrain;
    StepPicture({VkUp});
    const std::vector<DrawnBatch> step = islandsAndPillars();
    ASSERT_EQ(step.size(), 2u);
    ASSERT_GT(step[0].Vertices.size(), 0u);
    ASSERT_GT(step[1].Vertices.size(), 0u);
    EXPECT_NE(TheGame.Terrain, shownTerrain) << "the game's islands moved on in the step";
    InBetweenPicture(0.5);
    const std::vector<DrawnBatch> half = islandsAndPillars();
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0].Vertices, step[0].Vertices);
    EXPECT_EQ(half[1].Vertices.size(), step[1].Vertices.size());
    for (size_t k = 0; k < step[1].Vertices.size(); ++k)
        EXPECT_EQ(half[1].Vertices[k].Position, step[1].Vertices[k].Position) << "pillar corner " << k;
}

// An in-between picture reads the views and writes nothing back: the steps that follow run exactly as without
// it.
TEST_F(InBetweenPictures, PicturesBetweenStepsChangeNothingOfTheGame) {
    SailAWhile();
    auto twin = std::make_unique<Game>(TheGame);
    for (int i = 0; i < 20; ++i) {
        const std::string before = DumpState(TheGame);
        for (double f : {0.25, 0.5, 0.75}) Pictures->DrawBetween(f, Frame);
        EXPECT_EQ(DumpState(TheGame), before);
        Step({VkUp, VkLeft});
    }
    std::swap(TheGame, *twin);
    for (int i = 0; i < 20; ++i) Step({VkUp, VkLeft});
    EXPECT_EQ(DumpState(TheGame), DumpState(*twin));
    EXPECT_EQ(TheGame.Rng.State, twin->Rng.State);
}

} // namespace
} // namespace shoals
