// Reads back the picture through the GL table and writes it with stb's PNG writer.
#include "platform/Screenshot.h"

#include <algorithm>

#include "gl/GlTable.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace shoals {

void FlipRows(std::vector<uint8_t>& pixels, int rowBytes, int height) {
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top) * rowBytes,
                         pixels.begin() + static_cast<std::ptrdiff_t>(top + 1) * rowBytes,
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * rowBytes);
}

bool SaveScreenshot(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "Cannot take a screenshot of an empty window";
        return false;
    }
    const int rowBytes = width * 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(rowBytes) * static_cast<size_t>(height));
    // Rows of RGB bytes are not multiples of 4 in general: read them unpadded, then leave the game's GL state as
    // it was.
    GLint alignment = 4;
    gl.glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    gl.glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    FlipRows(pixels, rowBytes, height);
    if (stbi_write_png(path.c_str(), width, height, 3, pixels.data(), rowBytes) == 0) {
        error = "Cannot write file " + path;
        return false;
    }
    return true;
}

} // namespace shoals
