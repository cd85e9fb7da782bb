// The texts over the pictures: which texts a picture of each state gets, the paused picture drawn again from the
// views, where a text is placed in pictures of every shape, and what is drawn for them.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "FakeTextSetter.h"
#include "TestGame.h"
#include "game/StateDump.h"
#include "picture/OverlayTexts.h"
#include "picture/WidgetPlaces.h"
#include "picture/WindowPictures.h"
#include "platform/SdlTextSetter.h"

namespace shoals::testing {
namespace {

// ---- which texts ----

struct OverlayCase {
    const char* Name;
    uint8_t State;
    bool Paused, TitleKeys;
    bool KeysLine, PauseWord;
};

class OverlayOfAPicture : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayOfAPicture, NamesTheTitlesKeysAndThePause) {
    const OverlayCase& c = GetParam();
    GameTexts texts;
    texts[TextId::Paused] = "Paused";
    const std::string keysLine = c.TitleKeys ? "Space starts" : "";
    const PictureOverlay overlay = OverlayFor(c.State, c.Paused, keysLine, texts);
    EXPECT_EQ(overlay.KeysLine.Text, c.KeysLine ? &keysLine : nullptr);
    EXPECT_EQ(overlay.PauseWord.Text, c.PauseWord ? &texts[TextId::Paused] : nullptr);
    if (c.KeysLine) {
        EXPECT_DOUBLE_EQ(overlay.KeysLine.Centre, KeysLineCentre);
    }
    if (c.PauseWord) {
        EXPECT_DOUBLE_EQ(overlay.PauseWord.Centre, PauseWordCentre);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, OverlayOfAPicture,
    ::testing::Values(OverlayCase{"Title", TitleState, false, true, true, false},
                      OverlayCase{"TitleWithoutKeys", TitleState, false, false, false, false},
                      OverlayCase{"Playing", PlayingState, false, true, false, false},
                      OverlayCase{"PlayingPaused", PlayingState, true, true, false, true},
                      OverlayCase{"PlayingPausedWithoutKeys", PlayingState, true, false, false, true},
                      OverlayCase{"GameOver", GameOverState, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Between the title's logo and the top of its band, and the word above the middle, where the boat sails.
TEST(OverlayPlaces, TheLineOfKeysLiesUnderTheLogoAndTheWordAboveTheBoat) {
    EXPECT_GT(KeysLineCentre, 0.45);
    EXPECT_LT(KeysLineCentre, 0.5);
    EXPECT_LT(PauseWordCentre, 0.45);
    EXPECT_GT(PauseWordCentre, 0.1); // below the HUD's strip
}

// ---- the pictures' texts and the paused picture ----

// Textured quads drawn, and where: what tells the texts over a picture apart (the line of keys is centred at 228 of
// 480, the word for pause at 160, and the title shows no widget).
struct DrawnQuad {
    double X0, Y0, X1, Y1;
    std::array<double, 4> Colour;
    bool Textured;
    double CentreY() const { return (Y0 + Y1) / 2; }
};

std::vector<DrawnQuad> QuadsOf(const GlRecording& recording) {
    // Whether texturing was on at each call.
    std::vector<bool> textured(recording.Calls.size() + 1, false);
    for (size_t i = 0; i < recording.Calls.size(); ++i) {
        const GlCall& call = recording.Calls[i];
        textured[i + 1] = textured[i];
        if (call.Name == "glEnable" && call.Args[0] == GL_TEXTURE_2D) textured[i + 1] = true;
        if (call.Name == "glDisable" && call.Args[0] == GL_TEXTURE_2D) textured[i + 1] = false;
    }
    std::vector<DrawnQuad> quads;
    for (const DrawnBatch& drawn : recording.Batches) {
        if (drawn.Call != "glBegin" || drawn.Mode != GL_QUADS || drawn.Vertices.size() != 4) continue;
        quads.push_back({drawn.Vertices[0].Position[0], drawn.Vertices[0].Position[1], drawn.Vertices[2].Position[0],
                         drawn.Vertices[2].Position[1], drawn.Vertices[0].Colour, textured[drawn.CallIndex]});
    }
    return quads;
}

// Texture objects as a driver gives them: the recording gives none.
GLuint NextTexture = 100;
void FakeGenTextures(GLsizei n, GLuint* textures) {
    for (GLsizei i = 0; i < n; ++i) textures[i] = ++NextTexture;
}

// Which texts a picture drawn at 640 x 480 carried over it.
struct TextsOver {
    bool KeysLine = false, PauseWord = false;
    bool operator==(const TextsOver&) const = default;
};

TextsOver TextsOverPicture(const GlRecording& recording) {
    TextsOver texts;
    for (const DrawnQuad& quad : QuadsOf(recording)) {
        if (!quad.Textured) continue;
        if (std::abs(quad.CentreY() - 480 * KeysLineCentre) < 1) texts.KeysLine = true;
        if (std::abs(quad.CentreY() - 480 * PauseWordCentre) < 1) texts.PauseWord = true;
    }
    return texts;
}

// A window's pictures over a game on the recording GL table: every step's picture drawn but the still title's,
// which stays on screen, and pictures between steps drawn where a test asks.
class WindowPicturesTexts : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        gl.glGenTextures = &FakeGenTextures;
        TheGame.Texts[TextId::Keys] = "Space starts";
        Window->Prepare(TheGame, Loaded);
    }
    void Step(std::initializer_list<int> keys = {}) {
        InputEvent event;
        event.Kind = EventKind::Frame;
        for (int key : keys) event.Keys.Down[key] = true;
        if (!ApplyEvent(TheGame, event, &Window->ViewForNextStep())) return;
        Window->StepTaken(TheGame, true);
        if (Window->TitleStays()) {
            ++Kept;
            return;
        }
        Recording.Clear();
        Window->DrawStep(Frame);
        Shown.push_back(TextsOverPicture(Recording));
    }
    void StartPlaying() {
        Step({VkSpace});
        for (int step = 0; step < 20; ++step) Step({VkUp, VkLeft});
        ASSERT_EQ(TheGame.GameState, PlayingState);
    }

    FakeTextSetter Texts;
    const PictureFrame Frame{640, 480};
    std::unique_ptr<WindowPictures> Window = std::make_unique<WindowPictures>(Texts, "Space starts");
    std::vector<TextsOver> Shown; // over each step's picture drawn
    int Kept = 0;
};

// The line is part of every title picture drawn; the still title stays on screen as often as without it.
TEST_F(WindowPicturesTexts, EveryTitlePictureHasTheLineAndTheStillTitleStaysStill) {
    for (int step = 0; step < 400; ++step) Step();
    EXPECT_EQ(Kept, 103);
    ASSERT_EQ(Shown.size(), 297u);
    for (const TextsOver& texts : Shown) EXPECT_EQ(texts, (TextsOver{true, false}));
    StartPlaying();
    EXPECT_EQ(Shown.back(), TextsOver{}) << "play has no line of keys";
}

TEST_F(WindowPicturesTexts, NoPausedPictureBeforeTheFirstStep) {
    Recording.Clear();
    EXPECT_FALSE(Window->DrawPaused(Frame));
    EXPECT_TRUE(Recording.Calls.empty());
}

// The paused picture is the last step's, call for call, with the word over it; the next step's has none, and
// drawing it changed nothing of the game.
TEST_F(WindowPicturesTexts, ThePausedPictureIsTheLastStepsWithTheWord) {
    StartPlaying();
    Step({VkUp});
    // The step's picture drawn again: its texts are set already, as the paused picture finds them.
    Recording.Clear();
    Window->DrawStep(Frame);
    const std::vector<std::string> stepCalls = Recording.Names();
    const std::vector<DrawnBatch> stepBatches = Recording.Batches;
    const std::string state = DumpState(TheGame);
    Recording.Clear();
    ASSERT_TRUE(Window->DrawPaused(Frame));
    const std::vector<std::string> pausedCalls = Recording.Names();
    ASSERT_GT(pausedCalls.size(), stepCalls.size());
    EXPECT_EQ(std::vector<std::string>(pausedCalls.begin(), pausedCalls.begin() + stepCalls.size()), stepCalls);
    ASSERT_GT(Recording.Batches.size(), stepBatches.size());
    for (size_t k = 0; k < stepBatches.size(); ++k)
        EXPECT_EQ(Recording.Batches[k].Vertices, stepBatches[k].Vertices) << k;
    EXPECT_EQ(TextsOverPicture(Recording), (TextsOver{false, true}));
    EXPECT_EQ(DumpState(TheGame), state);
    Step({VkUp});
    EXPECT_EQ(Shown.back(), TextsOver{});
}

// Paused after a picture between steps, the picture stays where that one stood.
TEST_F(WindowPicturesTexts, PausedAfterAPictureBetweenStepsItStaysWhereThatOneStood) {
    StartPlaying();
    // What the scene drew: the batches before the flat drawing of the HUD and the texts begins.
    const auto sceneBatches = [this] {
        size_t sceneEnd = Recording.Calls.size();
        for (size_t i = 0; i < Recording.Calls.size() && sceneEnd == Recording.Calls.size(); ++i)
            if (Recording.Calls[i].Name == "glPushAttrib") sceneEnd = i;
        std::vector<DrawnBatch> scene;
        for (const DrawnBatch& batch : Recording.Batches)
            if (batch.CallIndex < sceneEnd) scene.push_back(batch);
        return scene;
    };
    ASSERT_TRUE(Window->DrawBetween(0.4, Frame));
    Recording.Clear();
    ASSERT_TRUE(Window->DrawBetween(0.4, Frame));
    const std::vector<DrawnBatch> between = sceneBatches();
    Recording.Clear();
    ASSERT_TRUE(Window->DrawPaused(Frame));
    const std::vector<DrawnBatch> paused = sceneBatches();
    ASSERT_EQ(paused.size(), between.size());
    for (size_t k = 0; k < between.size(); ++k) EXPECT_EQ(paused[k].Vertices, between[k].Vertices) << k;
    Step({VkUp});
    Recording.Clear();
    ASSERT_TRUE(Window->DrawPaused(Frame));
    const std::vector<DrawnBatch> afterStep = sceneBatches();
    Recording.Clear();
    ASSERT_TRUE(Window->DrawBetween(0.0, Frame));
    const std::vector<DrawnBatch> atZero = sceneBatches();
    ASSERT_EQ(atZero.size(), afterStep.size());
    for (size_t k = 0; k < afterStep.size(); ++k) EXPECT_EQ(atZero[k].Vertices, afterStep[k].Vertices);
}

// ---- where a text goes ----

struct PlaceCase {
    const char* Name;
    int Width, Height;
    bool Widescreen;
    int TextWidth, TextHeight;
    double Centre;
    WidgetRect Expected;
};

class OverlayPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(OverlayPlace, CentredAcrossTheMiddleFourThreeAtItsHeight) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(PlaceOverlayText(c.TextWidth, c.TextHeight, c.Centre, c.Width, c.Height, c.Widescreen), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OverlayPlace,
    ::testing::Values(
        // the design's picture: the line's middle at 228 of 480
        PlaceCase{"Design", 640, 480, false, 476, 16, 0.475, {82, 220, 476, 16}},
        // without widescreen every picture is the design's shape, stretched
        PlaceCase{"Design800", 800, 600, false, 476, 16, 0.475, {162, 277, 476, 16}},
        PlaceCase{"WideWithoutWidescreen", 1280, 720, false, 476, 16, 0.5, {402, 352, 476, 16}},
        // sharp and widescreen on a 16:9 screen: the middle 4:3 is 960 x 720 from 160
        PlaceCase{"SharpWidescreen", 1280, 720, true, 714, 24, 0.475, {283, 330, 714, 24}},
        // scaled and widescreen: 853 x 480, its middle 640 wide from 106
        PlaceCase{"ScaledWidescreen", 853, 480, true, 476, 16, 0.475, {188, 220, 476, 16}},
        // a window narrower than 4:3: the middle 480 x 360 from 140 down
        PlaceCase{"Narrow", 480, 640, true, 200, 40, 1.0 / 3, {140, 240, 200, 40}},
        // a text wider than the middle reaches beyond it on both sides alike
        PlaceCase{"WiderThanTheMiddle", 480, 640, true, 520, 16, 0.5, {-20, 312, 520, 16}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- what the texts over the picture draw ----

class OverlayDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        FillRecordingGl(gl, Recording);
        gl.glGenTextures = &FakeGenTextures;
        std::string error;
        ASSERT_TRUE(Setter.Open(OverlayTexts::Faces(), error)) << error;
    }
    void TearDown() override { FillNullGl(gl); }
    std::vector<DrawnQuad> Draw(const PictureOverlay& overlay, int width = 640, int height = 480,
                                double scale = 1.0, bool widescreen = false) {
        Recording.Clear();
        Renderer.Draw(overlay, PictureFrame{width, height, scale, widescreen});
        return QuadsOf(Recording);
    }

    GlRecording Recording;
    SdlTextSetter Setter; // the real fonts
    OverlayTexts Renderer{Setter};
    const std::string Keys = "Space starts, the arrows steer, Up is the throttle, Esc quits; P pauses";
    const std::string Word = "Paused";
};

TEST_F(OverlayDraw, NothingToDrawCallsNoGlAtAll) {
    Draw(PictureOverlay{});
    EXPECT_TRUE(Recording.Calls.empty());
    const std::string empty;
    Draw(PictureOverlay{{&empty, 0.5}, {}});
    EXPECT_TRUE(Recording.Calls.empty());
}

// The line of keys: its letters alone, quiet (grey, below the logo's white), centred across the picture.
TEST_F(OverlayDraw, TheLineOfKeysIsQuietLettersCentredUnderTheLogo) {
    const auto quads = Draw(PictureOverlay{{&Keys, KeysLineCentre}, {}});
    ASSERT_EQ(quads.size(), 1u);
    const DrawnQuad& line = quads[0];
    EXPECT_TRUE(line.Textured);
    EXPECT_NEAR((line.X0 + line.X1) / 2, 320, 1);
    EXPECT_NEAR((line.Y0 + line.Y1) / 2, 480 * KeysLineCentre, 1);
    EXPECT_GT(line.X1 - line.X0, 300);
    EXPECT_LT(line.X1 - line.X0, 600) << "the line fits the design's width";
    EXPECT_LT(line.Y1 - line.Y0, 20);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(line.Colour[k], 0.5);
        EXPECT_LT(line.Colour[k], 0.8);
    }
    const auto binds = Recording.Named("glBindTexture");
    ASSERT_FALSE(binds.empty());
    EXPECT_EQ(binds.back().Args[1], 0);
    EXPECT_EQ(Recording.Names().front(), "glPushAttrib");
    EXPECT_EQ(Recording.Names().back(), "glPopAttrib");
}

// The word: white letters on a box of black that lets the picture show through, the box around the letters.
TEST_F(OverlayDraw, TheWordIsWhiteOnADarkBoxAroundIt) {
    const auto quads = Draw(PictureOverlay{{}, {&Word, PauseWordCentre}});
    ASSERT_EQ(quads.size(), 2u);
    const DrawnQuad& box = quads[0];
    const DrawnQuad& word = quads[1];
    EXPECT_FALSE(box.Textured);
    EXPECT_EQ(box.Colour[0] + box.Colour[1] + box.Colour[2], 0);
    EXPECT_GT(box.Colour[3], 0.3);
    EXPECT_LT(box.Colour[3], 1);
    EXPECT_TRUE(word.Textured);
    EXPECT_EQ(word.Colour, (std::array<double, 4>{1, 1, 1, 1}));
    EXPECT_LT(box.X0, word.X0);
    EXPECT_GT(box.X1, word.X1);
    EXPECT_LT(box.Y0, word.Y0);
    EXPECT_GT(box.Y1, word.Y1);
    EXPECT_NEAR((word.X0 + word.X1) / 2, 320, 1);
    EXPECT_NEAR((word.Y0 + word.Y1) / 2, 160, 2);
    EXPECT_GT(word.Y1 - word.Y0, 30) << "as large as the game-over heading";
}

// A sharp widescreen picture: the letters set one and a half times as large, centred over the middle 4:3.
TEST_F(OverlayDraw, SharpLettersAreSetLargerAndKeepToTheMiddle) {
    const PictureOverlay overlay{{&Keys, KeysLineCentre}, {}};
    const auto design = Draw(overlay);
    const auto sharp = Draw(overlay, 1280, 720, 1.5, true);
    ASSERT_EQ(design.size(), 1u);
    ASSERT_EQ(sharp.size(), 1u);
    EXPECT_NEAR((sharp[0].X0 + sharp[0].X1) / 2, 640, 1);
    EXPECT_NEAR((sharp[0].Y0 + sharp[0].Y1) / 2, 720 * KeysLineCentre, 1);
    EXPECT_NEAR((sharp[0].X1 - sharp[0].X0) / (design[0].X1 - design[0].X0), 1.5, 0.15);
    EXPECT_GT(Recording.Named("glTexImage2D").size(), 0u) << "set again at the new size, not stretched";
}

} // namespace
} // namespace shoals::testing
