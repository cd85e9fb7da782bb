// The texture operations, checked call by call through the recording GL table.
#include "picture/Textures.h"

#include "gl/GlTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace shoals {
namespace {

// A recorded call without its Pointer, so that whole sequences can be compared with a written
// list. The GL constants are small integers, which a double holds exactly, so comparing with == is
// sound.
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
    // The table is not part of the fixture but rec_ is, so the recording entries must be replaced
    // before rec_ is destroyed.
    void TearDown() override { FillNullGl(gl); }
    // Copies name and arguments in the order of the calls. Tests that care about the pixel address
    // read rec_.Calls directly.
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

TEST_F(TextureGl, APictureWithoutTextureIsUploadedIntoTheDefaultTexture) {
    // 8 x 2 pixels of 3 bytes are 48.
    TextureImage image{8, 2, std::vector<uint8_t>(48, 7)};
    UploadTexture(KeptPicture{&image, 0});
    ASSERT_EQ(rec_.Calls.size(), 2u);
    EXPECT_EQ(rec_.Calls[0].Name, "glBindTexture");
    EXPECT_EQ(rec_.Calls[0].Args, (std::vector<double>{GL_TEXTURE_2D, 0}));
    const GlCall& call = rec_.Calls[1];
    EXPECT_EQ(call.Name, "glTexImage2D");
    // The ninth argument of glTexImage2D is the pixel address; it is left out here and checked
    // through Pointer below. The 3 is the number of colour components, followed by width, height
    // and a border of 0.
    EXPECT_EQ(std::vector<double>(call.Args.begin(), call.Args.end() - 1),
              (std::vector<double>{GL_TEXTURE_2D, 0, 3, 8, 2, 0, GL_RGB, GL_UNSIGNED_BYTE}));
    EXPECT_EQ(call.Pointer, image.Pixels.data());
}

TEST_F(TextureGl, AnEmptyPictureUploadsTheNullTexture) {
    UploadTexture(KeptPicture{});
    ASSERT_EQ(rec_.Calls.size(), 2u);
    // Arguments 3 and 4 are the width and the height. A picture with no image behind it still
    // makes the upload call, with a size of 0 x 0 and no pixels.
    EXPECT_EQ(rec_.Calls[1].Args[3], 0);
    EXPECT_EQ(rec_.Calls[1].Args[4], 0);
    EXPECT_EQ(rec_.Calls[1].Pointer, nullptr);
}

// The environment and the filters are set elsewhere, so an upload must not disturb them. The exact
// list of names also rules out extra calls between the two pictures.
TEST_F(TextureGl, UploadingTwoPicturesTouchesNeitherFiltersNorEnvironment) {
    TextureImage logo{4, 4, std::vector<uint8_t>(48)}, sky{8, 8, std::vector<uint8_t>(192)};
    UploadTexture(KeptPicture{&logo, 0});
    UploadTexture(KeptPicture{&sky, 0});
    EXPECT_EQ(rec_.Names(),
              (std::vector<std::string>{"glBindTexture", "glTexImage2D", "glBindTexture", "glTexImage2D"}));
    EXPECT_EQ(rec_.Calls[3].Pointer, sky.Pixels.data());
}

// GL that hands out texture names 1, 2, 3, ... as a real context does.
GLuint NextName = 1;
// A plain function with a global counter, because the table holds function pointers and those
// cannot carry state. Counting from 1 keeps clear of 0, which in GL is the default texture.
void HandOutNames(GLsizei n, GLuint* names) {
    for (GLsizei k = 0; k < n; ++k) names[k] = NextName++;
}

class KeptPictures : public TextureGl {
  protected:
    void SetUp() override {
        // The base must come first: it fills the whole table and would overwrite the glGenTextures
        // set below.
        TextureGl::SetUp();
        // The counter outlives each test, and the tests expect the names 1 to 10.
        NextName = 1;
        gl.glGenTextures = &HandOutNames;
        // Three pictures get sizes and bytes of their own, so that a mixed-up upload is noticed;
        // the others stay as Assets makes them. The byte counts are width x height x 3: 48, 192
        // and 96.
        loaded_.LogoTexture = {4, 4, std::vector<uint8_t>(48, 1)};
        loaded_.SkyTexture = {8, 8, std::vector<uint8_t>(192, 2)};
        loaded_.LevelTextures[4] = {4, 8, std::vector<uint8_t>(96, 3)};
        // Taken after the images are filled. The kept pictures lead back to the pixels in loaded_,
        // as the pointer checks below show, so loaded_ must not be changed or moved afterwards.
        textures_ = PicturesOf(loaded_);
    }
    Assets loaded_; // the pictures as start-up read them
    PictureTextures textures_;
};

TEST_F(KeptPictures, StartUpPutsEveryPictureIntoATextureOfItsOwnOnceWithTheFilter) {
    KeepPicturesInTextures(textures_, 1);
    // Names are handed out in this order: five single pictures, then five levels. Sky is therefore
    // 4 and Level[4] is 10, numbers that the drawing test relies on too.
    std::vector<uint32_t> names = {textures_.Logo.Name, textures_.Logo2.Name, textures_.GameOver.Name,
                                   textures_.Sky.Name, textures_.Water.Name};
    for (const KeptPicture& level : textures_.Level) names.push_back(level.Name);
    EXPECT_EQ(names, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // First the state start-up always set once its pictures were read: the environment, the default texture's
    // smooth filter.
    const std::vector<std::string> first = {"glEnable", "glTexEnvi", "glHint", "glTexParameteri", "glTexParameteri"};
    // Stops the test if there are fewer calls, since the loop and the erase below reach that far.
    ASSERT_GE(rec_.Calls.size(), first.size());
    for (size_t k = 0; k < first.size(); ++k) EXPECT_EQ(rec_.Calls[k].Name, first[k]) << "call " << k;
    EXPECT_EQ(rec_.Calls[4].Args, (std::vector<double>{GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}));
    // With the opening calls gone, the rest falls into groups of five starting at index 0, which
    // makes the k % 5 below work.
    rec_.Calls.erase(rec_.Calls.begin(), rec_.Calls.begin() + static_cast<long>(first.size()));

    // Each: bind its name, both filters smooth, its own bytes; the default texture bound again after.
    const std::vector<GlCall> uploads = rec_.Named("glTexImage2D");
    // Pictures without pixels are uploaded as well, so upload k belongs to name k + 1: index 3 is
    // the sky and index 9 the last level.
    ASSERT_EQ(uploads.size(), 10u);
    EXPECT_EQ(uploads[0].Pointer, loaded_.LogoTexture.Pixels.data());
    EXPECT_EQ(uploads[3].Pointer, loaded_.SkyTexture.Pixels.data());
    EXPECT_EQ(uploads[9].Pointer, loaded_.LevelTextures[4].Pixels.data());
    EXPECT_EQ(uploads[9].Args[3], 4);
    EXPECT_EQ(uploads[9].Args[4], 8);
    // (The names come from the test's own glGenTextures, which records nothing.)
    const std::vector<std::string> one = {"glBindTexture", "glTexParameteri", "glTexParameteri", "glTexImage2D",
                                          "glBindTexture"};
    const std::vector<std::string> all = rec_.Names();
    ASSERT_EQ(all.size(), 50u);
    for (size_t k = 0; k < all.size(); ++k) EXPECT_EQ(all[k], one[k % 5]) << "call " << k;
    EXPECT_EQ(rec_.Calls[0].Args, (std::vector<double>{GL_TEXTURE_2D, 1}));
    EXPECT_EQ(rec_.Calls[1].Args, (std::vector<double>{GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}));
    EXPECT_EQ(rec_.Calls[2].Args, (std::vector<double>{GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}));
    // The tenth group starts at 9 x 5 = 45 and binds the last level's name.
    EXPECT_EQ(rec_.Calls[45].Args, (std::vector<double>{GL_TEXTURE_2D, 10}));
    EXPECT_EQ(rec_.Calls.back().Args, (std::vector<double>{GL_TEXTURE_2D, 0}));
}

TEST_F(KeptPictures, AKeptPictureIsOnlyBoundWhenDrawn) {
    KeepPicturesInTextures(textures_, 1);
    // Drops the start-up calls, so that only those made for drawing are left to compare.
    rec_.Clear();
    UploadTexture(textures_.Sky);
    UploadTexture(textures_.Level[4]);
    EXPECT_EQ(rec_.Names(), (std::vector<std::string>{"glBindTexture", "glBindTexture"}));
    EXPECT_EQ(rec_.Calls[0].Args, (std::vector<double>{GL_TEXTURE_2D, 4}));
    EXPECT_EQ(rec_.Calls[1].Args, (std::vector<double>{GL_TEXTURE_2D, 10}));
}

TEST_F(KeptPictures, WithoutNamesFromGlThePicturesKeepGoingThroughTheDefaultTexture) {
    // Refilling the table also removes HandOutNames, which SetUp had put in.
    FillRecordingGl(gl, rec_); // the recording hands out no names
    KeepPicturesInTextures(textures_, 1);
    EXPECT_EQ(textures_.Sky.Name, 0u);
    // Without a name nothing is uploaded at start-up. The picture keeps name 0, and each draw then
    // sends its pixels again, as the check after Clear shows.
    EXPECT_TRUE(rec_.Named("glTexImage2D").empty());
    rec_.Clear();
    UploadTexture(textures_.Sky);
    EXPECT_EQ(rec_.Names(), (std::vector<std::string>{"glBindTexture", "glTexImage2D"}));
}

// An empty Expected means that the mode must make no GL call at all, leaving the filters as they
// were.
struct FilterCase {
    uint8_t Mode;
    std::vector<Call> Expected;
};

class TextureFilter : public TextureGl, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TextureFilter, SetsBothFiltersOrNothing) {
    SetTextureFilter(GetParam().Mode);
    EXPECT_EQ(Calls(), GetParam().Expected);
}

// Mode 0 is nearest and 1 is linear, each for magnification and minification. 2 is the first value
// beyond the known modes and 255 the largest a uint8_t holds.
INSTANTIATE_TEST_SUITE_P(
    Modes, TextureFilter,
    ::testing::Values(FilterCase{0,
                                 {{"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST}},
                                  {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST}}}},
                      FilterCase{1,
                                 {{"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}},
                                  {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}}}},
                      FilterCase{2, {}}, FilterCase{255, {}}));

// The two functions run back to back to check them as a pair: disabling turns both generators off
// but leaves their mode set to sphere map.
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
