// Drawing meshes: which records make polygons, and the shaded colour of each polygon, through the recording
// GL.
#include "picture/MeshDrawing.h"

#include "graphics/QzObjects.h"
#include "gl/GlTable.h"

#include <gtest/gtest.h>

namespace shoals {
namespace {

// Records with X = own index, so that each recorded vertex tells which record it came from.
QZMesh MeshOfFlags(const std::vector<uint8_t>& flags) {
    QZMesh mesh(flags.size());
    // The index goes into X as a float and PolygonsOf casts it back to int, which is exact for
    // indices this small.
    for (size_t i = 0; i < flags.size(); ++i) {
        mesh[i].X = float(i);
        mesh[i].Y = 1;
        mesh[i].Z = 2;
        mesh[i].Flag = flags[i];
    }
    return mesh;
}

// A mesh as loaded: the file's records plus the all-zero record.
QZMesh LoadedMesh(const std::vector<uint8_t>& flags) {
    // The extra record has Flag 0, so it neither starts nor ends a run. It still counts as an
    // element: flags {1, 2} from here give three elements and one polygon, while the same flags
    // from MeshOfFlags give two elements and draw nothing.
    QZMesh mesh = MeshOfFlags(flags);
    mesh.emplace_back();
    return mesh;
}

using Polygons = std::vector<std::vector<int>>;

// The polygons sent, as lists of record indices; fails on anything but glBegin(GL_POLYGON)/glVertex3f/glEnd.
Polygons PolygonsOf(const GlRecording& rec) {
    Polygons polygons;
    bool open = false;
    for (const GlCall& call : rec.Calls) {
        if (call.Name == "glBegin") {
            EXPECT_FALSE(open);
            EXPECT_EQ(call.Args[0], GL_POLYGON);
            polygons.emplace_back();
            open = true;
        } else if (call.Name == "glEnd") {
            EXPECT_TRUE(open);
            open = false;
        } else if (call.Name == "glVertex3f") {
            EXPECT_TRUE(open);
            // EXPECT_TRUE does not stop the function, so a vertex sent before any glBegin still
            // gets here, and back() on an empty list would be undefined.
            if (!polygons.empty()) polygons.back().push_back(int(call.Args[0]));
        } else if (call.Name != "glColor4f") {
            // Colours are let through unchecked, so the same reader serves both the plain and the
            // shaded drawing.
            ADD_FAILURE() << "unexpected " << call.Name;
        }
    }
    EXPECT_FALSE(open);
    return polygons;
}

// Each test draws through the global table gl, filled to record into this fixture's own rec_.
// TearDown refills the table before rec_ is destroyed, so no later call can write into a dead
// recording.
class MeshGl : public ::testing::Test {
  protected:
    void SetUp() override { FillRecordingGl(gl, rec_); }
    void TearDown() override { FillNullGl(gl); }
    GlRecording rec_;
};

// Name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits or underscores, as GoogleTest demands.
struct WalkCase {
    const char* Name;
    QZMesh Mesh;
    Polygons Expected;
};

// Both tests below run over one list of cases, which ties the plain and the shaded walk to the
// same polygons.
class MeshWalk : public MeshGl, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MeshWalk, PlainDrawingSendsThesePolygons) {
    DrawMesh(GetParam().Mesh);
    EXPECT_EQ(PolygonsOf(rec_), GetParam().Expected);
    EXPECT_TRUE(rec_.Named("glColor4f").empty());
}

TEST_P(MeshWalk, ShadedDrawingWalksTheSameWay) {
    Game game;
    DrawShadedMesh(GetParam().Mesh, game.SineTable, game.HeadingCos);
    EXPECT_EQ(PolygonsOf(rec_), GetParam().Expected);
}

// A run goes from a flag 1 to the next flag 2, both included. In {0, 1, 0, 0, 2, 0, 1, 0, 2}
// record 0 is skipped, 1 to 4 make the first polygon, 5 is skipped and 6 to 8 make the second. A
// run with no flag 2 after it must send nothing at all, not even its glBegin.
INSTANTIATE_TEST_SUITE_P(
    Flags, MeshWalk,
    ::testing::Values(
        WalkCase{"OneRecordDrawsNothing", LoadedMesh({1}), {}},
        WalkCase{"TwoRecordsMakeATwoVertexPolygon", LoadedMesh({1, 2}), {{0, 1}}},
        WalkCase{"RecordsOutsideRunsAreSkipped",
                 LoadedMesh({0, 1, 0, 0, 2, 0, 1, 0, 2}),
                 {{1, 2, 3, 4}, {6, 7, 8}}},
        WalkCase{"AStartInsideARunIsAnOrdinaryVertex", LoadedMesh({1, 0, 1, 0, 2}), {{0, 1, 2, 3, 4}}},
        WalkCase{"AnEndOutsideARunIsSkipped", LoadedMesh({2, 1, 2, 2}), {{1, 2}}},
        WalkCase{"OtherFlagsAreInnerVertices", LoadedMesh({1, 3, 255, 2}), {{0, 1, 2, 3}}},
        WalkCase{"AdjacentPolygons", LoadedMesh({1, 2, 1, 0, 2}), {{0, 1}, {2, 3, 4}}},
        WalkCase{"ARunThatNeverClosesIsNotDrawn", LoadedMesh({1, 0, 0}), {}},
        WalkCase{"OnlyTheClosedRunsBeforeAnOpenOneAreDrawn", LoadedMesh({1, 2, 0, 1, 0}), {{0, 1}}},
        WalkCase{"AnEndInTheLastElementClosesItsRun", MeshOfFlags({0, 1, 2}), {{1, 2}}},
        WalkCase{"TheLastElementNeverStartsAPolygon", MeshOfFlags({0, 2, 1}), {}},
        WalkCase{"TwoElementsDrawNothingEvenWhenFlagged", MeshOfFlags({1, 2}), {}},
        WalkCase{"AnEmptyMeshDrawsNothing", QZMesh{}, {}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.Name; });

// Distinct values everywhere, so that a wrong index shows.
Game ShadingGame() {
    Game game;
    // Entry k holds k / 1000 - 0.3, so entry 3 is about -0.297 and entry 97 about -0.203.
    for (int k = 0; k < SineTableSize; ++k) game.SineTable[size_t(k)] = float(k) / 1000.0f - 0.3f;
    game.HeadingCos = 0.625f;
    return game;
}

// The defaulted comparison is exact, with no tolerance, so an expected colour has to come out
// equal to the last bit.
struct Colour {
    float R, G, B, A;
    bool operator==(const Colour&) const = default;
};

// GoogleTest finds this overload by the argument's namespace and uses it to show both colours when
// a check fails.
void PrintTo(const Colour& c, std::ostream* os) {
    *os << "(" << c.R << ", " << c.G << ", " << c.B << ", " << c.A << ")";
}

// Red and blue from the entry of the polygon's first record, alpha from the entry mirrored about 50.
Colour ExpectedColour(const Game& game, size_t waveIndex, size_t alphaIndex) {
    // For entries 3 and 97: red is -0.297, green 0.625, blue 1 + 0.297 = 1.297 and alpha -0.203 *
    // 0.25 + 0.75 = 0.69925.
    const double sine = game.SineTable[waveIndex];
    return {game.SineTable[waveIndex], game.HeadingCos, float(1.0 - sine),
            float(double(game.SineTable[alphaIndex]) * 0.25 + 0.75)};
}

// The run covers records 3 to 6. A colour goes before each vertex but the last, hence three
// colours for four vertices. The alpha entry is 100 - 3 = 97.
TEST_F(MeshGl, APolygonStartingAtThreeTakesItsColourFromEntriesThreeAndNinetySeven) {
    Game game = ShadingGame();
    DrawShadedMesh(LoadedMesh({0, 0, 0, 1, 0, 0, 2}), game.SineTable, game.HeadingCos);
    EXPECT_EQ(rec_.Names(),
              (std::vector<std::string>{"glBegin", "glColor4f", "glVertex3f", "glColor4f", "glVertex3f",
                                        "glColor4f", "glVertex3f", "glVertex3f", "glEnd"}));
    const Colour expected = ExpectedColour(game, 3, 97);
    // Works the alpha out from the table's formula instead of its entry, so that a mistake in
    // ExpectedColour's index does not go unseen.
    EXPECT_FLOAT_EQ(expected.A, float(0.25 * double(0.097f - 0.3f) + 0.75));
    // All three colours must be equal: the entries follow the polygon's first record, not the
    // vertex being sent.
    for (const GlCall& call : rec_.Named("glColor4f"))
        EXPECT_EQ(
            (Colour{float(call.Args[0]), float(call.Args[1]), float(call.Args[2]), float(call.Args[3])}),
            expected);
}

// The boat keeps its polygon starts within 0..100; later starts must not read outside the table.
struct LateStartCase {
    // First is the record the polygon starts at; the other two are the table entries its colour
    // must come from.
    size_t First;
    size_t WaveIndex, AlphaIndex;
};

class MeshLatePolygon : public MeshGl, public ::testing::WithParamInterface<LateStartCase> {};

TEST_P(MeshLatePolygon, TakesTheNearestEntriesThatExist) {
    // Room for a start, one inner vertex and an end: First = 1500 gives 1503 flags with the run at
    // 1500 to 1502.
    std::vector<uint8_t> flags(GetParam().First + 3, 0);
    flags[GetParam().First] = 1;
    flags[GetParam().First + 2] = 2;
    Game game = ShadingGame();
    DrawShadedMesh(LoadedMesh(flags), game.SineTable, game.HeadingCos);
    std::vector<GlCall> colours = rec_.Named("glColor4f");
    // Three vertices give two colours. This has to be an ASSERT, since colours[0] is read next.
    ASSERT_EQ(colours.size(), 2u);
    const GlCall& call = colours[0];
    EXPECT_EQ((Colour{float(call.Args[0]), float(call.Args[1]), float(call.Args[2]), float(call.Args[3])}),
              ExpectedColour(game, GetParam().WaveIndex, GetParam().AlphaIndex));
}

// The mirrored index 100 - First stops at 0, as for 101, which would give -1. The wave index stops
// at 1000, as for 1500.
INSTANTIATE_TEST_SUITE_P(Starts, MeshLatePolygon,
                         ::testing::Values(LateStartCase{0, 0, 100}, LateStartCase{100, 100, 0},
                                           LateStartCase{101, 101, 0}, LateStartCase{1000, 1000, 0},
                                           LateStartCase{1500, 1000, 0}));

} // namespace
} // namespace shoals
