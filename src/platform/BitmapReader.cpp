// Windows bitmap files through SDL2's BMP reader, delivered as 24-bit RGB rows from the bottom row up.
#include "core/BitmapReader.h"

#include <SDL.h>

#include <climits>
#include <cstring>

namespace shoals {
namespace {

constexpr size_t kFileHeaderBytes = 14;

uint32_t ReadLe16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t ReadLe32(const uint8_t* p) {
    return ReadLe16(p) | ReadLe16(p + 2) << 16;
}

// The sides the header claims, read the way SDL reads them: 16-bit for the old 12-byte header, 32-bit
// signed otherwise (a negative height means the rows are stored top row first).
bool ReadClaimedSides(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
    if (size < kFileHeaderBytes + 4 || data[0] != 'B' || data[1] != 'M') return false;
    const uint8_t* info = data + kFileHeaderBytes;
    if (ReadLe32(info) == 12) {
        if (size < kFileHeaderBytes + 8) return false;
        width = ReadLe16(info + 4);
        height = ReadLe16(info + 6);
        return true;
    }
    if (size < kFileHeaderBytes + 12) return false;
    width = int32_t(ReadLe32(info + 4));
    height = int32_t(ReadLe32(info + 8));
    return true;
}

// Refuses what SDL should never be shown: sides of zero, negative widths, and sizes beyond any texture.
bool HeaderIsSane(const uint8_t* data, size_t size) {
    int64_t width = 0, height = 0;
    if (!ReadClaimedSides(data, size, width, height)) return false;
    if (height < 0) height = -height;
    return width >= 1 && width <= LargestBitmapSide && height >= 1 && height <= LargestBitmapSide;
}

// SDL lays the picture out top row first with padded rows; the game wants bottom row first, unpadded.
void CopyRowsBottomUp(const SDL_Surface& rgb, DecodedBitmap& out) {
    const size_t rowBytes = size_t(rgb.w) * 3;
    out.Width = rgb.w;
    out.Height = rgb.h;
    out.Pixels.resize(rowBytes * size_t(rgb.h));
    const auto* source = static_cast<const uint8_t*>(rgb.pixels);
    for (int y = 0; y < rgb.h; ++y) {
        const uint8_t* row = source + size_t(rgb.h - 1 - y) * size_t(rgb.pitch);
        std::memcpy(out.Pixels.data() + size_t(y) * rowBytes, row, rowBytes);
    }
}

// Whatever the file's depth and palette, the surface becomes plain R, G, B bytes.
bool ConvertToRgb(SDL_Surface* decoded, DecodedBitmap& out) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
    if (rgb == nullptr) return false;
    bool done = SDL_LockSurface(rgb) == 0;
    if (done) {
        CopyRowsBottomUp(*rgb, out);
        SDL_UnlockSurface(rgb);
    }
    SDL_FreeSurface(rgb);
    return done;
}

} // namespace

BitmapResult DecodeBitmap(const uint8_t* data, size_t size, DecodedBitmap& out) {
    if (data == nullptr || size > size_t(INT_MAX) || !HeaderIsSane(data, size)) return BitmapResult::NotValid;
    SDL_RWops* stream = SDL_RWFromConstMem(data, int(size));
    if (stream == nullptr) return BitmapResult::NotValid;
    SDL_Surface* decoded = SDL_LoadBMP_RW(stream, 1);
    if (decoded == nullptr) return BitmapResult::NotValid;
    DecodedBitmap result;
    bool converted = ConvertToRgb(decoded, result);
    SDL_FreeSurface(decoded);
    if (!converted) return BitmapResult::NotValid;
    out = std::move(result);
    return BitmapResult::Ok;
}

} // namespace shoals
