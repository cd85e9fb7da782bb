// The shapes of a widescreen picture, as a table: the picture each screen or window gets, its middle 4:3
// area, the view's reach on each side, and where the HUD and the game-over panels go; and that without
// widescreen every picture is placed as the design places it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/PictureShape.h"
#include "platform/OffscreenPicture.h"
#include "picture/WidgetPlaces.h"

namespace shoals {
namespace {

constexpr int DesignWidth = 640, DesignHeight = 480;

// The design's rectangles the renderer places, each with the anchor it keeps to.
const WidgetRect Strip{0, 0, 631, 41}, Score{0, 1, 0, 0}, Level{270, 10, 0, 0}, Time{555, 5, 0, 0},
    Gauge{530, 22, 100, 11}, Table{215, 345, 185, 101}, Memo{215, 230, 181, 106};
struct DesignWidget {
    WidgetRect Design;
    WidgetAnchor Anchor;
};
const std::vector<DesignWidget> DesignWidgets = {
    {Strip, WidgetAnchor::Across}, {Score, WidgetAnchor::Left},  {Level, WidgetAnchor::Centre},
    {Time, WidgetAnchor::Right},   {Gauge, WidgetAnchor::Right}, {Table, WidgetAnchor::Middle},
    {Memo, WidgetAnchor::Middle},
};

// Desktop full screen, scaled: the design's height by the screen's shape. Sharp: the whole screen. A window:
// the window itself, at the design's scale.
enum class Kind { Scaled, Sharp, Window };

struct ShapeCase {
    const char* Name;
    Kind Picture;
    int ScreenWidth, ScreenHeight; // the screen's, or the window's
    // What follows from it.
    int PictureWidth, PictureHeight;
    PictureArea Middle;
    ViewReach Reach;
    double ViewDegrees; // the view's whole angle across
    // In the picture's pixels: the strip's width, the level's, the time's and the gauge's x, the table's x
    // and y.
    int StripWidth, LevelX, TimeX, GaugeX, TableX, TableY;
};

void PrintTo(const ShapeCase& shape, std::ostream* out) {
    *out << shape.Name;
}

// 4:3 is the design: a reach of 1 on every side, the square frustum's 90 degrees across, every widget at its
// design place (times the scale). A wider picture reaches further beside the same middle: the strip grows by
// the columns beside the middle, the level moves by the columns left of it, the time and the gauge by all of
// them, the panels with the middle. Left over, the odd column goes right. A narrower one reaches further up
// and down; the panels move down with the middle, the HUD keeps to the top. (A shape takes two lines.)
// clang-format off
const ShapeCase Shapes[] = {
    {"4:3 scaled", Kind::Scaled, 1024, 768, 640, 480, {0, 0, 640, 480}, {1, 1, 1, 1}, 90.0,
     631, 270, 555, 530, 215, 345},
    {"16:10 scaled", Kind::Scaled, 1280, 800, 768, 480, {64, 0, 640, 480}, {1.2, 1.2, 1, 1}, 100.389,
     631 + 128, 270 + 64, 555 + 128, 530 + 128, 215 + 64, 345},
    {"16:9 scaled", Kind::Scaled, 1280, 720, 853, 480, {106, 0, 640, 480}, {852.0 / 640, 854.0 / 640, 1, 1},
     106.239, 631 + 213, 270 + 106, 555 + 213, 530 + 213, 215 + 106, 345},
    {"21:9 scaled", Kind::Scaled, 2560, 1080, 1138, 480, {249, 0, 640, 480}, {1138.0 / 640, 1138.0 / 640, 1, 1},
     121.294, 631 + 498, 270 + 249, 555 + 498, 530 + 498, 215 + 249, 345},
    // Sharp: 1.6, 2.5, 1.5 and 2.25 picture pixels to a design pixel, each edge rounded on its own.
    {"4:3 sharp", Kind::Sharp, 1024, 768, 1024, 768, {0, 0, 1024, 768}, {1, 1, 1, 1}, 90.0,
     1010, 432, 888, 848, 344, 552},
    {"16:10 sharp", Kind::Sharp, 1920, 1200, 1920, 1200, {160, 0, 1600, 1200}, {1.2, 1.2, 1, 1}, 100.389,
     1578 + 320, 675 + 160, 1388 + 320, 1325 + 320, 538 + 160, 863},
    {"16:9 sharp", Kind::Sharp, 1280, 720, 1280, 720, {160, 0, 960, 720}, {1280.0 / 960, 1280.0 / 960, 1, 1},
     106.260, 947 + 320, 405 + 160, 833 + 320, 795 + 320, 323 + 160, 518},
    {"21:9 sharp", Kind::Sharp, 2560, 1080, 2560, 1080, {560, 0, 1440, 1080}, {2560.0 / 1440, 2560.0 / 1440, 1, 1},
     121.284, 1420 + 1120, 608 + 560, 1249 + 1120, 1193 + 1120, 484 + 560, 776},
    {"16:9 window", Kind::Window, 854, 480, 854, 480, {107, 0, 640, 480}, {854.0 / 640, 854.0 / 640, 1, 1},
     106.303, 631 + 214, 270 + 107, 555 + 214, 530 + 214, 215 + 107, 345},
    {"3:4 window", Kind::Window, 480, 640, 480, 640, {0, 140, 480, 360}, {1, 1, 640.0 / 360, 640.0 / 360}, 90.0,
     631, 270, 555, 530, 215, 345 + 140},
};
// clang-format on

class WidescreenShape : public ::testing::TestWithParam<ShapeCase> {
  protected:
    // The picture the game draws on this screen (or in this window) with widescreen, and its scale.
    static PixelRect PictureOf(const ShapeCase& shape) {
        if (shape.Picture == Kind::Scaled)
            return WidenPicture(DesignWidth, DesignHeight, shape.ScreenWidth, shape.ScreenHeight);
        return {0, 0, shape.ScreenWidth, shape.ScreenHeight};
    }
    static double ScaleOf(const ShapeCase& shape) {
        if (shape.Picture != Kind::Sharp) return 1.0;
        return double(MiddleFourThree(shape.ScreenWidth, shape.ScreenHeight, true).Width) / DesignWidth;
    }
};

TEST_P(WidescreenShape, ThePictureItsMiddleAndItsView) {
    const ShapeCase& shape = GetParam();
    const PixelRect picture = PictureOf(shape);
    EXPECT_EQ(picture.Width, shape.PictureWidth);
    EXPECT_EQ(picture.Height, shape.PictureHeight);
    EXPECT_EQ(MiddleFourThree(picture.Width, picture.Height, true), shape.Middle);
    const ViewReach reach = ReachOf(picture.Width, picture.Height, true);
    EXPECT_DOUBLE_EQ(reach.Left, shape.Reach.Left);
    EXPECT_DOUBLE_EQ(reach.Right, shape.Reach.Right);
    EXPECT_DOUBLE_EQ(reach.Bottom, shape.Reach.Bottom);
    EXPECT_DOUBLE_EQ(reach.Top, shape.Reach.Top);
    const double degrees = (std::atan(reach.Left) + std::atan(reach.Right)) * 180 / std::numbers::pi;
    EXPECT_NEAR(degrees, shape.ViewDegrees, 1e-3);
}

// What the middle shows is the design's view: the frustum with this reach puts a direction at tangent t off
// the view's middle (the design's view spans -1..1) at x + (t + 1) / 2 of the middle's width, as the square
// frustum puts it in a picture of the middle's own size; likewise up and down. So the 45-degree lines fall on
// the middle's edges, and every pixel inside it is the design's picture moved by the columns left of it.
TEST_P(WidescreenShape, TheMiddleShowsTheDesignsViewPixelForPixel) {
    const ShapeCase& shape = GetParam();
    const PixelRect picture = PictureOf(shape);
    const ViewReach reach = ReachOf(picture.Width, picture.Height, true);
    const PictureArea& middle = shape.Middle;
    for (double t : {-1.0, -0.5, 0.0, 0.3, 1.0}) {
        const double across = (t + reach.Left) / (reach.Left + reach.Right) * picture.Width;
        EXPECT_NEAR(across, middle.X + (t + 1) / 2 * middle.Width, 1e-9) << "t " << t;
        // Counted from the top, as the screenshots are.
        const double down = (reach.Top - t) / (reach.Bottom + reach.Top) * picture.Height;
        EXPECT_NEAR(down, middle.Y + (1 - t) / 2 * middle.Height, 1e-9) << "t " << t;
    }
}

TEST_P(WidescreenShape, TheHudSpansThePictureAndThePanelsKeepToTheMiddle) {
    const ShapeCase& shape = GetParam();
    const PixelRect picture = PictureOf(shape);
    const double scale = ScaleOf(shape);
    const auto place = [&](const WidgetRect& design, WidgetAnchor anchor) {
        return PlaceWidget(design, anchor, picture.Width, picture.Height, scale, true);
    };
    const auto px = [scale](int design) { return static_cast<int>(std::lround(design * scale)); };
    const WidgetRect strip = place(Strip, WidgetAnchor::Across);
    EXPECT_EQ(strip, (WidgetRect{0, 0, shape.StripWidth, px(41)}));
    // The strip keeps the design's margin at the right: 9 design pixels.
    if (shape.Picture != Kind::Window) {
        EXPECT_EQ(picture.Width - strip.W, DesignWidth * scale - px(631)) << "the strip's right margin";
    }
    EXPECT_EQ(place(Score, WidgetAnchor::Left), (WidgetRect{0, px(1), 0, 0}));
    EXPECT_EQ(place(Level, WidgetAnchor::Centre), (WidgetRect{shape.LevelX, px(10), 0, 0}));
    EXPECT_EQ(place(Time, WidgetAnchor::Right), (WidgetRect{shape.TimeX, px(5), 0, 0}));
    const WidgetRect gauge = place(Gauge, WidgetAnchor::Right);
    EXPECT_EQ(gauge, (WidgetRect{shape.GaugeX, px(22), px(630) - px(530), px(33) - px(22)}));
    const WidgetRect table = place(Table, WidgetAnchor::Middle);
    EXPECT_EQ(table, (WidgetRect{shape.TableX, shape.TableY, px(400) - px(215), px(446) - px(345)}));
    // Centred in the middle as the design centres it in its picture: as far from the middle's left edge as
    // from the picture's in the design.
    EXPECT_EQ(table.X - shape.Middle.X, px(215));
    const WidgetRect memo = place(Memo, WidgetAnchor::Middle);
    EXPECT_EQ(memo.X, table.X);
    EXPECT_EQ(memo.Y - shape.Middle.Y, px(230));
}

// Without widescreen a picture of any shape is the design's, stretched: its middle is all of it, the view the
// square frustum's, and every widget at its design place times the scale.
TEST_P(WidescreenShape, WithoutWidescreenEveryPictureIsTheDesigns) {
    const ShapeCase& shape = GetParam();
    const PixelRect picture = PictureOf(shape);
    EXPECT_EQ(MiddleFourThree(picture.Width, picture.Height, false),
              (PictureArea{0, 0, picture.Width, picture.Height}));
    EXPECT_EQ(ReachOf(picture.Width, picture.Height, false), (ViewReach{1, 1, 1, 1}));
    const double scale = ScaleOf(shape);
    const auto px = [scale](int design) { return static_cast<int>(std::lround(design * scale)); };
    for (const DesignWidget& widget : DesignWidgets) {
        const WidgetRect& d = widget.Design;
        const WidgetRect scaled{px(d.X), px(d.Y), px(d.X + d.W) - px(d.X), px(d.Y + d.H) - px(d.Y)};
        EXPECT_EQ(PlaceWidget(d, widget.Anchor, picture.Width, picture.Height, scale, false), scaled)
            << d.X << "," << d.Y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WidescreenShape, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             std::string name;
                             for (const char* c = info.param.Name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// A picture of the design's shape is the design's with widescreen too, whatever its size.
TEST(Widescreen, APictureOfTheDesignsShapeIsTheDesigns) {
    for (const auto& [width, height] : {std::pair{640, 480}, {800, 600}, {960, 720}, {1024, 768}, {4, 3}}) {
        EXPECT_EQ(MiddleFourThree(width, height, true), (PictureArea{0, 0, width, height}));
        EXPECT_EQ(ReachOf(width, height, true), (ViewReach{1, 1, 1, 1}));
    }
}

// Within a pixel of 4:3 the rounded middle can be the whole picture or leave a column over: never more than
// the picture, never a negative margin.
TEST(Widescreen, AShapeWithinAPixelOf43KeepsItsMiddleInside) {
    for (int height = 100; height < 1100; ++height)
        for (int width = height * 4 / 3 - 2; width <= height * 4 / 3 + 2; ++width) {
            const PictureArea middle = MiddleFourThree(width, height, true);
            ASSERT_GE(middle.X, 0) << width << "x" << height;
            ASSERT_GE(middle.Y, 0) << width << "x" << height;
            ASSERT_LE(middle.X + middle.Width, width) << width << "x" << height;
            ASSERT_LE(middle.Y + middle.Height, height) << width << "x" << height;
            const ViewReach reach = ReachOf(width, height, true);
            ASSERT_GE(std::min({reach.Left, reach.Right, reach.Bottom, reach.Top}), 1.0)
                << width << "x" << height;
        }
}

struct WidenCase {
    int DesignWidth, DesignHeight, ScreenWidth, ScreenHeight;
    int Width, Height;
};

class WidenedPicture : public ::testing::TestWithParam<WidenCase> {};

// The scaled picture keeps the design's height (its width on a screen narrower than 4:3) and takes the
// screen's shape to the nearest pixel.
TEST_P(WidenedPicture, TakesTheScreensShapeAtTheDesignsHeight) {
    const WidenCase& c = GetParam();
    EXPECT_EQ(WidenPicture(c.DesignWidth, c.DesignHeight, c.ScreenWidth, c.ScreenHeight),
              (PixelRect{0, 0, c.Width, c.Height}));
}

INSTANTIATE_TEST_SUITE_P(Screens, WidenedPicture,
                         ::testing::Values(WidenCase{640, 480, 1280, 720, 853, 480},
                                           WidenCase{800, 600, 1280, 720, 1067, 600}, // after F12
                                           WidenCase{640, 480, 1920, 1080, 853, 480},
                                           WidenCase{640, 480, 1024, 768, 640, 480},  // 4:3: the design's
                                           WidenCase{640, 480, 1280, 1024, 640, 512}, // 5:4: taller
                                           WidenCase{640, 480, 480, 800, 640, 1067},  // a portrait screen
                                           WidenCase{640, 480, 0, 720, 0, 0}));

} // namespace
} // namespace shoals
