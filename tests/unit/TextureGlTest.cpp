// The texture operations, checked call by call through the recording GL table.
#include "graphics/QzTexture.h"

#include "gl/GlTable.h"

#include <gtest/gtest.h>

namespace shoals {
namespace {

struct Call {
    std::string Name;
    std::vector<double> Args;
    bool operator==(const Call&) const = default;
};

void PrintTo(const Call& c, std::ostream* os) {
    *os << c.Name << "(";
    for (double a : c.Args) *os << a << " ";
    *os << ")";
}

class TextureGl : public ::testing::Test {
  protected:
    void SetUp() override { FillRecordingGl(gl, rec_); }
    void TearDown() override { FillNullGl(gl); }
    std::vector<Call> Calls() const {
        std::vector<Call> calls;
        for (const GlCall& c : rec_.Calls) calls.push_back({c.Name, c.Args});
        return calls;
    }
    GlRecording rec_;
};

TEST_F(TextureGl, TextureEnvironmentIsDecalWithFastPerspective) {
    SetTextureEnv();
    EXPECT_EQ(Calls(), (std::vector<Call>{{"glEnable", {GL_TEXTURE_2D}},
                                          {"glTexEnvi", {GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL}},
                                          {"glHint", {GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST}}}));
}

TEST_F(TextureGl, UploadIsOneImageCallWithThePicturesOwnBytes) {
    TextureImage image{8, 2, std::vector<uint8_t>(48, 7)};
    UploadTexture(image);
    ASSERT_EQ(rec_.Calls.size(), 1u);
    const GlCall& call = rec_.Calls[0];
    EXPECT_EQ(call.Name, "glTexImage2D");
    EXPECT_EQ(std::vector<double>(call.Args.begin(), call.Args.end() - 1),
              (std::vector<double>{GL_TEXTURE_2D, 0, 3, 8, 2, 0, GL_RGB, GL_UNSIGNED_BYTE}));
    EXPECT_EQ(call.Pointer, image.Pixels.data());
}

TEST_F(TextureGl, AnEmptyPictureUploadsTheNullTexture) {
    UploadTexture(TextureImage{});
    ASSERT_EQ(rec_.Calls.size(), 1u);
    EXPECT_EQ(rec_.Calls[0].Args[3], 0);
    EXPECT_EQ(rec_.Calls[0].Args[4], 0);
    EXPECT_EQ(rec_.Calls[0].Pointer, nullptr);
}

TEST_F(TextureGl, UploadingTwoPicturesTouchesNeitherFiltersNorEnvironment) {
    TextureImage logo{4, 4, std::vector<uint8_t>(48)}, sky{8, 8, std::vector<uint8_t>(192)};
    UploadTexture(logo);
    UploadTexture(sky);
    EXPECT_EQ(rec_.Names(), (std::vector<std::string>{"glTexImage2D", "glTexImage2D"}));
    EXPECT_EQ(rec_.Calls[1].Pointer, sky.Pixels.data());
}

struct FilterCase {
    uint8_t Mode;
    std::vector<Call> Expected;
};

class TextureFilter : public TextureGl, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TextureFilter, SetsBothFiltersOrNothing) {
    SetTextureFilter(GetParam().Mode);
    EXPECT_EQ(Calls(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TextureFilter,
    ::testing::Values(FilterCase{0,
                                 {{"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST}},
                                  {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST}}}},
                      FilterCase{1,
                                 {{"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}},
                                  {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}}}},
                      FilterCase{2, {}}, FilterCase{255, {}}));

TEST_F(TextureGl, SphereMapGeneratesBothCoordinatesThenEnablesThem) {
    EnableSphereMap();
    DisableSphereMap();
    EXPECT_EQ(Calls(), (std::vector<Call>{{"glTexGeni", {GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP}},
                                          {"glTexGeni", {GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP}},
                                          {"glEnable", {GL_TEXTURE_GEN_S}},
                                          {"glEnable", {GL_TEXTURE_GEN_T}},
                                          {"glDisable", {GL_TEXTURE_GEN_S}},
                                          {"glDisable", {GL_TEXTURE_GEN_T}}}));
}

} // namespace
} // namespace shoals
