// The recording GL table's account of what is drawn: immediate-mode batches and array draws give the same
// vertices, so that tests of drawing hold whichever way a shape is sent.
#include "gl/GlTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace shoals {
namespace {

// Drives the drawing calls of the shared table gl and compares what lands in rec with vertices
// worked out by hand. Each test gets a fresh rec, and SetUp points gl at it before the first call.
// A shape is sent by glBegin and glEnd, by glDrawArrays or by glDrawElements, and each such draw
// adds one batch with its mode, call name and finished vertices. TearDown puts the null table back
// because gl outlives the fixture that owns rec.
class GlRecordingTest : public ::testing::Test {
  protected:
    void SetUp() override { FillRecordingGl(gl, rec); }
    void TearDown() override { FillNullGl(gl); }
    GlRecording rec;
};

struct Corner {
    float X, Y, Z;
    float R, G, B, A;
    float S, T;
};
// The colours differ from corner to corner, so a vertex that picks up its neighbour's colour
// shows. The last one, 1, 1, 1, 0, is also what the test of Clear expects as the current colour.
const Corner Square[4] = {{0, 0, 0, 1, 0, 0, 1, 0, 0},
                          {1, 0, 0, 0, 1, 0, 0.5f, 1, 0},
                          {1, 1, 0.25f, 0, 0, 1, 0.25f, 1, 1},
                          {0, 1, 0, 1, 1, 1, 0, 0, 1}};

// A position sent with three components gets 1 as its fourth.
DrawnVertex Expected(const Corner& c) {
    return {{c.X, c.Y, c.Z, 1}, {c.R, c.G, c.B, c.A}, {c.S, c.T}};
}

void SendImmediately(const Corner (&corners)[4]) {
    gl.glBegin(GL_QUADS);
    for (const Corner& c : corners) {
        // Colour and texture coordinate must come before glVertex3f, which takes the values
        // current at that moment. The last corner's values stay current after glEnd.
        gl.glColor4f(c.R, c.G, c.B, c.A);
        gl.glTexCoord2f(c.S, c.T);
        gl.glVertex3f(c.X, c.Y, c.Z);
    }
    gl.glEnd();
}

// GL keeps only the pointers and reads through them at the draw, so corners must live until then.
// The stride of one Corner steps over the other fields from vertex to vertex.
void PointAllArraysAt(const Corner* corners) {
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    gl.glEnableClientState(GL_COLOR_ARRAY);
    gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.glVertexPointer(3, GL_FLOAT, sizeof(Corner), &corners[0].X);
    gl.glColorPointer(4, GL_FLOAT, sizeof(Corner), &corners[0].R);
    gl.glTexCoordPointer(2, GL_FLOAT, sizeof(Corner), &corners[0].S);
}

TEST_F(GlRecordingTest, ImmediateModeAndBothArrayDrawsDrawTheSameVertices) {
    SendImmediately(Square);
    PointAllArraysAt(Square);
    gl.glDrawArrays(GL_QUADS, 0, 4);
    const uint16_t identity[4] = {0, 1, 2, 3};
    gl.glDrawElements(GL_QUADS, 4, GL_UNSIGNED_SHORT, identity);

    ASSERT_EQ(rec.Batches.size(), 3u);
    const std::vector<DrawnVertex> expected = {Expected(Square[0]), Expected(Square[1]), Expected(Square[2]),
                                               Expected(Square[3])};
    for (const DrawnBatch& batch : rec.Batches) {
        SCOPED_TRACE(batch.Call);
        EXPECT_EQ(batch.Mode, GL_QUADS);
        EXPECT_EQ(batch.Vertices, expected);
    }
    EXPECT_EQ(rec.Batches[0].Call, "glBegin");
    EXPECT_EQ(rec.Batches[1].Call, "glDrawArrays");
    EXPECT_EQ(rec.Batches[2].Call, "glDrawElements");
}

TEST_F(GlRecordingTest, AnIndexedDrawReachesItsVerticesThroughTheIndicesOfEachType) {
    const float points[] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0};
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    // Stride 0 means tightly packed, here three floats per point. Each point's x equals its index,
    // so the x values read back below are the indices used: bytes 3, 0 give 3, 0.
    gl.glVertexPointer(3, GL_FLOAT, 0, points);
    const uint8_t bytes[] = {3, 0};
    const uint16_t shorts[] = {2, 2, 1};
    const uint32_t ints[] = {1};
    gl.glDrawElements(GL_POINTS, 2, GL_UNSIGNED_BYTE, bytes);
    gl.glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, shorts);
    gl.glDrawElements(GL_POINTS, 1, GL_UNSIGNED_INT, ints);

    std::vector<std::vector<double>> xs;
    for (const DrawnBatch& batch : rec.Batches) {
        xs.emplace_back();
        for (const DrawnVertex& vertex : batch.Vertices) xs.back().push_back(vertex.Position[0]);
    }
    EXPECT_EQ(xs, (std::vector<std::vector<double>>{{3, 0}, {2, 2, 1}, {1}}));
    EXPECT_EQ(rec.Batches[1].Mode, GL_TRIANGLES);
}

TEST_F(GlRecordingTest, AttributesWithoutAnArrayTakeTheCurrentValues) {
    const float points[] = {5, 6, 7, 8};
    gl.glColor4f(0.5f, 0.25f, 1, 0.4f);
    gl.glTexCoord2f(0.75f, 0.5f);
    gl.glEnableClientState(GL_VERTEX_ARRAY);
    gl.glVertexPointer(2, GL_FLOAT, 0, points);
    gl.glDrawArrays(GL_LINES, 0, 2);

    ASSERT_EQ(rec.Batches.size(), 1u);
    // Two components per point leave z at 0 and w at 1. The alpha is written 0.4f because the
    // double 0.4 is a different number.
    const std::vector<DrawnVertex> expected = {{{5, 6, 0, 1}, {0.5, 0.25, 1, 0.4f}, {0.75, 0.5}},
                                               {{7, 8, 0, 1}, {0.5, 0.25, 1, 0.4f}, {0.75, 0.5}}};
    EXPECT_EQ(rec.Batches[0].Vertices, expected);
}

TEST_F(GlRecordingTest, ADisabledArrayIsNoLongerRead) {
    PointAllArraysAt(Square);
    gl.glDisableClientState(GL_COLOR_ARRAY);
    gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.glColor4f(0, 0, 0, 1);
    // Starts at element 2 and draws one vertex, Square[2]. Its position still comes from the
    // array, but its colour is the current black instead of the corner's blue, and its texture
    // coordinate the initial 0, 0 instead of 1, 1.
    gl.glDrawArrays(GL_POINTS, 2, 1);
    ASSERT_EQ(rec.Batches.size(), 1u);
    EXPECT_EQ(rec.Batches[0].Vertices, (std::vector<DrawnVertex>{{{1, 1, 0.25f, 1}, {0, 0, 0, 1}, {0, 0}}}));
}

TEST_F(GlRecordingTest, ClearingForgetsTheBatchesButNotTheCurrentColour) {
    gl.glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    SendImmediately(Square);
    rec.Clear();
    EXPECT_TRUE(rec.Batches.empty());
    EXPECT_TRUE(rec.Calls.empty());
    gl.glBegin(GL_POINTS);
    gl.glVertex2f(1, 2);
    gl.glEnd();
    ASSERT_EQ(rec.Batches.size(), 1u);
    // The last colour the square set is still the current one, as GL keeps it.
    EXPECT_EQ(rec.Batches[0].Vertices[0].Colour, (std::array<double, 4>{1, 1, 1, 0}));
}

} // namespace
} // namespace shoals
