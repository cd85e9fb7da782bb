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

enum class BitmapResult { Ok, CannotOpen, NotValid };

// Decodes the bytes of a bitmap file held in memory.
BitmapResult DecodeBitmap(const uint8_t* data, size_t size, DecodedBitmap& out);
// Reads and decodes a file (the name as given, already resolved).
BitmapResult ReadBitmapFile(const std::string& path, DecodedBitmap& out);

} // namespace shoals
