// The boat's polygons, laid out so that each side panel is a trapezoid and so planar, as GL_POLYGON needs.
#include "BoatMesh.h"

#include <bit>
#include <initializer_list>

namespace shoals::pictures {
namespace {

struct Point {
    double X, Y, Z;
};

Point Mirror(Point p) {
    return {-p.X, p.Y, p.Z};
}

// Hull stations. Deck edge points share y = 0.3 and chine points y = -0.15, and each deck edge segment runs
// parallel to the chine segment below it, which keeps every side panel flat.
constexpr Point BowTip{0.0, 0.3, -1.3};
constexpr Point Stem{0.0, -0.15, -1.125};
constexpr Point Deck1{0.40, 0.3, -0.6};
constexpr Point Deck2{0.50, 0.3, 0.4};
constexpr Point Deck3{0.45, 0.3, 1.2};
constexpr Point Chine1{0.30, -0.15, -0.6};
constexpr Point Chine2{0.40, -0.15, 0.4};
constexpr Point Chine3{0.35, -0.15, 1.2};

void AddPolygon(std::vector<MeshRecord>& mesh, std::initializer_list<Point> corners) {
    const std::size_t first = mesh.size();
    for (const Point& p : corners) {
        mesh.push_back({static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z), 0});
    }
    mesh[first].Flag = PolygonStart;
    mesh.back().Flag = PolygonEnd;
}

void AddBottom(std::vector<MeshRecord>& mesh) {
    AddPolygon(mesh, {Stem, Chine1, Mirror(Chine1)});
    AddPolygon(mesh, {Mirror(Chine1), Chine1, Chine2, Mirror(Chine2)});
    AddPolygon(mesh, {Mirror(Chine2), Chine2, Chine3, Mirror(Chine3)});
}

void AddSide(std::vector<MeshRecord>& mesh, bool left) {
    const auto side = [left](Point p) { return left ? Mirror(p) : p; };
    AddPolygon(mesh, {BowTip, side(Deck1), side(Chine1), Stem});
    AddPolygon(mesh, {side(Deck1), side(Deck2), side(Chine2), side(Chine1)});
    AddPolygon(mesh, {side(Deck2), side(Deck3), side(Chine3), side(Chine2)});
}

void AddTransomAndDeck(std::vector<MeshRecord>& mesh) {
    AddPolygon(mesh, {Mirror(Deck3), Deck3, Chine3, Mirror(Chine3)});
    AddPolygon(mesh, {BowTip, Deck1, Mirror(Deck1)});
    AddPolygon(mesh, {Mirror(Deck1), Deck1, Deck2, Mirror(Deck2)});
    AddPolygon(mesh, {Mirror(Deck2), Deck2, Deck3, Mirror(Deck3)});
}

// A cabin with a raked windscreen in front, standing on the deck amidships.
void AddCabin(std::vector<MeshRecord>& mesh) {
    constexpr Point FrontFoot{0.3, 0.3, -0.1};
    constexpr Point FrontTop{0.3, 0.7, 0.15};
    constexpr Point BackFoot{0.3, 0.3, 0.8};
    constexpr Point BackTop{0.3, 0.7, 0.8};
    AddPolygon(mesh, {Mirror(FrontFoot), FrontFoot, FrontTop, Mirror(FrontTop)});
    AddPolygon(mesh, {FrontFoot, BackFoot, BackTop, FrontTop});
    AddPolygon(mesh, {Mirror(FrontFoot), Mirror(BackFoot), Mirror(BackTop), Mirror(FrontTop)});
    AddPolygon(mesh, {Mirror(FrontTop), FrontTop, BackTop, Mirror(BackTop)});
    AddPolygon(mesh, {Mirror(BackFoot), BackFoot, BackTop, Mirror(BackTop)});
}

// An outboard motor hung on the transom, its cowling just above the deck and its leg below the hull.
void AddMotor(std::vector<MeshRecord>& mesh) {
    constexpr Point FrontLow{0.1, -0.3, 1.2};
    constexpr Point FrontHigh{0.1, 0.42, 1.2};
    constexpr Point BackLow{0.1, -0.3, 1.38};
    constexpr Point BackHigh{0.1, 0.42, 1.38};
    AddPolygon(mesh, {Mirror(BackLow), BackLow, BackHigh, Mirror(BackHigh)});
    AddPolygon(mesh, {FrontLow, BackLow, BackHigh, FrontHigh});
    AddPolygon(mesh, {Mirror(FrontLow), Mirror(BackLow), Mirror(BackHigh), Mirror(FrontHigh)});
    AddPolygon(mesh, {Mirror(FrontHigh), FrontHigh, BackHigh, Mirror(BackHigh)});
}

// A short mast on the cabin roof with a pennant streaming aft.
void AddMast(std::vector<MeshRecord>& mesh) {
    AddPolygon(mesh, {{0.0, 0.7, 0.55}, {0.0, 0.7, 0.6}, {0.0, 1.15, 0.6}, {0.0, 1.15, 0.55}});
    AddPolygon(mesh, {{0.0, 1.15, 0.6}, {0.0, 1.0, 0.6}, {0.0, 1.09, 0.9}});
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

} // namespace

std::vector<MeshRecord> BuildBoatMesh() {
    std::vector<MeshRecord> mesh;
    AddBottom(mesh);
    AddSide(mesh, false);
    AddSide(mesh, true);
    AddTransomAndDeck(mesh);
    AddCabin(mesh);
    AddMotor(mesh);
    AddMast(mesh);
    return mesh;
}

std::vector<std::uint8_t> EncodeMesh(const std::vector<MeshRecord>& records) {
    std::vector<std::uint8_t> out;
    for (const MeshRecord& record : records) {
        PutU32(out, std::bit_cast<std::uint32_t>(record.X));
        PutU32(out, std::bit_cast<std::uint32_t>(record.Y));
        PutU32(out, std::bit_cast<std::uint32_t>(record.Z));
        out.push_back(record.Flag);
        out.push_back(0);
        out.push_back(0);
        out.push_back(0);
    }
    return out;
}

} // namespace shoals::pictures
