// The table on the title, the banner over a game watched and the demo's word as drawn on the recording GL table:
// nothing at all over a bare title, the new entry in gold and the chosen row on blue at their places in pictures
// of every shape, and the banner's speed.
#include "picture/TablePicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeTextSetter.h"
#include "gl/GlTable.h"

namespace shoals::testing {
namespace {

// One quad as drawn: its colour, whether it is a text's, and its first corner (the top-left).
struct Quad {
    std::vector<double> Colour;
    bool Text = false;
    double X = 0, Y = 0;
};

std::vector<Quad> QuadsOf(const GlRecording& rec) {
    std::vector<Quad> quads;
    std::vector<double> colour;
    bool open = false, textured = false, placed = false;
    for (const GlCall& call : rec.Calls) {
        if (call.Name == "glColor4f") colour = call.Args;
        if (call.Name == "glBegin") open = true, textured = false, placed = false;
        if (call.Name == "glTexCoord2f" && open) textured = true;
        if (call.Name == "glVertex2f" && open && !placed) {
            quads.push_back({colour, textured, call.Args[0], call.Args[1]});
            placed = true;
        }
        if (call.Name == "glEnd") open = false;
    }
    return quads;
}

FrontView TableOf(int marked, int selected) {
    FrontView view;
    view.Shown = FrontView::Screen::Table;
    view.Heading = "Best games";
    view.Hint = "Tab closes";
    for (size_t row = 0; row < view.Rows.size(); ++row) {
        view.Rows[row].Text = std::to_string(row + 1) + ".  " + std::to_string(900 - 100 * int(row)) + "  Ann";
        view.Rows[row].Empty = false;
        view.Rows[row].HasGame = row == 0;
    }
    view.Marked = marked;
    view.Selected = selected;
    return view;
}

class TableGl : public ::testing::Test {
  protected:
    void SetUp() override {
        FillRecordingGl(gl, Rec);
        gl.glGenTextures = [](GLsizei n, GLuint* names) {
            static GLuint next = 500;
            for (GLsizei i = 0; i < n; ++i) names[i] = ++next;
        };
    }
    void TearDown() override { FillNullGl(gl); }

    GlRecording Rec;
    FakeTextSetter Setter;
    TablePicture Picture{Setter};
};

TEST_F(TableGl, ABareTitleDrawsNothingAtAll) {
    Picture.Draw(FrontView{}, {640, 480});
    EXPECT_TRUE(Rec.Calls.empty());
}

struct PlaceCase {
    const char* Name;
    PictureFrame Frame;
    double MarkedX, MarkedY;   // the top-left of the gold text (place 2)
    double ChosenX, ChosenY;   // the top-left of the blue bar (place 4)
};

class TablePlaces : public TableGl, public ::testing::WithParamInterface<PlaceCase> {};

// The new entry's text is the only one in the logo's gold, at its place; the chosen row's bar is the only blue
// fill; both in the middle 4:3, scaled with the picture.
TEST_P(TablePlaces, TheNewEntryInGoldAndTheChosenRowOnBlueAtTheirPlaces) {
    const PlaceCase& c = GetParam();
    Picture.Draw(TableOf(2, 3), c.Frame);
    std::vector<Quad> gold, blue;
    for (const Quad& quad : QuadsOf(Rec)) {
        if (quad.Text && quad.Colour == std::vector<double>{1.0, double(0.84f), double(0.2f), 1.0}) gold.push_back(quad);
        if (!quad.Text && quad.Colour == std::vector<double>{double(0.16f), double(0.3f), double(0.62f), 1.0})
            blue.push_back(quad);
    }
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ(gold[0].X, c.MarkedX);
    EXPECT_EQ(gold[0].Y, c.MarkedY);
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_EQ(blue[0].X, c.ChosenX);
    EXPECT_EQ(blue[0].Y, c.ChosenY);
    // Every row's text set, the heading and the keys under them.
    EXPECT_EQ(Setter.SetTexts.size(), 10u);
}

// Place 2 stands at 262 + 21 = 283 design pixels down, 170 across; the bar of place 4 at 158, 262 + 63 - 2 = 323.
INSTANTIATE_TEST_SUITE_P(
    Frames, TablePlaces,
    ::testing::Values(PlaceCase{"Design", {640, 480}, 170, 283, 158, 323},
                      PlaceCase{"Larger", {800, 600}, 213, 354, 198, 404},
                      PlaceCase{"SharpWidescreen", {1280, 720, 1.5, true}, 160 + 255, 425, 160 + 237, 485},
                      PlaceCase{"ScaledWidescreen", {853, 480, 1.0, true}, 106 + 170, 283, 106 + 158, 323}),
    [](const auto& info) { return std::string(info.param.Name); });

struct BannerCase {
    const char* Name;
    FrontView::Screen Shown;
    int Speed;
    std::vector<std::string> Texts;
};

class TableBanner : public TableGl, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(TableBanner, SaysWhatPlaysAndHowFast) {
    FrontView view = TableOf(0, 0);
    view.Shown = GetParam().Shown;
    view.Banner = GetParam().Shown == FrontView::Screen::Demo ? "Demo" : "Ann — 900";
    view.Keys = "Esc goes back";
    view.Speed = GetParam().Speed;
    Picture.Draw(view, {640, 480});
    EXPECT_EQ(Setter.SetTexts, GetParam().Texts);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TableBanner,
    ::testing::Values(BannerCase{"AsPlayed", FrontView::Screen::Watching, 1, {"Ann — 900", "Esc goes back"}},
                      BannerCase{"Twice", FrontView::Screen::Watching, 2, {"Ann — 900   x2", "Esc goes back"}},
                      BannerCase{"FourTimes", FrontView::Screen::Watching, 4, {"Ann — 900   x4", "Esc goes back"}},
                      BannerCase{"Demo", FrontView::Screen::Demo, 1, {"Demo"}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace shoals::testing
