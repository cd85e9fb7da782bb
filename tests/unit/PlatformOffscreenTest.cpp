// The desktop full screen's off-screen picture on the recording GL table: where the picture lands on the screen,
// the framebuffer it is drawn into, and a scaling that leaves the game's GL state as it was.
#include "platform/OffscreenPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gl/GlTable.h"

namespace shoals {
namespace {

struct FitCase {
    int PictureWidth, PictureHeight, ScreenWidth, ScreenHeight;
    PixelRect Expected;
};

class PlatformFitPicture : public ::testing::TestWithParam<FitCase> {};

TEST_P(PlatformFitPicture, FillsTheScreenKeepingTheAspectRatioCentred) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitPicture(c.PictureWidth, c.PictureHeight, c.ScreenWidth, c.ScreenHeight), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlatformFitPicture,
    ::testing::Values(FitCase{640, 480, 1280, 720, {160, 0, 960, 720}},  // wide screen: bars left and right
                      FitCase{800, 600, 1280, 720, {160, 0, 960, 720}},  // after F12: the same place
                      FitCase{640, 480, 1920, 1080, {240, 0, 1440, 1080}},
                      FitCase{640, 480, 1024, 768, {0, 0, 1024, 768}},   // same aspect: no bars
                      FitCase{640, 480, 640, 480, {0, 0, 640, 480}},     // same size: pixel for pixel
                      FitCase{640, 480, 1280, 1024, {0, 32, 1280, 960}}, // taller than 4:3: bars above and below
                      FitCase{640, 480, 480, 800, {0, 220, 480, 360}},   // a portrait screen
                      FitCase{640, 480, 1366, 768, {171, 0, 1024, 768}}, // odd margin: the extra pixel right
                      FitCase{640, 480, 0, 720, {}}, FitCase{0, 480, 1280, 720, {}}));

// The recording table, with the calls that must answer: generated names, the framebuffer's completeness and the
// texture binding the game had.
struct AnsweringGl {
    static inline GLuint NextName = 1;
    static inline GLenum Status = GL_FRAMEBUFFER_COMPLETE;
    static void Gen(GLsizei n, GLuint* names) {
        for (GLsizei i = 0; i < n; ++i) names[i] = NextName++;
    }
    static GLenum CheckStatus(GLenum) { return Status; }
};

class PlatformOffscreen : public ::testing::Test {
  protected:
    void SetUp() override {
        FillRecordingGl(gl, Recording);
        AnsweringGl::NextName = 1;
        AnsweringGl::Status = GL_FRAMEBUFFER_COMPLETE;
        gl.glGenFramebuffers = &AnsweringGl::Gen;
        gl.glGenTextures = &AnsweringGl::Gen;
        gl.glGenRenderbuffers = &AnsweringGl::Gen;
        gl.glCheckFramebufferStatus = &AnsweringGl::CheckStatus;
    }
    void TearDown() override {
        Picture.Release();
        FillNullGl(gl);
    }
    // The calls' names from the first call named from on.
    std::vector<std::string> NamesFrom(const std::string& from) const {
        std::vector<std::string> names = Recording.Names();
        auto first = std::find(names.begin(), names.end(), from);
        return {first, names.end()};
    }
    int Count(const std::string& name) const { return static_cast<int>(Recording.Named(name).size()); }

    GlRecording Recording;
    OffscreenPicture Picture;
    std::string Error;
};

// Framebuffer 1, colour texture 2, depth buffer 3, as the fake hands out names.
constexpr double FramebufferName = 1, TextureName = 2, DepthName = 3;

TEST_F(PlatformOffscreen, DrawsIntoAColourTextureAndADepthBufferOfTheWindowsDepth) {
    ASSERT_TRUE(Picture.Resize(640, 480, 24, Error)) << Error;
    EXPECT_TRUE(Picture.Ready());
    EXPECT_EQ(Picture.Width(), 640);
    EXPECT_EQ(Picture.Height(), 480);
    const auto images = Recording.Named("glTexImage2D");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].Args[2], GL_RGBA8);
    EXPECT_EQ(images[0].Args[3], 640);
    EXPECT_EQ(images[0].Args[4], 480);
    EXPECT_EQ(images[0].Pointer, nullptr);
    const auto storage = Recording.Named("glRenderbufferStorage");
    ASSERT_EQ(storage.size(), 1u);
    EXPECT_EQ(storage[0].Args, (std::vector<double>{GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 640, 480}));
    EXPECT_EQ(Recording.Named("glFramebufferTexture2D")[0].Args,
              (std::vector<double>{GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, TextureName, 0}));
    EXPECT_EQ(Recording.Named("glFramebufferRenderbuffer")[0].Args,
              (std::vector<double>{GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, DepthName}));
    // Left bound for the game's drawing, the game's texture binding put back.
    EXPECT_EQ(Recording.Named("glBindFramebuffer").back().Args,
              (std::vector<double>{GL_FRAMEBUFFER, FramebufferName}));
    EXPECT_EQ(Recording.Named("glBindTexture").back().Args, (std::vector<double>{GL_TEXTURE_2D, 0}));
    // Linear filtering without mipmaps, clamped to the picture's own edge.
    std::vector<std::vector<double>> parameters;
    for (const GlCall& call : Recording.Named("glTexParameteri")) parameters.push_back(call.Args);
    EXPECT_EQ(parameters, (std::vector<std::vector<double>>{{GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                                                            {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                                            {GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
                                                            {GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE}}));
}

TEST_F(PlatformOffscreen, TheDepthBufferFollowsTheWindows) {
    for (auto [bits, format] : {std::pair{16, GL_DEPTH_COMPONENT16}, std::pair{24, GL_DEPTH_COMPONENT24},
                                std::pair{32, GL_DEPTH_COMPONENT32}}) {
        Recording.Clear();
        ASSERT_TRUE(Picture.Resize(640, 480, bits, Error));
        EXPECT_EQ(Recording.Named("glRenderbufferStorage")[0].Args[1], format) << bits;
    }
}

TEST_F(PlatformOffscreen, F12MakesThePictureLargerInTheSameObjects) {
    ASSERT_TRUE(Picture.Resize(640, 480, 24, Error));
    Recording.Clear();
    ASSERT_TRUE(Picture.Resize(800, 600, 24, Error));
    EXPECT_EQ(Picture.Width(), 800);
    EXPECT_EQ(Count("glTexImage2D"), 1);
    EXPECT_EQ(Recording.Named("glRenderbufferStorage")[0].Args[2], 800);
    EXPECT_EQ(AnsweringGl::NextName, 4u) << "new objects made instead of resizing the old";
}

TEST_F(PlatformOffscreen, AnIncompleteFramebufferIsAnErrorAndLeavesNothingBehind) {
    AnsweringGl::Status = 0x8CDD; // GL_FRAMEBUFFER_UNSUPPORTED
    EXPECT_FALSE(Picture.Resize(640, 480, 24, Error));
    EXPECT_EQ(Error, "Cannot draw off screen at 640 x 480");
    EXPECT_FALSE(Picture.Ready());
    EXPECT_EQ(Count("glDeleteFramebuffers"), 1);
    EXPECT_EQ(Count("glDeleteTextures"), 1);
    EXPECT_EQ(Count("glDeleteRenderbuffers"), 1);
    EXPECT_EQ(Recording.Named("glBindFramebuffer").back().Args, (std::vector<double>{GL_FRAMEBUFFER, 0}));
}

struct QuadCase {
    int ScreenWidth, ScreenHeight;
    float Left, Bottom, Right, Top; // in the identity projection's -1..1
    bool Fill = false;              // a widescreen picture: the whole screen
};

class PlatformOffscreenPresent : public PlatformOffscreen, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(PlatformOffscreenPresent, ScalesThePictureOntoTheBlackScreen) {
    const QuadCase& c = GetParam();
    ASSERT_TRUE(Picture.Resize(640, 480, 24, Error));
    Recording.Clear();
    Picture.Present(c.ScreenWidth, c.ScreenHeight, c.Fill);
    // Drawn on the window's own framebuffer, over the whole screen, cleared black first.
    const std::vector<std::string> names = Recording.Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(Recording.Calls[0].Name, "glBindFramebuffer");
    EXPECT_EQ(Recording.Calls[0].Args, (std::vector<double>{GL_FRAMEBUFFER, 0}));
    EXPECT_EQ(Recording.Named("glViewport")[0].Args,
              (std::vector<double>{0, 0, double(c.ScreenWidth), double(c.ScreenHeight)}));
    EXPECT_EQ(Recording.Named("glClearColor")[0].Args, (std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(Recording.Named("glClear")[0].Args, (std::vector<double>{GL_COLOR_BUFFER_BIT}));
    EXPECT_LT(std::find(names.begin(), names.end(), "glClear"), std::find(names.begin(), names.end(), "glBegin"));
    // The picture's texture on one quad, corner by corner.
    EXPECT_EQ(Recording.Named("glBindTexture")[0].Args, (std::vector<double>{GL_TEXTURE_2D, TextureName}));
    EXPECT_EQ(Recording.Named("glBegin")[0].Args, (std::vector<double>{GL_QUADS}));
    std::vector<std::vector<double>> corners;
    for (const GlCall& call : Recording.Named("glVertex2f")) corners.push_back(call.Args);
    std::vector<std::vector<double>> expected = {
        {c.Left, c.Bottom}, {c.Right, c.Bottom}, {c.Right, c.Top}, {c.Left, c.Top}};
    EXPECT_EQ(corners, expected);
    std::vector<std::vector<double>> texels;
    for (const GlCall& call : Recording.Named("glTexCoord2f")) texels.push_back(call.Args);
    EXPECT_EQ(texels, (std::vector<std::vector<double>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Screens, PlatformOffscreenPresent,
                         ::testing::Values(QuadCase{1280, 720, -0.75f, -1, 0.75f, 1},
                                           QuadCase{1024, 768, -1, -1, 1, 1},
                                           QuadCase{480, 800, -1, -0.45f, 1, 0.45f},
                                           QuadCase{1280, 720, -1, -1, 1, 1, true},
                                           QuadCase{480, 800, -1, -1, 1, 1, true}));

TEST_F(PlatformOffscreen, ScalingLeavesTheGamesStateAsItWas) {
    ASSERT_TRUE(Picture.Resize(640, 480, 24, Error));
    Recording.Clear();
    Picture.Present(1280, 720);
    // Every attribute and matrix it changes is pushed first and popped after, the game's texture binding put back.
    EXPECT_EQ(Count("glPushAttrib"), 1);
    EXPECT_EQ(Count("glPopAttrib"), 1);
    EXPECT_EQ(Recording.Named("glPushAttrib")[0].Args, (std::vector<double>{GL_ALL_ATTRIB_BITS}));
    EXPECT_EQ(Count("glPushMatrix"), 3);
    EXPECT_EQ(Count("glPopMatrix"), 3);
    EXPECT_EQ(Recording.Named("glBindTexture").back().Args, (std::vector<double>{GL_TEXTURE_2D, 0}));
    EXPECT_EQ(Recording.Calls.back().Name, "glPopAttrib");
    // The boat's outline mode, which the game leaves set at the end of a frame, does not draw the picture as
    // lines; nor does the game's depth test or blending touch it.
    EXPECT_EQ(Recording.Named("glPolygonMode")[0].Args, (std::vector<double>{GL_FRONT_AND_BACK, GL_FILL}));
    std::vector<double> disabled;
    for (const GlCall& call : Recording.Named("glDisable")) disabled.push_back(call.Args[0]);
    for (GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_SCISSOR_TEST, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
        EXPECT_NE(std::find(disabled.begin(), disabled.end(), cap), disabled.end()) << cap;
    // The next frame draws into the picture again.
    Recording.Clear();
    Picture.Bind();
    EXPECT_EQ(Recording.Named("glBindFramebuffer")[0].Args, (std::vector<double>{GL_FRAMEBUFFER, FramebufferName}));
}

TEST_F(PlatformOffscreen, WithoutAPictureNothingIsDrawn) {
    Picture.Present(1280, 720);
    Picture.Bind();
    Picture.Release();
    EXPECT_TRUE(Recording.Calls.empty());
}

} // namespace
} // namespace shoals
