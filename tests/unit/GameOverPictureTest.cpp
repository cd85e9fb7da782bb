// The generated game-over picture against the screen it is shown on: where the game draws it and where the
// game-over table stands over it, both taken from the game's own drawing, and which rows of the picture reach
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "core/Widgets.h"
#include "gl/GlTable.h"
#include "picture/Overlays.h"
#include "pictures/TitlePictures.h"
#include "picture/HudPicture.h"
#include "platform/SdlTextSetter.h"

namespace shoals {
namespace {

using pictures::RgbImage;

// Screen rows from the top, in pixels, fractions kept.
struct Rows {
    double Top = 0, Bottom = 0;
};

// The game-over band's rows in a picture `height` high. The overlays lie where the projection maps y straight
// onto the view's -1..1, the top at 1. The band's upper corners must carry the top of the texture (t = 1):
// the loader hands GL the bottom row first, so that is the picture's top row, and the picture stands upright.
Rows GameOverBand(int height) {
    const GlTable saved = gl;
    GlRecording recording;
    FillRecordingGl(gl, recording);
    const Assets none;
    DrawGameOverPicture(PicturesOf(none));
    gl = saved;
    const auto corners = recording.Named("glVertex3f");
    const auto coords = recording.Named("glTexCoord2f");
    EXPECT_EQ(corners.size(), 4u);
    EXPECT_EQ(coords.size(), corners.size());
    const auto rowOf = [height](const GlCall& corner) { return (1.0 - corner.Args[1]) / 2.0 * height; };
    Rows band{1e9, -1e9};
    for (const GlCall& corner : corners) {
        band.Top = std::min(band.Top, rowOf(corner));
        band.Bottom = std::max(band.Bottom, rowOf(corner));
    }
    for (size_t k = 0; k < corners.size() && k < coords.size(); ++k)
        EXPECT_EQ(coords[k].Args[1], rowOf(corners[k]) == band.Top ? 1.0 : 0.0)
            << "corner " << k << " upside down";
    return band;
}

// The first row of the screen that a game-over widget covers: the top of the highest thing drawn while the
// game-over widgets (and not the strip, which game over hides) are shown.
double FirstWidgetRow(int width, int height, double scale, bool widescreen) {
    Widgets ui;
    InitialiseWidgets(ui);
    ui.Strip.Visible = false;
    ui.NameBox.Visible = true;
    const GlTable saved = gl;
    GlRecording recording;
    FillRecordingGl(gl, recording);
    SdlTextSetter noFonts; // never opened: the panels only, the texts stand inside them
    HudPicture hud(noFonts);
    hud.Draw(ui, PictureFrame{width, height, scale, widescreen});
    gl = saved;
    const auto vertices = recording.Named("glVertex2f");
    EXPECT_FALSE(vertices.empty()) << "no widget drawn";
    double top = height;
    for (const GlCall& vertex : vertices)
        top = std::min(top, vertex.Args[1]);
    return top;
}

// The first row of a picture `pictureHeight` rows high, drawn over the band, whose colour reaches screen row
// `screenRow` (the rows after it reach the screen rows below). Filtered linearly, a row of the picture shows
// on every screen row whose centre lies less than one picture row from its own centre.
int FirstPictureRowReaching(double screenRow, const Rows& band, int pictureHeight) {
    const double rowHeight = (band.Bottom - band.Top) / pictureHeight;
    // The screen row's centre, in picture rows from the picture's top edge; row r is centred at r + 0.5.
    const double at = (screenRow + 0.5 - band.Top) / rowHeight;
    return static_cast<int>(std::floor(at - 1.5)) + 1;
}

// The picture keeps this many pixels of the screen, at the design's scale, away from the widgets: enough for
// the scaled picture's own filtering and for the widgets' places rounded at a scale.
constexpr double Clearance = 4.0;

struct Screen {
    const char* Name;
    int Width, Height;
    double Scale; // the widgets' pixels to one of the design's (a sharp picture)
    bool Widescreen;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.Name;
}

// The first picture row that must stay black on this screen.
int FirstClearRow(const Screen& screen, int pictureHeight) {
    const Rows band = GameOverBand(screen.Height);
    const double widget = FirstWidgetRow(screen.Width, screen.Height, screen.Scale, screen.Widescreen);
    return FirstPictureRowReaching(widget - Clearance * screen.Scale, band, pictureHeight);
}

class GameOverPicture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (std::filesystem::exists(SHOALS_PICTURE_FONT_FILE))
            Picture = pictures::MakeGameOverPicture(pictures::FontFace(SHOALS_PICTURE_FONT_FILE));
    }
    void SetUp() override {
        if (Picture.Pixels.empty())
            GTEST_SKIP() << "font " << SHOALS_PICTURE_FONT_FILE << " is not installed";
    }
    static bool Black(int x, int y) {
        const pictures::Colour c = Picture.Get(x, y);
        return c.R + c.G + c.B == 0.0;
    }
    static bool Bright(int x, int y) {
        const pictures::Colour c = Picture.Get(x, y);
        return std::max({c.R, c.G, c.B}) > 0.5;
    }
    static inline RgbImage Picture;
};

class GameOverPictureOn : public GameOverPicture, public ::testing::WithParamInterface<Screen> {};

// At 640 x 480 the band ends above the table anyway; at 800 x 600 the table stands over the band's lower
// part, where the picture's rows would show beside its panels.
TEST_P(GameOverPictureOn, HasNothingInTheRowsThatWouldReachTheTable) {
    const int clear = FirstClearRow(GetParam(), Picture.Height);
    for (int y = std::max(clear, 0); y < Picture.Height; ++y)
        for (int x = 0; x < Picture.Width; ++x)
            ASSERT_TRUE(Black(x, y)) << "picture row " << y << " is lit at column " << x << ": the rows from "
                                     << clear << " on come nearer the table than " << Clearance << " pixels";
}

// Scaled, a full-screen picture is the 640 x 480 or 800 x 600 one made larger; sharp, the widgets grow with
// the picture, and with widescreen both keep to its middle 4:3.
INSTANTIATE_TEST_SUITE_P(
    Screens, GameOverPictureOn,
    ::testing::Values(Screen{"window_640x480", 640, 480, 1.0, false},
                      Screen{"window_800x600", 800, 600, 1.0, false},
                      Screen{"sharp_960x720_of_640x480", 960, 720, 1.5, false},
                      Screen{"sharp_1200x900_of_800x600", 1200, 900, 1.5, false},
                      Screen{"sharp_widescreen_1280x720_of_800x600", 1280, 720, 1.2, true}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.Name); });

// The rows left free at 800 x 600 still show the whole lettering, big and centred: a blank picture, or one
// cut off at the table, does not pass.
TEST_F(GameOverPicture, LetteringFillsTheRowsTheTableLeavesFreeAt800x600) {
    const int free = FirstClearRow(Screen{"800x600", 800, 600, 1.0, false}, Picture.Height);
    ASSERT_LT(free, Picture.Height) << "at 800 x 600 the table should stand over the band's lower part";
    int lit = 0, top = Picture.Height, bottom = -1, left = Picture.Width, right = -1;
    for (int y = 0; y < free; ++y) {
        for (int x = 0; x < Picture.Width; ++x) {
            if (!Bright(x, y)) continue;
            ++lit;
            top = std::min(top, y), bottom = std::max(bottom, y);
            left = std::min(left, x), right = std::max(right, x);
        }
    }
    EXPECT_GT(lit, free * Picture.Width / 8) << "too little lettering";
    EXPECT_GE(bottom - top + 1, free * 3 / 4)
        << "the lettering keeps to a strip of rows " << top << ".." << bottom;
    EXPECT_GE(right - left + 1, Picture.Width * 3 / 4)
        << "the lettering keeps to columns " << left << ".." << right;
    EXPECT_NEAR((top + bottom) / 2.0, (free - 1) / 2.0, 2.0)
        << "rows " << top << ".." << bottom << " of 0.." << free - 1;
    EXPECT_NEAR((left + right) / 2.0, (Picture.Width - 1) / 2.0, 2.0) << "columns " << left << ".." << right;
}

TEST(GameOverPictureRows, ARowReachesTheScreenRowsWithinOneOfItsOwnRowsAround) {
    // A band of 128 screen rows from row 100: picture row r is centred on screen row 100 + r, so screen row
    // 150 shows picture row 50 alone, and row 49 reaches no further than screen row 149.
    EXPECT_EQ(FirstPictureRowReaching(150, Rows{100, 228}, 128), 50);
    // Twice as tall: screen row 150's centre is 25.25 picture rows down, between the centres of rows 24 and
    // 25, and 0.75 below that of row 24.
    EXPECT_EQ(FirstPictureRowReaching(150, Rows{100, 356}, 128), 24);
    // Rows a quarter taller than the first: screen row 150's centre is 40.4 rows down, 0.9 below row 39's.
    EXPECT_EQ(FirstPictureRowReaching(150, Rows{100, 100 + 128 * 1.25}, 128), 39);
}

} // namespace
} // namespace shoals
