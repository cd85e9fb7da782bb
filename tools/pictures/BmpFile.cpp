// Writes the bitmap headers and rows byte by byte, so the files come out the same on any host.
#include "BmpFile.h"

#include <cstddef>

namespace shoals::pictures {
namespace {

// Added to the colour table's size, these two give the offset of the pixel rows, so they must
// equal the bytes PutHeaders really pushes.
constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
// 72 dots per inch, what most painting programs write.
constexpr std::int32_t PixelsPerMetre = 2835;

// Low byte first, whatever the host's byte order: 0x1234 goes out as 0x34, 0x12. Bits above the
// sixteenth are dropped.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Rounds a row up to whole 32-bit words. Five pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, so 16 bytes: 15 of pixels and one of padding.
std::uint32_t PaddedRowBytes(int width, int bitsPerPixel) {
    const std::uint32_t bits = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel);
    return ((bits + 31) / 32) * 4;
}

void PutHeaders(std::vector<std::uint8_t>& out, int width, int height, int bitsPerPixel,
                std::uint32_t colours) {
    // A table entry takes four bytes: no colours give 54, 256 colours give 54 + 1024 = 1078.
    const std::uint32_t dataOffset = FileHeaderSize + InfoHeaderSize + colours * 4;
    const std::uint32_t imageBytes = PaddedRowBytes(width, bitsPerPixel) * static_cast<std::uint32_t>(height);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, dataOffset + imageBytes);
    PutU32(out, 0); // two reserved words
    PutU32(out, dataOffset);
    PutU32(out, InfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(width));
    PutU32(out, static_cast<std::uint32_t>(height)); // positive: bottom row first
    PutU16(out, 1);                                  // planes
    PutU16(out, static_cast<std::uint32_t>(bitsPerPixel));
    PutU32(out, 0); // BI_RGB
    PutU32(out, imageBytes);
    PutU32(out, PixelsPerMetre);
    PutU32(out, PixelsPerMetre);
    PutU32(out, colours);
    PutU32(out, 0); // every colour is important
}

// Measures from the row's start, not from the start of the file: the rows begin at 54 or 1078,
// neither a multiple of 4, so aligning the whole length would pad wrongly.
void PadRow(std::vector<std::uint8_t>& out, std::size_t rowStart, std::uint32_t rowBytes) {
    while (out.size() - rowStart < rowBytes) {
        out.push_back(0);
    }
}

} // namespace

std::vector<std::uint8_t> EncodeBmp24(const RgbImage& image) {
    std::vector<std::uint8_t> out;
    PutHeaders(out, image.Width, image.Height, 24, 0);
    const std::uint32_t rowBytes = PaddedRowBytes(image.Width, 24);
    // The height in the header is positive, so the last row of the picture has to be written
    // first.
    for (int y = image.Height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.Width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * image.Width + x) * 3;
            // The file wants blue, green, red, so the three bytes of a pixel go out in reverse.
            out.push_back(image.Pixels[at + 2]);
            out.push_back(image.Pixels[at + 1]);
            out.push_back(image.Pixels[at]);
        }
        PadRow(out, rowStart, rowBytes);
    }
    return out;
}

std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image) {
    std::vector<std::uint8_t> out;
    PutHeaders(out, image.Width, image.Height, 8, 256);
    // The header has already promised 256 entries; a palette of any other length would shift the
    // rows away from the stated offset. The fourth byte of each entry is reserved.
    for (const Colour& colour : image.Palette) {
        out.push_back(ToByte(colour.B));
        out.push_back(ToByte(colour.G));
        out.push_back(ToByte(colour.R));
        out.push_back(0);
    }
    const std::uint32_t rowBytes = PaddedRowBytes(image.Width, 8);
    for (int y = image.Height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.Width; ++x) {
            out.push_back(image.Indices[static_cast<std::size_t>(y) * image.Width + x]);
        }
        PadRow(out, rowStart, rowBytes);
    }
    return out;
}

} // namespace shoals::pictures
