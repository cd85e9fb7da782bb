// The HUD without a window: the platform's fonts found and sized, and the GL calls the drawing side records for
// each widget, its texts set in the real fonts.
#include "picture/HudPicture.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "gl/GlTable.h"
#include "platform/Fonts.h"
#include "platform/SdlTextSetter.h"

namespace shoals {
namespace {

// ---- Fonts ----

struct FaceCase {
    const char* Face;
    // The bare file name; the directory depends on the machine and is stripped before comparing.
    const char* File;
    const char* Family;
};

class FontFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FontFaceTest, DesignFaceFindsItsDejaVuStandIn) {
    FontChoice choice;
    ASSERT_TRUE(FindFont(GetParam().Face, choice));
    // If the path has no slash, rfind gives npos, and adding one wraps to 0, so the whole string
    // is compared.
    EXPECT_EQ(choice.File.substr(choice.File.rfind('/') + 1), GetParam().File);
    EXPECT_EQ(choice.Family, GetParam().Family);
}

INSTANTIATE_TEST_SUITE_P(Faces, FontFaceTest,
                         ::testing::Values(FaceCase{"Fixedsys", "DejaVuSansMono.ttf", "DejaVu Sans Mono"},
                                           FaceCase{"Arial Black", "DejaVuSans-Bold.ttf", "DejaVu Sans"},
                                           FaceCase{"MS Sans Serif", "DejaVuSans.ttf", "DejaVu Sans"}));

// Starts SDL_ttf before each test and shuts it down afterwards. A test owns the fonts it opens and
// has to close them before it ends, because TTF_Quit runs right after the body.
class TtfSession : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override { TTF_Quit(); }
    // Null means either that no font was found for the face or that its file could not be opened
    // at this height, so callers check before use.
    static TTF_Font* Open(const char* face, int height) {
        FontChoice choice;
        if (!FindFont(face, choice)) return nullptr;
        return OpenFontForHeight(choice.File, height);
    }
};

TEST_F(TtfSession, EveryDesignHeightIsMetWithinAPixel) {
    const std::vector<std::pair<const char*, int>> designFonts = {
        {"Fixedsys", 8},     {"Fixedsys", 11},    {"Arial Black", 13},  {"Arial Black", 21},
        {"Arial Black", 24}, {"Arial Black", 32}, {"MS Sans Serif", 11}};
    for (const auto& [face, height] : designFonts) {
        TTF_Font* font = Open(face, height);
        ASSERT_NE(font, nullptr) << face;
        // The height compared is capitals plus descent, not the point size given to SDL_ttf. For a
        // design height of 11, anything from 10 to 12 passes.
        EXPECT_NEAR(CapPlusDescent(font), height, 1) << face << " " << height;
        TTF_CloseFont(font);
    }
}

TEST_F(TtfSession, GameTextsHaveEveryGlyphInEveryFace) {
    // Holds the Cyrillic captions, the digits and punctuation, and some rarer capitals that a
    // typed name may contain.
    const std::u32string texts = U"<Уровень 1>Время:000Счет:-0123456789Вы занялиМесто:Места нетуИмя - ЁёЖЩЪЫЭЮЯ";
    for (const char* face : {"Fixedsys", "Arial Black", "MS Sans Serif"}) {
        TTF_Font* font = Open(face, 13);
        ASSERT_NE(font, nullptr);
        // The cast makes the message print the code point as a hexadecimal number instead of a
        // character.
        for (char32_t c : texts) EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << face << " U+" << std::hex << static_cast<uint32_t>(c);
        TTF_CloseFont(font);
    }
}

TEST_F(TtfSession, MissingFontFileIsNoFont) { EXPECT_EQ(OpenFontForHeight("/nonexistent/font.ttf", 12), nullptr); }

// ---- Drawing, through the recording GL table ----

struct Quad {
    // The first and third vertices of the quad, which are opposite corners. The tests expect them
    // to be the top left and the bottom right, with y growing downwards.
    float X0, Y0, X1, Y1;
    float R, G, B;
    bool Textured;
    // The binding in force when the quad was drawn. It says something about the quad only when
    // Textured is set, since a binding outlasts glDisable.
    GLuint Texture;
    int Width() const { return static_cast<int>(X1 - X0); }
    int Height() const { return static_cast<int>(Y1 - Y0); }
};

// The tolerance absorbs the rounding between float and the recorded double. Alpha is not compared.
bool Same(const Quad& q, float r, float g, float b) {
    return std::abs(q.R - r) < 1e-3f && std::abs(q.G - g) < 1e-3f && std::abs(q.B - b) < 1e-3f;
}
constexpr float Green = 174.0f / 255.0f;

// The quads drawn, with the colour, texture switch and binding in force for each.
std::vector<Quad> QuadsOf(const GlRecording& recording) {
    // Replays the recorded calls as a small state machine: colour, texture switch and binding
    // carry over from call to call, and a quad takes whatever is current at its glEnd. Only a
    // glBegin(GL_QUADS) block with exactly four vertices yields a quad, so several quads batched
    // into one block would not appear here.
    std::vector<Quad> quads;
    // White is GL's own initial colour, so a quad drawn before any glColor4f is reported as white.
    float r = 1, g = 1, b = 1;
    bool textured = false, inQuad = false;
    GLuint bound = 0;
    std::vector<std::pair<float, float>> corners;
    for (const GlCall& call : recording.Calls) {
        if (call.Name == "glColor4f") r = static_cast<float>(call.Args[0]), g = static_cast<float>(call.Args[1]),
                                      b = static_cast<float>(call.Args[2]);
        else if (call.Name == "glEnable" && call.Args[0] == GL_TEXTURE_2D) textured = true;
        else if (call.Name == "glDisable" && call.Args[0] == GL_TEXTURE_2D) textured = false;
        else if (call.Name == "glBindTexture") bound = static_cast<GLuint>(call.Args[1]);
        else if (call.Name == "glBegin") inQuad = call.Args[0] == GL_QUADS, corners.clear();
        else if (call.Name == "glVertex2f" && inQuad)
            corners.emplace_back(static_cast<float>(call.Args[0]), static_cast<float>(call.Args[1]));
        else if (call.Name == "glEnd" && inQuad && corners.size() == 4)
            quads.push_back({corners[0].first, corners[0].second, corners[2].first, corners[2].second, r, g, b,
                             textured, bound});
    }
    return quads;
}

// Counts on through all the tests and never starts again, so two textures never share a name. The
// first name is 1, because 0 is GL's default texture and must stay distinguishable from a texture
// of the HUD.
GLuint NextTexture = 0;
void FakeGenTextures(GLsizei n, GLuint* textures) {
    for (GLsizei i = 0; i < n; ++i) textures[i] = ++NextTexture;
}

// The game-over screen: strip hidden, name box focused with its caret behind the fourth and last
// letter, and a caption in every table line so that each one draws a text.
Widgets GameOverWidgets() {
    Widgets ui;
    InitialiseWidgets(ui);
    ui.Strip.Visible = false;
    ui.ScorePanel.Caption = "Счет:1234";
    ui.PlaceLabel.Caption = "Место:3";
    ui.NameBox.Visible = true;
    ui.NameBox.Text = U"Вася";
    ui.NameBox.Caret = 4;
    ui.Focus = FocusOwner::NameBox;
    for (size_t k = 0; k < ui.TableLines.size(); ++k) ui.TableLines[k].Caption = " - 0";
    return ui;
}

// The screen during play: with both game-over panels hidden, only the strip is left to draw.
Widgets PlayingWidgets() {
    Widgets ui;
    InitialiseWidgets(ui);
    ui.ScorePanel.Visible = false;
    ui.TablePanel.Visible = false;
    return ui;
}

// Sends the drawing through a recording GL table, so no window or context is needed. The table is
// a global, so it is saved first and put back in TearDown; otherwise later tests would go on
// recording into a fixture that no longer exists.
class HudDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Saved = gl;
        FillRecordingGl(gl, Recording);
        // Has to follow FillRecordingGl, which sets up the table this entry replaces. The tests
        // need distinct, non-zero texture names.
        gl.glGenTextures = &FakeGenTextures;
        std::string error;
        ASSERT_TRUE(Setter.Open(HudPicture::Faces(), error)) << error;
    }
    void TearDown() override { gl = Saved; }
    // Clears the recording first, so afterwards it holds the calls of this draw alone. The
    // renderer is the same one each time, so textures and measurements carry over from earlier
    // draws in the test.
    std::vector<Quad> DrawQuads(const Widgets& ui, int width = 632, int height = 453) {
        Recording.Clear();
        Renderer.Draw(ui, PictureFrame{width, height});
        return QuadsOf(Recording);
    }
    // Matches the corners exactly, without tolerance, which works because the expected corners are
    // whole pixels. The result points into the given vector and must not be used after that vector
    // is gone.
    static const Quad* Find(const std::vector<Quad>& quads, float x0, float y0, float x1, float y1) {
        for (const Quad& q : quads)
            if (q.X0 == x0 && q.Y0 == y0 && q.X1 == x1 && q.Y1 == y1) return &q;
        return nullptr;
    }
    // Keeps the text quads lying wholly inside the rectangle, edges included, in the order they
    // were drawn. Callers rely on that order when they take the first one.
    static std::vector<Quad> TexturedIn(const std::vector<Quad>& quads, float x0, float y0, float x1, float y1) {
        std::vector<Quad> found;
        for (const Quad& q : quads)
            if (q.Textured && q.X0 >= x0 && q.Y0 >= y0 && q.X1 <= x1 && q.Y1 <= y1) found.push_back(q);
        return found;
    }

    GlTable Saved;
    GlRecording Recording;
    SdlTextSetter Setter; // the real fonts
    // Declared after Setter because it is built from it: members are constructed in this order and
    // destroyed in reverse.
    HudPicture Renderer{Setter};
};

TEST_F(HudDrawTest, StripPanelShapeAndGaugeAtTheirDesignPixels) {
    const auto quads = DrawQuads(PlayingWidgets());
    const Quad* panel = Find(quads, 0, 0, 631, 41);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Same(*panel, 0, 0, 0));
    const Quad* outline = Find(quads, 0, 35, 631, 41);
    // One pixel inside the outline on every side, which leaves a black edge around the green.
    const Quad* fill = Find(quads, 1, 36, 630, 40);
    ASSERT_NE(outline, nullptr);
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(Same(*outline, 0, 0, 0));
    EXPECT_TRUE(Same(*fill, 0, Green, 0));
    const Quad* gauge = Find(quads, 530, 22, 630, 33);
    // The gauge is 100 pixels wide, so a bar ending at 580 is half of it, the progress the widgets
    // start with.
    const Quad* bar = Find(quads, 530, 22, 580, 33);
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Same(*gauge, 0, 0, 0));
    EXPECT_TRUE(Same(*bar, 0, Green, 0));
}

TEST_F(HudDrawTest, GaugeBarIsProgressPercentOfItsWidthClamped) {
    // The gauge runs from 530 to 630, so one percent is one pixel: 1 ends at 531, while -1 and 150
    // are held to the two ends.
    const std::vector<std::pair<int, float>> cases = {{0, 530}, {1, 531}, {100, 630}, {-1, 530}, {150, 630}};
    for (const auto& [progress, right] : cases) {
        Widgets ui = PlayingWidgets();
        ui.LifeGauge.Progress = progress;
        const auto quads = DrawQuads(ui);
        int greens = 0;
        for (const Quad& q : quads)
            if (Same(q, 0, Green, 0) && q.Y0 == 22) {
                ++greens;
                EXPECT_EQ(q.X1, right) << progress;
            }
        // An empty gauge draws no bar quad at all, rather than one of zero width. The test on Y0
        // above keeps out the strip's green shape, which starts at 36.
        EXPECT_EQ(greens, right > 530 ? 1 : 0) << progress;
    }
}

TEST_F(HudDrawTest, StripLabelsStartAtTheirPositionsInWhite) {
    const auto quads = DrawQuads(PlayingWidgets());
    const std::vector<std::pair<float, float>> origins = {{270, 10}, {555, 5}, {0, 1}};
    for (const auto& origin : origins) {
        // Named copies, not a structured binding: clang 14 cannot capture one in the lambda below.
        const float x = origin.first, y = origin.second;
        const auto text = std::find_if(quads.begin(), quads.end(),
                                       [&](const Quad& q) { return q.Textured && q.X0 == x && q.Y0 == y; });
        ASSERT_NE(text, quads.end()) << x << "," << y;
        EXPECT_TRUE(Same(*text, 1, 1, 1));
        EXPECT_GT(text->Width(), 0);
    }
}

TEST_F(HudDrawTest, HiddenPanelTakesItsChildrenAlong) {
    Widgets ui = GameOverWidgets();
    // The name box and the other children keep their own Visible flags, so only the hidden parent
    // can keep them from being drawn.
    ui.ScorePanel.Visible = false;
    const auto quads = DrawQuads(ui);
    for (const Quad& q : quads) {
        EXPECT_FALSE(q.Y1 > 41 && q.Y0 < 41) << "strip widget drawn at " << q.X0 << "," << q.Y0;
        // The memo panel ends at 336 and the score table panel starts at 345, so a quad from there
        // down could only belong to the hidden panel.
        EXPECT_FALSE(q.Y0 >= 345) << "score table widget drawn at " << q.X0 << "," << q.Y0;
    }
    EXPECT_NE(Find(quads, 215, 230, 396, 336), nullptr);
}

TEST_F(HudDrawTest, GameOverPanelsCaptionCentredAndTableLinesDown15Pixels) {
    const auto quads = DrawQuads(GameOverWidgets());
    ASSERT_NE(Find(quads, 215, 345, 400, 446), nullptr);
    ASSERT_NE(Find(quads, 215, 230, 396, 336), nullptr);
    // The caption: the first text of the score table panel, centred both ways.
    const auto captions = TexturedIn(quads, 215, 345, 400, 446);
    ASSERT_FALSE(captions.empty());
    // The name box lies in the same rectangle and has a text too, so this depends on the caption
    // being drawn before it.
    const Quad& caption = captions.front();
    // The middle is (307.5, 395.5); the tolerance of one pixel allows for a text placed on whole
    // pixels.
    EXPECT_NEAR((caption.X0 + caption.X1) / 2, 215 + 185 / 2.0, 1.0);
    EXPECT_NEAR((caption.Y0 + caption.Y1) / 2, 345 + 101 / 2.0, 1.0);
    const auto lines = TexturedIn(quads, 215, 230, 396, 336);
    // Line k starts at 230 + 15k, so the seventh is at 320. White picks out the lines from the
    // memo's black caption, and comparing whole vectors also checks their number and order.
    std::vector<float> lineTops;
    for (const Quad& q : lines)
        if (Same(q, 1, 1, 1)) lineTops.push_back(q.Y0);
    EXPECT_EQ(lineTops, (std::vector<float>{230, 245, 260, 275, 290, 305, 320}));
    // The memo's own caption is there, in black.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Quad& q) { return Same(q, 0, 0, 0); }), 1);
}

TEST_F(HudDrawTest, NameBoxHangingOverItsPanelEdgeIsCutThere) {
    const auto quads = DrawQuads(GameOverWidgets());
    // Designed at (-1, 70) 186 x 31 in a 185-wide panel at (215, 345).
    EXPECT_NE(Find(quads, 215, 415, 400, 446), nullptr);
    // The box's own left edge would be 215 - 1 = 214; it is cut to 215, while its right edge 214 +
    // 186 = 400 meets the panel's exactly. Nothing else may leave the picture either.
    for (const Quad& q : quads) EXPECT_TRUE(q.X0 >= 0 && q.X1 <= 631 && q.Y1 <= 453);
}

TEST_F(HudDrawTest, FocusedNameShowsCaretAfterItsTextAndTheSelection) {
    Widgets ui = GameOverWidgets();
    // Selects the second and third of the four letters. The selection must therefore start right
    // of the text's left edge and end before the caret, with the last letter in between.
    ui.NameBox.SelStart = 1;
    ui.NameBox.SelLength = 2;
    const auto quads = DrawQuads(ui);
    const auto text = TexturedIn(quads, 215, 415, 400, 446);
    ASSERT_EQ(text.size(), 1u);
    std::vector<Quad> carets, selections;
    for (const Quad& q : quads) {
        // Only plain quads in the name box's rows remain, so a one-pixel-wide white one is the
        // caret and one in the highlight colour is the selection.
        if (q.Textured || q.Y0 < 415) continue;
        if (q.Width() == 1 && Same(q, 1, 1, 1)) carets.push_back(q);
        if (Same(q, 0, 120.0f / 255.0f, 215.0f / 255.0f)) selections.push_back(q);
    }
    ASSERT_EQ(carets.size(), 1u);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_NEAR(carets[0].X0, text[0].X0 + text[0].Width(), 2.0);
    EXPECT_GT(selections[0].X0, text[0].X0);
    EXPECT_LT(selections[0].X1, carets[0].X0);

    // The selection stays set in the widget; losing the focus alone must hide both it and the
    // caret.
    ui.Focus = FocusOwner::Window;
    const auto unfocused = DrawQuads(ui);
    for (const Quad& q : unfocused) {
        EXPECT_FALSE(Same(q, 0, 120.0f / 255.0f, 215.0f / 255.0f));
        EXPECT_FALSE(!q.Textured && q.Width() == 1);
    }
}

TEST_F(HudDrawTest, LongNameScrollsSoThatTheCaretStaysInTheBox) {
    Widgets ui = GameOverWidgets();
    ui.NameBox.Text = std::u32string(300, U'Ж');
    // From the end to the middle to the start with the same renderer, so each draw begins with the
    // scroll position left by the one before and has to move it to reach the caret.
    for (int caret : {300, 150, 0}) {
        ui.NameBox.Caret = caret;
        const auto quads = DrawQuads(ui);
        const auto text = TexturedIn(quads, 215, 415, 400, 446);
        ASSERT_EQ(text.size(), 1u) << caret;
        for (const Quad& q : quads)
            if (!q.Textured && q.Width() == 1) {
                EXPECT_GE(q.X0, 215) << caret;
                EXPECT_LT(q.X0, 400) << caret;
            }
    }
    // Args[3] is the texture's width. The bound shows that the upload does not grow with the full
    // 300-character name.
    for (const GlCall& upload : Recording.Named("glTexImage2D")) EXPECT_LE(upload.Args[3], 512);
}

// The caret's quad: a white quad one pixel wide in the name box.
std::vector<float> CaretXs(const std::vector<Quad>& quads) {
    // Returns a list rather than one position, so that a missing or doubled caret also makes a
    // comparison fail.
    std::vector<float> xs;
    for (const Quad& q : quads)
        if (!q.Textured && q.Y0 >= 415 && q.Width() == 1 && Same(q, 1, 1, 1)) xs.push_back(q.X0);
    return xs;
}

TEST_F(HudDrawTest, AnEditMeasuresTheNameOnlyFromItsFirstChangedCharacter) {
    Widgets ui = GameOverWidgets();
    std::u32string name;
    for (int k = 0; k < 50; ++k)
        name += U"Вася";
    ui.NameBox.Text = name; // 200 characters
    ui.NameBox.Caret = 200;
    // Measures all 200 characters once, so the counts below show only what each edit adds.
    DrawQuads(ui);
    struct Edit {
        const char* What;
        std::u32string Text;
        int Caret;
        long Measured;
    };
    // The rows build on each other: each text is compared with the one drawn just before it, so
    // their order matters. "Typed inside" shares its first 190 characters with the previous text,
    // leaving 201 - 190 = 11 to measure. "Typed at the start" already differs at its first
    // character, so all 201 are measured. Erasing at the end leaves an unchanged beginning and
    // costs nothing.
    const std::vector<Edit> edits = {
        {"nothing changed", name, 200, 0},
        {"the caret moved", name, 120, 0},
        {"typed at the end", name + U"Ж", 201, 1},
        {"erased at the end", name, 200, 0},
        {"typed inside", name.substr(0, 190) + U"W" + name.substr(190), 201, 11},
        {"typed at the start", U"W" + name, 201, 201},
    };
    for (const Edit& edit : edits) {
        ui.NameBox.Text = edit.Text;
        ui.NameBox.Caret = edit.Caret;
        // The counter runs on over the renderer's life, so only the difference belongs to this
        // draw.
        const long before = Renderer.NameMeasurements();
        const auto quads = DrawQuads(ui);
        EXPECT_EQ(Renderer.NameMeasurements() - before, edit.Measured) << edit.What;
        // With the caret at the end (where the scrolling has no history), it stands where a renderer that
        // measured the whole name afresh puts it.
        if (edit.Caret != static_cast<int>(edit.Text.size())) continue;
        // It records into the same table, which is why the recording is cleared again first; the
        // quads of the edited draw have already been copied out.
        HudPicture fresh{Setter};
        Recording.Clear();
        fresh.Draw(ui, PictureFrame{632, 453});
        EXPECT_EQ(CaretXs(quads), CaretXs(QuadsOf(Recording))) << edit.What;
        EXPECT_EQ(fresh.NameMeasurements(), static_cast<long>(edit.Text.size())) << edit.What;
    }
}

TEST_F(HudDrawTest, TextsAreRenderedOnlyWhenTheyChange) {
    Widgets ui = PlayingWidgets();
    DrawQuads(ui);
    // One upload for each of the strip's three labels. The second draw must upload nothing, and
    // after one changed caption only that label is made anew.
    EXPECT_EQ(Recording.Named("glTexImage2D").size(), 3u);
    DrawQuads(ui);
    EXPECT_TRUE(Recording.Named("glTexImage2D").empty());
    SetCaptionIfDiffers(ui.TimeLabel, "Время:9");
    DrawQuads(ui);
    const auto uploads = Recording.Named("glTexImage2D");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Args[2], GL_RGBA);
}

TEST_F(HudDrawTest, GlStateIsLeftAsFoundWithTheDefaultTextureBound) {
    DrawQuads(GameOverWidgets());
    const auto names = Recording.Names();
    EXPECT_EQ(names.front(), "glPushAttrib");
    // Saving every attribute group lets the closing glPopAttrib bring back the game's colour,
    // switches and matrix mode. It does not cover the matrices themselves, so their pushes and
    // pops are counted separately below.
    EXPECT_EQ(Recording.Calls.front().Args[0], GL_ALL_ATTRIB_BITS);
    EXPECT_EQ(names.back(), "glPopAttrib");
    // glPushMatrix and glPopMatrix act on the stack chosen by the last glMatrixMode, so the
    // balance is kept per mode. Model-view is GL's initial mode.
    std::map<double, int> depth;
    double mode = GL_MODELVIEW;
    for (const GlCall& call : Recording.Calls) {
        if (call.Name == "glMatrixMode") mode = call.Args[0];
        if (call.Name == "glPushMatrix") ++depth[mode];
        if (call.Name == "glPopMatrix") --depth[mode];
    }
    EXPECT_EQ(depth[GL_PROJECTION], 0);
    EXPECT_EQ(depth[GL_MODELVIEW], 0);
    const auto binds = Recording.Named("glBindTexture");
    ASSERT_FALSE(binds.empty());
    EXPECT_EQ(binds.back().Args[1], 0);
    // Uploads go only into our own textures, never into the game's texture 0.
    GLuint bound = 0;
    // Follows the binding through the recording. It starts at 0, so an upload before the first
    // glBindTexture fails the check as well.
    for (const GlCall& call : Recording.Calls) {
        if (call.Name == "glBindTexture") bound = static_cast<GLuint>(call.Args[1]);
        if (call.Name == "glTexImage2D" || call.Name == "glTexParameteri") {
            EXPECT_NE(bound, 0u);
        }
    }
    const auto envs = Recording.Named("glTexEnvi");
    ASSERT_EQ(envs.size(), 1u);
    // Modulate multiplies the texture by the current colour, which is how a text takes on the
    // colour set for it.
    EXPECT_EQ(envs[0].Args[2], GL_MODULATE);
}

TEST_F(HudDrawTest, BiggerWindowKeepsPixelPositions) {
    Recording.Clear();
    Renderer.Draw(PlayingWidgets(), PictureFrame{800, 600});
    const auto ortho = Recording.Named("glOrtho");
    ASSERT_EQ(ortho.size(), 1u);
    // The arguments are left, right, bottom, top, near and far. One unit is one pixel, and bottom
    // 600 with top 0 makes y grow downwards.
    EXPECT_EQ(ortho[0].Args, (std::vector<double>{0, 800, 600, 0, -1, 1}));
    EXPECT_NE(Find(QuadsOf(Recording), 0, 0, 631, 41), nullptr);
}

// A picture at a screen's own resolution: 960 x 720 for the 640 x 480 design is one and a half design pixels
// to each of its own. Every widget sits where the design puts it, scaled, and its texts are set that much
// larger rather than stretched.
TEST_F(HudDrawTest, AtAScaleEveryWidgetSitsAtItsScaledPlaceWithTextsSetLarger) {
    const auto design = DrawQuads(PlayingWidgets());
    Recording.Clear();
    Renderer.Draw(PlayingWidgets(), PictureFrame{960, 720, 1.5});
    // Each edge is scaled by itself and halves round up: 631 becomes 946.5 and then 947, 41
    // becomes 62, 35 becomes 53 and 1 becomes 2.
    const auto scaled = QuadsOf(Recording);
    EXPECT_NE(Find(scaled, 0, 0, 947, 62), nullptr) << "the strip's panel";       // 631 x 41
    EXPECT_NE(Find(scaled, 0, 53, 947, 62), nullptr) << "the green shape's edge"; // y 35..41
    EXPECT_NE(Find(scaled, 2, 54, 945, 60), nullptr) << "the green inside it";    // 1..630, 36..40
    EXPECT_NE(Find(scaled, 795, 33, 945, 50), nullptr) << "the gauge";            // 530..630, 22..33
    const std::vector<std::pair<float, float>> origins = {{270, 10}, {555, 5}, {0, 1}};
    for (const auto& origin : origins) {
        const float x = origin.first, y = origin.second;
        // Finds the label at its scaled and rounded origin; (555, 5) is looked for at (833, 8).
        // The iterator returned points into the vector passed in, so both vectors are named
        // variables that live on.
        const auto at = [x, y](const std::vector<Quad>& quads, float scale) {
            return std::find_if(quads.begin(), quads.end(), [&](const Quad& q) {
                return q.Textured && q.X0 == std::round(x * scale) && q.Y0 == std::round(y * scale);
            });
        };
        const auto small = at(design, 1), large = at(scaled, 1.5f);
        ASSERT_NE(small, design.end()) << x << "," << y;
        ASSERT_NE(large, scaled.end()) << x << "," << y;
        // Set in a font one and a half times the height: about that much taller and wider, drawn pixel for
        // pixel.
        EXPECT_NEAR(large->Height() / double(small->Height()), 1.5, 0.2) << x << "," << y;
        EXPECT_NEAR(large->Width() / double(small->Width()), 1.5, 0.2) << x << "," << y;
    }
    // Back at the design's scale, the design's pixels again.
    EXPECT_NE(Find(DrawQuads(PlayingWidgets()), 0, 0, 631, 41), nullptr);
}

TEST_F(HudDrawTest, ReleasedTexturesAreDeletedAndMadeAgainOnTheNextDraw) {
    DrawQuads(PlayingWidgets());
    Recording.Clear();
    // The next draw has to upload all three again although no caption has changed, so releasing
    // must also forget that the texts were already rendered.
    Renderer.ReleaseTextures();
    EXPECT_EQ(Recording.Named("glDeleteTextures").size(), 3u);
    DrawQuads(PlayingWidgets());
    EXPECT_EQ(Recording.Named("glTexImage2D").size(), 3u);
}

// A widescreen picture of 853 x 480 (the 640 x 480 design on a 16:9 screen, 106 columns left of its middle
// 640 and 107 right of it): the strip and its green edge span it to the design's 9-pixel margin, the level
// moves with the middle, the time and the gauge keep their distance from the right edge, the score stays at
// the left, and the game-over panels keep their places over the middle. At the design's shape widescreen
// draws every quad where it was.
TEST_F(HudDrawTest, AWidescreenPictureSpansTheStripAndKeepsThePanelsOverTheMiddle) {
    // DrawQuads has no widescreen setting, so this does the same with a full PictureFrame.
    const auto draw = [this](const Widgets& ui, int width, int height, bool widescreen) {
        Recording.Clear();
        Renderer.Draw(ui, PictureFrame{width, height, 1.0, widescreen});
        return QuadsOf(Recording);
    };
    const auto play = draw(PlayingWidgets(), 853, 480, true);
    // The picture is 853 - 640 = 213 columns wider than the design. The strip ends at 631 + 213 =
    // 844, the gauge starts at 530 + 213 = 743, and its half-full bar ends 50 further on.
    EXPECT_NE(Find(play, 0, 0, 844, 41), nullptr) << "the strip";
    EXPECT_NE(Find(play, 1, 36, 843, 40), nullptr) << "the green inside its edge";
    EXPECT_NE(Find(play, 743, 22, 843, 33), nullptr) << "the gauge";
    EXPECT_NE(Find(play, 743, 22, 793, 33), nullptr) << "the gauge's bar";
    // In this order the level, 270 + 106; the time, 555 + 213; and the score, which does not move.
    for (const auto& origin : {std::pair{376.0f, 10.0f}, {768.0f, 5.0f}, {0.0f, 1.0f}}) {
        const float x = origin.first, y = origin.second;
        EXPECT_TRUE(std::any_of(play.begin(), play.end(),
                                [&](const Quad& q) { return q.Textured && q.X0 == x && q.Y0 == y; }))
            << "no text at " << x << "," << y;
    }
    const auto over = draw(GameOverWidgets(), 853, 480, true);
    // Panels shift by the left share of the extra width, 106: 215 becomes 321 and 400 becomes 506.
    EXPECT_NE(Find(over, 321, 345, 506, 446), nullptr) << "the score table";
    EXPECT_NE(Find(over, 321, 230, 502, 336), nullptr) << "the memo";
    EXPECT_NE(Find(over, 321, 415, 506, 446), nullptr) << "the name box, cut at its panel's edge";

    // The four-iterator form of std::equal also fails on different lengths, and quads must come in
    // the same order. Texture names are left out, since they do not affect where or in what colour
    // a quad is drawn.
    const auto sameQuads = [](const std::vector<Quad>& a, const std::vector<Quad>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Quad& p, const Quad& q) {
            return p.X0 == q.X0 && p.Y0 == q.Y0 && p.X1 == q.X1 && p.Y1 == q.Y1 && Same(p, q.R, q.G, q.B) &&
                   p.Textured == q.Textured;
        });
    };
    for (const Widgets& ui : {PlayingWidgets(), GameOverWidgets()})
        EXPECT_TRUE(sameQuads(draw(ui, 640, 480, true), draw(ui, 640, 480, false)));
}

} // namespace
} // namespace shoals
