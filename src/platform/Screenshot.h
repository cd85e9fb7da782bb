// Screenshots: the picture being drawn, read back before the swap and written as a PNG file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace shoals {

// Reverses the order of the rows of an image held as height rows of rowBytes bytes each: GL reads bottom row
// first, picture files start at the top.
void FlipRows(std::vector<uint8_t>& pixels, int rowBytes, int height);

// Reads the width x height RGB pixels of the current read buffer through the GL table (pack alignment 1, put
// back afterwards) and writes them top row first to path as PNG. Returns false with a message on failure.
bool SaveScreenshot(const std::string& path, int width, int height, std::string& error);

} // namespace shoals
