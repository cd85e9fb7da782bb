// The boat model: polygons as runs of 16-byte vertex records, flagged where each polygon starts and ends.
#pragma once
#include <cstdint>
#include <vector>

namespace shoals::pictures {

// One record as the game reads it: X, Y, Z as little-endian floats, the flag byte, three zero bytes.
struct MeshRecord {
    float X = 0.0F;
    float Y = 0.0F;
    float Z = 0.0F;
    std::uint8_t Flag = 0;
};

constexpr std::uint8_t PolygonStart = 1;
constexpr std::uint8_t PolygonEnd = 2;
// The boat's shading reads a colour table by the index of each polygon's first record, up to this one.
constexpr int LastPolygonStart = 100;

// A motor launch about 2.8 units long and 1 wide, bow toward -z, deck at y = 0.3, bottom at y = -0.15.
std::vector<MeshRecord> BuildBoatMesh();
// The file's bytes: the records one after another, nothing else.
std::vector<std::uint8_t> EncodeMesh(const std::vector<MeshRecord>& records);

} // namespace shoals::pictures
