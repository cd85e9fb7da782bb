// Tests of the boat's mesh as the generator writes it: small flat convex polygons the shading table covers, and
// a boat of the right size and shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "pictures/BoatMesh.h"

namespace shoals::pictures {
namespace {

// Rebuilds the boat mesh in each test, decodes its bytes back into polygons and checks their
// geometry. ReadPolygons reads 16-byte records, using U32At to assemble each little-endian float,
// and groups them by their flags; Minus, Cross and Dot then serve the flatness and convexity
// checks. The first test judges each polygon by itself and also requires that no record lies
// outside one. The second pools the corners of all polygons to measure the boat's extents, bow and
// stern.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

struct Polygon {
    // Index of the opening record, not a byte offset: a polygon that opens at byte 64 has Start 4.
    int Start;
    std::vector<std::array<double, 3>> Corners;
};

// Reads the mesh bytes the way the game walks them: a polygon runs from a Flag 1 record to the next Flag 2.
std::vector<Polygon> ReadPolygons(const std::vector<std::uint8_t>& bytes, int& looseRecords) {
    std::vector<Polygon> polygons;
    looseRecords = 0;
    // Points into polygons. It stays valid because push_back on that vector runs only while open
    // is null, so the vector never grows under a live pointer.
    Polygon* open = nullptr;
    for (std::size_t at = 0; at + 16 <= bytes.size(); at += 16) {
        std::array<double, 3> corner{};
        for (int axis = 0; axis < 3; ++axis) {
            corner[axis] = std::bit_cast<float>(U32At(bytes, at + 4 * axis));
        }
        EXPECT_EQ(bytes[at + 13] | bytes[at + 14] | bytes[at + 15], 0)
            << "reserved bytes of record " << at / 16;
        const std::uint8_t flag = bytes[at + 12];
        // A start flag met while a polygon is still open does not begin another; that record is
        // added as an ordinary corner.
        if (open == nullptr && flag == PolygonStart) {
            polygons.push_back({static_cast<int>(at / 16), {}});
            open = &polygons.back();
        }
        if (open == nullptr) {
            ++looseRecords;
            continue;
        }
        open->Corners.push_back(corner);
        // The end record carries a corner too and has already been added, so a triangle takes
        // three records, not four.
        if (flag == PolygonEnd) {
            open = nullptr;
        }
    }
    EXPECT_EQ(open, nullptr) << "the last polygon has no end record";
    return polygons;
}

std::array<double, 3> Minus(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

std::array<double, 3> Cross(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

TEST(GeneratedBoat, MeshIsSmallFlatConvexPolygonsThatTheShadingTableCovers) {
    const std::vector<std::uint8_t> bytes = EncodeMesh(BuildBoatMesh());
    ASSERT_EQ(bytes.size() % 16, 0U);
    int loose = 0;
    const std::vector<Polygon> polygons = ReadPolygons(bytes, loose);
    EXPECT_EQ(loose, 0);
    EXPECT_GE(polygons.size(), 15U);
    for (const Polygon& polygon : polygons) {
        EXPECT_LE(polygon.Start, LastPolygonStart);
        ASSERT_GE(polygon.Corners.size(), 3U) << "polygon at " << polygon.Start;
        EXPECT_LE(polygon.Corners.size(), 4U) << "polygon at " << polygon.Start;
        const auto& c = polygon.Corners;
        const std::size_t n = c.size();
        // The cross product of the first two edges. Its length is twice the area of the triangle
        // they span, so collinear or repeated corners bring it near zero and fail the assertion
        // below, before anything is divided by it.
        const std::array<double, 3> normal = Cross(Minus(c[1], c[0]), Minus(c[2], c[1]));
        const double length = std::sqrt(Dot(normal, normal));
        ASSERT_GT(length, 1e-6) << "polygon at " << polygon.Start << " is degenerate";
        for (std::size_t i = 0; i < n; ++i) {
            // Dividing by the length gives the distance from the plane in mesh units. The first
            // three corners define that plane, so in practice this tests the fourth.
            EXPECT_NEAR(Dot(Minus(c[i], c[0]), normal) / length, 0.0, 1e-5) << "polygon at " << polygon.Start;
            // Convex: every turn goes the same way as the first.
            const std::array<double, 3> turn =
                Cross(Minus(c[(i + 1) % n], c[i]), Minus(c[(i + 2) % n], c[(i + 1) % n]));
            // The modulo wraps round to the closing edges: with four corners, i = 3 compares edge
            // 3-0 with edge 0-1. Zero fails as well, so a corner in the middle of a straight side
            // is rejected.
            EXPECT_GT(Dot(turn, normal), 0.0) << "polygon at " << polygon.Start << ", corner " << i;
        }
    }
}

TEST(GeneratedBoat, IsAboutTwoAndAHalfUnitsLongWithItsPointedBowTowardMinusZ) {
    int loose = 0;
    const std::vector<Polygon> polygons = ReadPolygons(EncodeMesh(BuildBoatMesh()), loose);
    std::array<double, 3> low{1e9, 1e9, 1e9};
    std::array<double, 3> high{-1e9, -1e9, -1e9};
    for (const Polygon& polygon : polygons) {
        for (const auto& corner : polygon.Corners) {
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], corner[axis]);
                high[axis] = std::max(high[axis], corner[axis]);
            }
        }
    }
    EXPECT_NEAR(high[0] - low[0], 1.0, 0.25) << "width";
    EXPECT_GE(high[2] - low[2], 2.0) << "length";
    EXPECT_LE(high[2] - low[2], 3.0) << "length";
    EXPECT_NEAR(low[1], 0.0, 0.35) << "the hull reaches only a little below the waterline";
    EXPECT_GT(high[1], 0.3);
    // The foremost point is a single tip on the centre line; the stern is broad.
    for (const Polygon& polygon : polygons) {
        for (const auto& corner : polygon.Corners) {
            // Every corner within 0.1 of the foremost z must have x at zero, so a blunt bow with
            // two corners side by side fails.
            if (corner[2] < low[2] + 0.1) {
                EXPECT_NEAR(corner[0], 0.0, 1e-6);
            }
        }
    }
    // Stays zero if no corner lies beyond z = 0.8, and the final check then fails too.
    double sternHalfWidth = 0.0;
    for (const Polygon& polygon : polygons) {
        for (const auto& corner : polygon.Corners) {
            if (corner[2] > 0.8) {
                sternHalfWidth = std::max(sternHalfWidth, std::abs(corner[0]));
            }
        }
    }
    EXPECT_GT(sternHalfWidth, 0.3);
}

} // namespace
} // namespace shoals::pictures
