// Writes the seed corpora of the fuzz targets: small bitmaps of every variant with truncated and corrupted
// copies, and a few mesh files with closed, nested, open and stray runs.
#include "BmpSamples.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace shoals::bmpsamples;
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
    if (at < bytes.size()) bytes[at] = value;
    return bytes;
}

// Header fields where a wrong value matters most: size, offset, header size, sides, depth, compression,
// colour count; and bytes inside the pixel data.
void WriteBitmapSeeds(const fs::path& folder) {
    struct Size {
        int32_t Width, Height;
    };
    for (Variant variant : AllVariants) {
        for (Size size : {Size{8, 4}, Size{5, 3}}) {
            const bool fewColours = variant == Variant::Palette1;
            const bool exactColours = variant == Variant::Rgb555 || variant == Variant::Bitfields565;
            std::vector<Rgb> colours =
                fewColours ? MixedColours(2)
                : exactColours
                    ? PrimaryColours()
                    : MixedColours(variant == Variant::Palette4 || variant == Variant::Rle4 ? 16 : 40);
            const std::vector<uint8_t> good =
                EncodeBmp(MakePicture(size.Width, size.Height, colours), variant);
            const std::string stem = std::string(VariantName(variant)) + "-" + std::to_string(size.Width);
            WriteFile(folder / (stem + ".bmp"), good);
            for (size_t cut : {size_t(16), size_t(30), size_t(54), good.size() / 2, good.size() - 1})
                WriteFile(folder / (stem + "-cut" + std::to_string(cut) + ".bmp"), Truncated(good, cut));
            for (size_t at : {size_t(2), size_t(10), size_t(14), size_t(18), size_t(22), size_t(28),
                              size_t(30), size_t(46), good.size() - 3})
                WriteFile(folder / (stem + "-flip" + std::to_string(at) + ".bmp"), WithByte(good, at, 0xFF));
        }
    }
}

std::vector<uint8_t> MeshFile(const std::vector<uint8_t>& flags) {
    std::vector<uint8_t> bytes(flags.size() * 16);
    for (size_t i = 0; i < flags.size(); ++i) {
        const float xyz[3] = {float(i) * 0.1f, 0.25f, -float(i)};
        std::memcpy(&bytes[i * 16], xyz, sizeof xyz);
        bytes[i * 16 + 12] = flags[i];
    }
    return bytes;
}

void WriteMeshSeeds(const fs::path& folder) {
    const std::vector<std::vector<uint8_t>> meshes = {
        {},           {1},       {1, 2},        {0, 1, 0, 0, 2, 0, 1, 0, 2}, {1, 0, 1, 0, 2},
        {2, 1, 2, 2}, {1, 0, 0}, {1, 3, 255, 2}};
    int n = 0;
    for (const std::vector<uint8_t>& flags : meshes)
        WriteFile(folder / ("mesh" + std::to_string(n++) + ".qze"), MeshFile(flags));
    std::vector<uint8_t> late(120, 0); // a polygon that starts beyond the renewed part of the sine table
    late[110] = 1;
    late[115] = 2;
    WriteFile(folder / "late.qze", MeshFile(late));
    std::vector<uint8_t> tail = MeshFile({1, 0, 2});
    tail.insert(tail.end(), {7, 7, 7});
    WriteFile(folder / "tail.qze", tail);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BITMAP_FOLDER MESH_FOLDER\n", argv[0]);
        return 2;
    }
    fs::create_directories(argv[1]);
    fs::create_directories(argv[2]);
    WriteBitmapSeeds(argv[1]);
    WriteMeshSeeds(argv[2]);
    return 0;
}
