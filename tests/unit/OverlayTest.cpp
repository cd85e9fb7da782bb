// The title, logo-fade and game-over overlays: the steps that move the counter and the logo's opacity, and the
// pictures drawn from what they leave: their calls in order, the logo's opacity figures and the blink.
#include "picture/Overlays.h"

#include "game/Logo.h"
#include "gl/GlTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace shoals {
namespace {

// The fixture routes the global GL table into rec_, so a test steps a fresh Game, draws from it
// and reads back the calls. The steps change game_, and the draws get just its figures and the
// pictures. The three pictures differ in width and fill, each with three bytes a pixel: 4 x 4 x 3
// = 48, 8 x 4 x 3 = 96, 16 x 4 x 3 = 192.
class OverlayGl : public ::testing::Test {
  protected:
    void SetUp() override {
        FillRecordingGl(gl, rec_);
        pictures_.LogoTexture = {4, 4, std::vector<uint8_t>(48, 1)};
        pictures_.Logo2Texture = {8, 4, std::vector<uint8_t>(96, 2)};
        pictures_.GameOverTexture = {16, 4, std::vector<uint8_t>(192, 3)};
    }
    // The table outlives the fixture while rec_ goes with it, so the recording functions have to
    // be replaced before the next test.
    void TearDown() override { FillNullGl(gl); }

    // The picture uploaded last, told apart by its pixel block.
    const TextureImage* Uploaded() const {
        // Matching is by the address of the pixels, not their content, so a test must not reassign
        // or resize a picture between drawing and asking. Null means nothing was uploaded, or
        // something that is none of the three.
        std::vector<GlCall> uploads = rec_.Named("glTexImage2D");
        if (uploads.empty()) return nullptr;
        const void* pixels = uploads.back().Pointer;
        for (const TextureImage* image : {&pictures_.LogoTexture, &pictures_.Logo2Texture, &pictures_.GameOverTexture})
            if (image->Pixels.data() == pixels) return image;
        return nullptr;
    }
    // The logo's colour is set before any strip of the band, so the first colour call carries the
    // logo's opacity. With no colour call at all, at() throws and the test fails.
    float FirstAlpha() const { return float(rec_.Named("glColor4f").at(0).Args[3]); }
    // A title frame's step and the title picture drawn from what it left.
    void TitleFrame() {
        // The step comes first, so the picture shows the counter after its increase. Tests that
        // want counter n on screen therefore set n - 1 beforehand.
        AdvanceTitle(game_);
        DrawTitlePicture(PicturesOf(pictures_), game_.FrameCounter, game_.LogoAlpha);
    }
    void TitleFrames(int count) {
        for (int k = 0; k < count; ++k) {
            // Cleared before each frame, so afterwards the recording holds the last frame alone
            // and its indices count from that frame's first call.
            rec_.Clear();
            TitleFrame();
        }
    }
    // A playing frame's fade of the logo and the logo drawn at the opacity it left.
    void PlayFrame() {
        rec_.Clear();
        // The fade also precedes its picture: a logo at 0.5 is drawn at 0.4 in this frame.
        FadeLogo(game_);
        DrawLogoFade(PicturesOf(pictures_), game_.LogoAlpha);
    }

    GlRecording rec_;
    Game game_;
    Assets pictures_; // as start-up would have read them
};

std::vector<std::string> Repeat(const std::vector<std::string>& names, int times) {
    std::vector<std::string> all;
    for (int k = 0; k < times; ++k) all.insert(all.end(), names.begin(), names.end());
    return all;
}

// Ten names for one textured quad: glBegin, four pairs of texture coordinate and vertex, glEnd.
// The call indices in the order tests rely on this length.
std::vector<std::string> PictureBandNames() {
    std::vector<std::string> names{"glBegin"};
    std::vector<std::string> corners = Repeat({"glTexCoord2f", "glVertex3f"}, 4);
    names.insert(names.end(), corners.begin(), corners.end());
    names.push_back("glEnd");
    return names;
}

// (s, t, x, y) of the four corners, z always -1.
std::vector<std::vector<double>> BandCorners(const GlRecording& rec) {
    std::vector<GlCall> coords = rec.Named("glTexCoord2f"), vertices = rec.Named("glVertex3f");
    std::vector<std::vector<double>> corners;
    // The loop runs over the texture coordinates, not the vertices: the title's strips add 400
    // vertices without any, and these follow the picture's four, so pairing by index stays right.
    for (size_t k = 0; k < coords.size(); ++k) {
        EXPECT_EQ(vertices[k].Args[2], -1);
        corners.push_back({coords[k].Args[0], coords[k].Args[1], vertices[k].Args[0], vertices[k].Args[1]});
    }
    return corners;
}

TEST_F(OverlayGl, TitleFrameCallsInOrder) {
    TitleFrame();
    std::vector<std::string> expected{"glShadeModel", "glDisable", "glEnable",      "glEnable",     "glTexEnvi",
                                      "glHint",       "glBindTexture", "glTexImage2D", "glColor4f"};
    std::vector<std::string> band = PictureBandNames();
    expected.insert(expected.end(), band.begin(), band.end());
    expected.insert(expected.end(), {"glDisable", "glBegin"});
    // The band is 100 strips of four corners, with a colour call before each corner. That puts the
    // strips at calls 21 to 820, after nine state calls, the ten of the picture and the two that
    // open the band.
    std::vector<std::string> strips = Repeat({"glColor4f", "glVertex3f"}, 400);
    expected.insert(expected.end(), strips.begin(), strips.end());
    expected.insert(expected.end(), {"glEnd", "glColor4f", "glEnable", "glShadeModel"});
    EXPECT_EQ(rec_.Names(), expected);

    // Every shape of the title has one colour at all its corners: it is shaded flat, and smooth shading is back
    // for what follows.
    EXPECT_EQ(rec_.Calls[0].Args[0], GL_FLAT);
    EXPECT_EQ(rec_.Calls[1].Args[0], GL_DEPTH_TEST);
    EXPECT_EQ(rec_.Calls[2].Args[0], GL_TEXTURE_2D);
    EXPECT_EQ(rec_.Calls[9].Args[0], GL_POLYGON);
    // Texturing goes off before the strips, which have no texture coordinates and would otherwise
    // be tinted by the logo's texture. It is on again at the end.
    EXPECT_EQ(rec_.Calls[19].Args[0], GL_TEXTURE_2D);
    EXPECT_EQ(rec_.Calls[20].Args[0], GL_QUADS);
    EXPECT_EQ(rec_.Calls.back().Args[0], GL_SMOOTH);
    EXPECT_EQ(rec_.Calls[rec_.Calls.size() - 2].Args[0], GL_TEXTURE_2D);
    EXPECT_EQ(rec_.Calls[rec_.Calls.size() - 3].Args, (std::vector<double>{1, 1, 1, 0.75f}));
    // v - v % 4 is the first corner of the shape that v belongs to: vertex 6 is compared with
    // vertex 4. Flat shading takes one corner's colour for the whole shape, so it matches smooth
    // shading just as long as this holds.
    for (const DrawnBatch& batch : rec_.Batches)
        for (size_t v = 1; v < batch.Vertices.size(); ++v)
            ASSERT_EQ(batch.Vertices[v].Colour, batch.Vertices[v - v % 4].Colour) << "a shape of two colours";
}

TEST_F(OverlayGl, TheFirstTitleFrameShowsLogo2InvisibleOverTheBand) {
    TitleFrame();
    EXPECT_EQ(game_.FrameCounter, 1);
    EXPECT_EQ(Uploaded(), &pictures_.Logo2Texture);
    EXPECT_EQ(rec_.Named("glColor4f")[0].Args, (std::vector<double>{1, 1, 1, 0}));
    // Upper band: full width from y 0.1 to 0.6, t = 0 at the bottom so the picture stands upright.
    std::vector<std::vector<double>> corners = BandCorners(rec_);
    ASSERT_EQ(corners.size(), 4u);
    // The expected figures are float literals widened to double, like the recorded arguments. A
    // plain 0.1 would not compare equal to 0.1f.
    EXPECT_EQ(corners, (std::vector<std::vector<double>>{
                           {0, 0, -1, 0.1f}, {0, 1, -1, 0.6f}, {1, 1, 1, 0.6f}, {1, 0, 1, 0.1f}}));
    // Strip 0 of the band: c = (sin(0.02) + 0.5), about 0.52.
    const GlCall strip0 = rec_.Named("glColor4f")[1];
    const float c = float(std::sin(0.02) + 0.5);
    EXPECT_EQ(strip0.Args, (std::vector<double>{0.1f, 0.1f, c, c}));
    EXPECT_NEAR(c, 0.52, 0.001);
}

TEST_F(OverlayGl, BandStripsJitterAtTheirTopEdge) {
    game_.FrameCounter = 41;
    TitleFrame(); // counter 42
    std::vector<GlCall> vertices = rec_.Named("glVertex3f");
    ASSERT_EQ(vertices.size(), 4u + 400u);
    const int i = 37;
    // The first four vertices are the logo's, so strip 37 starts at vertex 4 + 4 * 37 = 152. Its
    // corners run bottom left, top left, top right, bottom right.
    const GlCall* strip = &vertices[4 + 4 * i];
    EXPECT_EQ(strip[0].Args, (std::vector<double>{float(37.0 / 50 - 1), -1, -1}));
    // The phase is counter plus strip, in radians: 42 + 37 = 79 on the left and one more, 80, on
    // the right. The height stays within 0.02 of the middle of the screen.
    EXPECT_EQ(strip[1].Args, (std::vector<double>{float(37.0 / 50 - 1), float(0.02 * std::sin(79.0)), -1}));
    EXPECT_EQ(strip[2].Args,
              (std::vector<double>{float(37.0 / 50 - 1 + 0.02), float(0.02 * std::sin(80.0)), -1}));
    EXPECT_EQ(strip[3].Args, (std::vector<double>{float(37.0 / 50 - 1 + 0.02), -1, -1}));
    // Colour 0 is the logo's, so strip 37's first is number 1 + 4 * 37 = 149. Its strength is the
    // pulse times (100 - 37) / 100, which makes the band fade out towards the right.
    const GlCall colour = rec_.Named("glColor4f")[1 + 4 * i];
    const float c = float((std::sin(42.0 / 50) + 0.5) * 63 / 100);
    EXPECT_EQ(colour.Args, (std::vector<double>{0.1f, 0.1f, c, c}));
    EXPECT_EQ(float(vertices.back().Args[0]), 1.0f); // the last strip ends at the right edge
}

TEST_F(OverlayGl, AtThePeakOfThePulseTheLeftStripIsSolidBlue) {
    game_.FrameCounter = 78; // sin(79 / 50) is within 0.0001 of 1
    TitleFrame();
    std::vector<GlCall> colours = rec_.Named("glColor4f");
    // The pulse is passed on unclamped, at nearly 1.5. The last strip, 99, gets a hundredth of it,
    // 0.015.
    EXPECT_GT(colours[1].Args[2], 1.49); // GL clamps it to solid (0.1, 0.1, 1)
    EXPECT_NEAR(colours[1 + 4 * 99].Args[3], 0.015, 0.0001);
}

// One counter value and whether the band's strips reach GL at it.
struct PulseCase {
    int32_t Counter; // before the frame
    bool Sent;
};

class OverlayBandPulse : public OverlayGl, public ::testing::WithParamInterface<PulseCase> {};

// Where sin(counter / 50) + 0.5 is 0 or less every strip would be fully transparent and leave the picture as it
// is, and the band is not sent; where it is above 0 even by a hair, every strip is.
TEST_P(OverlayBandPulse, TheBandIsSentExactlyWhenItsStripsAreNotAllTransparent) {
    game_.FrameCounter = GetParam().Counter - 1;
    TitleFrame();
    ASSERT_EQ(game_.FrameCounter, GetParam().Counter);
    // The pulse is worked out again here, so a wrong row in the table fails by itself. Counter 288
    // is the tightest: sin(5.76) + 0.5 is about 0.0004, and the band must still be sent.
    const double pulse = std::sin(GetParam().Counter / 50.0) + 0.5;
    EXPECT_EQ(pulse > 0, GetParam().Sent);
    // The logo is a batch of its own, sent in either case, so the band makes the difference
    // between one and two.
    ASSERT_EQ(rec_.Batches.size(), GetParam().Sent ? 2u : 1u);
    if (GetParam().Sent) {
        EXPECT_GT(rec_.Batches[1].Vertices[0].Colour[3], 0);
    }
}

// The pulse crosses 0 between counters 183 and 184 (down) and between 287 and 288 (up).
INSTANTIATE_TEST_SUITE_P(Counters, OverlayBandPulse,
                         ::testing::Values(PulseCase{1, true}, PulseCase{183, true}, PulseCase{184, false},
                                           PulseCase{236, false}, PulseCase{287, false}, PulseCase{288, true},
                                           PulseCase{400, true}));

// The opacity after this many title frames of a new game. The figures are compared exactly, so
// they carry the rounding of the single steps.
struct FadeInCase {
    int Frame;
    float Alpha;
};

class OverlayTitleFadeIn : public OverlayGl, public ::testing::WithParamInterface<FadeInCase> {};

// The opacity drawn and the one stored must be the same number: the slight excess over 1 goes to
// GL unclamped.
TEST_P(OverlayTitleFadeIn, TitleFrameDrawsTheLogoAtThisOpacity) {
    TitleFrames(GetParam().Frame);
    EXPECT_EQ(FirstAlpha(), GetParam().Alpha);
    EXPECT_EQ(game_.LogoAlpha, GetParam().Alpha);
}

// The logo stays at 0 for ten frames, then gains 0.05 a frame: 20 steps bring it to 1 at frame 30.
// From there on it is held.
INSTANTIATE_TEST_SUITE_P(Frames, OverlayTitleFadeIn,
                         ::testing::Values(FadeInCase{1, 0}, FadeInCase{10, 0}, FadeInCase{11, 0.05f},
                                           FadeInCase{29, 0.95000017f}, FadeInCase{30, 1.0000001f},
                                           FadeInCase{31, 1.0000001f}, FadeInCase{400, 1.0000001f}));

// The value in this many significant digits. %g drops trailing zeros, so an exact 1 would show as
// "1" and not as "1.0000000".
std::string Shown(float value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, double(value));
    return text;
}

// Each step is rounded to single precision, so the fade-in overshoots 0.95 and 1 by a little.
TEST_F(OverlayGl, TheFadeInFiguresAreThoseOfSingleSteps) {
    // Frame 29 is the 19th step of 0.05. The next one lands on the float directly above 1, which
    // is 1 + 2^-23.
    TitleFrames(29);
    EXPECT_EQ(Shown(FirstAlpha(), 7), "0.9500002");
    EXPECT_NE(game_.LogoAlpha, 0.95f);
    TitleFrames(1);
    EXPECT_EQ(FirstAlpha(), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(Shown(FirstAlpha(), 8), "1.0000001");
}

// The counter the picture is drawn at, and whether it shows Logo2Texture; otherwise LogoTexture is
// expected.
struct BlinkCase {
    int32_t Counter;
    bool Logo2;
};

class OverlayTitleBlink : public OverlayGl, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(OverlayTitleBlink, ShowsThePictureOfThisPhase) {
    game_.FrameCounter = GetParam().Counter - 1;
    TitleFrame();
    ASSERT_EQ(game_.FrameCounter, GetParam().Counter);
    EXPECT_EQ(Uploaded(), GetParam().Logo2 ? &pictures_.Logo2Texture : &pictures_.LogoTexture);
    // A frame uploads just the picture it shows, not both.
    EXPECT_EQ(rec_.Named("glTexImage2D").size(), 1u);
}

// The picture changes where sin(counter / 50) changes sign: 50 pi is about 157.08, between 157 and
// 158, and 100 pi about 314.16, between 314 and 315.
INSTANTIATE_TEST_SUITE_P(Counters, OverlayTitleBlink,
                         ::testing::Values(BlinkCase{1, true}, BlinkCase{100, true}, BlinkCase{157, true},
                                           BlinkCase{158, false}, BlinkCase{200, false},
                                           BlinkCase{314, false}, BlinkCase{315, true}));

// Signed overflow is undefined in C++, so the step has to reach INT32_MIN without a plain signed
// increment past the maximum.
TEST_F(OverlayGl, TheCounterWrapsInsteadOfOverflowing) {
    game_.FrameCounter = INT32_MAX;
    TitleFrame();
    EXPECT_EQ(game_.FrameCounter, INT32_MIN);
}

TEST_F(OverlayGl, AfterAFullFadeInTheBandIsDrawnOnTenPlayingFrames) {
    TitleFrames(30);
    ASSERT_EQ(game_.LogoAlpha, 1.0000001f);
    for (int frame = 1; frame <= 10; ++frame) {
        PlayFrame();
        EXPECT_EQ(rec_.Named("glBegin").size(), 1u) << "frame " << frame;
    }
    // Ten fades of 0.1 from just above 1 leave a rest above 0 but below 0.00000002, so the tenth
    // frame still sends the quad. The eleventh fade takes it to about -0.1 and the quad is left
    // out, though the texture is uploaded all the same.
    EXPECT_GT(game_.LogoAlpha, 0);
    EXPECT_LT(game_.LogoAlpha, 0.00000002f);
    EXPECT_EQ(FirstAlpha(), game_.LogoAlpha);
    std::vector<std::vector<double>> corners = BandCorners(rec_);
    EXPECT_EQ(corners, (std::vector<std::vector<double>>{
                           {0, 0, -1, -0.25f}, {0, 1, -1, 0.25f}, {1, 1, 1, 0.25f}, {1, 0, 1, -0.25f}}));

    PlayFrame();
    EXPECT_TRUE(rec_.Named("glBegin").empty());
    EXPECT_TRUE(rec_.Named("glVertex3f").empty());
    EXPECT_EQ(Uploaded(), &pictures_.LogoTexture);
    EXPECT_NEAR(game_.LogoAlpha, -0.1, 1e-6);
}

TEST_F(OverlayGl, APlayingFrameCallsInOrder) {
    game_.LogoAlpha = 0.5f;
    PlayFrame();
    std::vector<std::string> expected{"glEnable", "glBindTexture", "glTexImage2D", "glColor4f"};
    std::vector<std::string> band = PictureBandNames();
    expected.insert(expected.end(), band.begin(), band.end());
    expected.push_back("glColor4f");
    EXPECT_EQ(rec_.Names(), expected);
    EXPECT_EQ(rec_.Calls[0].Args[0], GL_TEXTURE_2D);
    EXPECT_EQ(game_.LogoAlpha, float(0.5 - 0.1));
    // The current colour is GL state that outlasts the draw, so it is set back to opaque white or
    // what follows would be drawn faded.
    EXPECT_EQ(rec_.Calls.back().Args, (std::vector<double>{1, 1, 1, 1}));
}

// Once below 0 the opacity stops falling. If it went on, the next fade-in would take longer the
// longer the game had been played.
TEST_F(OverlayGl, AnInvisibleLogoStaysWhereItIs) {
    game_.LogoAlpha = -0.1f;
    PlayFrame();
    EXPECT_EQ(game_.LogoAlpha, -0.1f);
    EXPECT_EQ(rec_.Names(),
              (std::vector<std::string>{"glEnable", "glBindTexture", "glTexImage2D", "glColor4f", "glColor4f"}));
}

// Eleven playing frames leave the logo at about -0.1, two steps of 0.05 below 0, so it needs 22
// steps where a new game needs 20. The counter is already past ten, so there is no wait first. The
// limit of 100 ends the loop if the logo never gets there.
TEST_F(OverlayGl, BackOnTheTitleTheLogoTakesTwentyTwoFramesToPassOne) {
    TitleFrames(30);
    for (int k = 0; k < 11; ++k) PlayFrame();
    const float start = game_.LogoAlpha;
    ASSERT_LT(start, 0);
    int frames = 0;
    while (game_.LogoAlpha < 1 && frames < 100) {
        TitleFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 22);
}

TEST_F(OverlayGl, GameOverFrameCallsInOrderAndKeepsCounterAndAlpha) {
    // Neither figure is a default, so a change to one would show. The picture must come out at
    // opacity 1 despite the 0.25.
    game_.FrameCounter = 500;
    game_.LogoAlpha = 0.25f;
    DrawGameOverPicture(PicturesOf(pictures_));
    std::vector<std::string> expected{"glDisable", "glEnable",      "glEnable",     "glTexEnvi",
                                      "glHint",    "glBindTexture", "glTexImage2D", "glColor4f"};
    std::vector<std::string> band = PictureBandNames();
    expected.insert(expected.end(), band.begin(), band.end());
    expected.insert(expected.end(), {"glDisable", "glEnable"});
    // The list has no strips and no shade model calls: the game-over picture is a single quad.
    EXPECT_EQ(rec_.Names(), expected);
    EXPECT_EQ(rec_.Calls[0].Args[0], GL_DEPTH_TEST);
    EXPECT_EQ(Uploaded(), &pictures_.GameOverTexture);
    EXPECT_EQ(rec_.Named("glColor4f")[0].Args, (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(BandCorners(rec_), (std::vector<std::vector<double>>{
                                     {0, 0, -1, 0.1f}, {0, 1, -1, 0.6f}, {1, 1, 1, 0.6f}, {1, 0, 1, 0.1f}}));
    EXPECT_EQ(rec_.Calls[rec_.Calls.size() - 2].Args[0], GL_TEXTURE_2D);
    EXPECT_EQ(rec_.Calls.back().Args[0], GL_DEPTH_TEST);
    EXPECT_EQ(game_.FrameCounter, 500);
    EXPECT_EQ(game_.LogoAlpha, 0.25f);
}

} // namespace
} // namespace shoals
