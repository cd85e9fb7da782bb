// Windows bitmap encoding of the generator's pictures: 24-bit and 8-bit palette, BI_RGB, bottom row first.
#pragma once
#include <cstdint>
#include <vector>

#include "Picture.h"

namespace shoals::pictures {

// The whole file: 14-byte file header, 40-byte info header, then rows padded to a multiple of 4 bytes.
std::vector<std::uint8_t> EncodeBmp24(const RgbImage& image);
// The same with a 256-entry colour table between the headers and the rows.
std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image);

} // namespace shoals::pictures
