// Bitmap files decoded to 24-bit RGB, bottom row first. The platform decodes them with SDL2's BMP reader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace shoals {

struct DecodedBitmap {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels; // Width * Height * 3 bytes, RGB, bottom row first, no row padding
};

enum class BitmapResult { Ok, NotValid };

// Far above any picture of the game, small enough that a forged header cannot make the reader allocate
// gigabytes (an RLE file of a few bytes may claim any size).
inline constexpr int64_t LargestBitmapSide = 4096;
// The largest bitmap file that can hold such a picture: the file header, the largest information header with
// its colour masks, a full palette, and 32-bit pixels (RLE codes never take more).
inline constexpr uint64_t LargestBitmapFileBytes =
    14 + 124 + 12 + 256 * 4 + uint64_t(LargestBitmapSide) * uint64_t(LargestBitmapSide) * 4;

// Decodes the bytes of a bitmap file held in memory.
BitmapResult DecodeBitmap(const uint8_t* data, size_t size, DecodedBitmap& out);

} // namespace shoals
