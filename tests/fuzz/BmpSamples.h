// Small Windows bitmap files in every variant the reader takes, written byte by byte: for the texture tests
// and as seeds of the bitmap fuzz corpus.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace shoals::bmpsamples {

struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

// A picture as a person sees it: rows from the top, each from the left.
struct Picture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Indices; // into Colours, top row first
    std::vector<Rgb> Colours;

    Rgb At(int32_t x, int32_t yFromTop) const {
        return Colours[Indices[size_t(yFromTop) * size_t(Width) + size_t(x)]];
    }
    uint8_t IndexAt(int32_t x, int32_t yFromTop) const {
        return Indices[size_t(yFromTop) * size_t(Width) + size_t(x)];
    }
};

// Colours with channels of 0 and 255 only: every depth, 16 bits included, holds them exactly.
inline std::vector<Rgb> PrimaryColours() {
    return {{0, 0, 0},   {255, 255, 255}, {255, 0, 0},   {0, 255, 0},
            {0, 0, 255}, {255, 255, 0},   {0, 255, 255}, {255, 0, 255}};
}

// n colours with unrelated channels, so that a swapped or shifted channel shows.
inline std::vector<Rgb> MixedColours(int n) {
    std::vector<Rgb> colours;
    uint32_t state = 12345;
    for (int i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        colours.push_back({uint8_t(state >> 24), uint8_t(state >> 16), uint8_t(state >> 8)});
    }
    return colours;
}

// Runs of one colour mixed with stretches of changing colours, so that both RLE modes are used.
inline Picture MakePicture(int32_t width, int32_t height, std::vector<Rgb> colours, uint32_t seed = 1) {
    Picture picture{width, height, {}, std::move(colours)};
    const uint32_t count = uint32_t(picture.Colours.size());
    uint8_t index = 0;
    for (int32_t i = 0; i < width * height; ++i) {
        seed = seed * 1664525u + 1013904223u;
        if ((seed >> 28) < 8) index = uint8_t((seed >> 16) % count);
        picture.Indices.push_back(index);
    }
    return picture;
}

// The block the game expects: R, G, B for each pixel, bottom row first, rows without padding.
inline std::vector<uint8_t> ExpectedBlock(const Picture& picture) {
    std::vector<uint8_t> block;
    for (int32_t y = picture.Height - 1; y >= 0; --y)
        for (int32_t x = 0; x < picture.Width; ++x) {
            Rgb c = picture.At(x, y);
            block.insert(block.end(), {c.R, c.G, c.B});
        }
    return block;
}

enum class Variant {
    Rgb24,
    Rgb24TopDown,
    Os2Rgb24,
    Rgb32,
    Bitfields32,
    Rgb555,
    Bitfields565,
    Palette8,
    Palette8TopDown,
    Palette4,
    Palette1,
    Rle8,
    Rle4,
};

inline const char* VariantName(Variant v) {
    static const char* const names[] = {
        "Rgb24",    "Rgb24TopDown",    "Os2Rgb24", "Rgb32",    "Bitfields32", "Rgb555", "Bitfields565",
        "Palette8", "Palette8TopDown", "Palette4", "Palette1", "Rle8",        "Rle4"};
    return names[int(v)];
}

inline const Variant AllVariants[] = {Variant::Rgb24,        Variant::Rgb24TopDown, Variant::Os2Rgb24,
                                      Variant::Rgb32,        Variant::Bitfields32,  Variant::Rgb555,
                                      Variant::Bitfields565, Variant::Palette8,     Variant::Palette8TopDown,
                                      Variant::Palette4,     Variant::Palette1,     Variant::Rle8,
                                      Variant::Rle4};

namespace detail {

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void PatchU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + size_t(k)] = uint8_t(v >> (8 * k));
}
inline void PadRow(std::vector<uint8_t>& out, size_t rowStart) {
    while ((out.size() - rowStart) % 4 != 0) out.push_back(0);
}

struct Layout {
    int BitCount = 24;
    uint32_t Compression = 0; // 0 BI_RGB, 1 RLE8, 2 RLE4, 3 BI_BITFIELDS
    bool TopDown = false;
    bool Os2 = false;
    int PaletteEntries = 0; // written colour-table entries
    uint32_t ClrUsed = 0;   // as stored in the header
    std::vector<uint32_t> Masks;
};

inline Layout LayoutOf(Variant v, const Picture& p) {
    const int colours = int(p.Colours.size());
    switch (v) {
    case Variant::Rgb24: return {24, 0, false, false, 0, 0, {}};
    case Variant::Rgb24TopDown: return {24, 0, true, false, 0, 0, {}};
    case Variant::Os2Rgb24: return {24, 0, false, true, 0, 0, {}};
    case Variant::Rgb32: return {32, 0, false, false, 0, 0, {}};
    case Variant::Bitfields32: return {32, 3, false, false, 0, 0, {0x00FF0000, 0x0000FF00, 0x000000FF}};
    case Variant::Rgb555: return {16, 0, false, false, 0, 0, {}};
    case Variant::Bitfields565: return {16, 3, false, false, 0, 0, {0xF800, 0x07E0, 0x001F}};
    case Variant::Palette8: return {8, 0, false, false, 256, 0, {}};
    case Variant::Palette8TopDown: return {8, 0, true, false, colours, uint32_t(colours), {}};
    case Variant::Palette4: return {4, 0, false, false, colours, uint32_t(colours), {}};
    case Variant::Palette1: return {1, 0, false, false, 2, 0, {}};
    case Variant::Rle8: return {8, 1, false, false, colours, uint32_t(colours), {}};
    case Variant::Rle4: return {4, 2, false, false, colours, uint32_t(colours), {}};
    }
    return {};
}

inline uint32_t Pack(Rgb c, int bitCount, bool is565) {
    if (bitCount == 32) return uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B;
    if (is565) return uint32_t(c.R >> 3) << 11 | uint32_t(c.G >> 2) << 5 | uint32_t(c.B >> 3);
    return uint32_t(c.R >> 3) << 10 | uint32_t(c.G >> 3) << 5 | uint32_t(c.B >> 3);
}

inline void PutRowPlain(std::vector<uint8_t>& out, const Picture& p, int32_t y, const Layout& l) {
    const size_t start = out.size();
    uint8_t bits = 0;
    int filled = 0;
    for (int32_t x = 0; x < p.Width; ++x) {
        Rgb c = p.At(x, y);
        uint8_t index = p.IndexAt(x, y);
        if (l.BitCount == 24)
            out.insert(out.end(), {c.B, c.G, c.R});
        else if (l.BitCount == 32)
            Put32(out, Pack(c, 32, false));
        else if (l.BitCount == 16)
            Put16(out, Pack(c, 16, l.Compression == 3));
        else if (l.BitCount == 8)
            out.push_back(index);
        else {
            bits = uint8_t(bits << l.BitCount | index);
            filled += l.BitCount;
            if (filled == 8) {
                out.push_back(bits);
                bits = 0;
                filled = 0;
            }
        }
    }
    if (filled > 0) out.push_back(uint8_t(bits << (8 - filled)));
    PadRow(out, start);
}

// The length of the run of one index starting at x, at most limit.
inline int32_t RunLength(const Picture& p, int32_t x, int32_t y, int32_t limit) {
    int32_t n = 1;
    while (x + n < p.Width && n < limit && p.IndexAt(x + n, y) == p.IndexAt(x, y)) ++n;
    return n;
}

// Absolute mode: a zero, the count, the indices (packed for 4 bits), padded to an even byte count.
inline void PutAbsolute(std::vector<uint8_t>& out, const Picture& p, int32_t x, int32_t y, int32_t n,
                        bool four) {
    out.insert(out.end(), {0, uint8_t(n)});
    const size_t start = out.size();
    for (int32_t k = 0; k < n; k += four ? 2 : 1) {
        if (!four)
            out.push_back(p.IndexAt(x + k, y));
        else
            out.push_back(uint8_t(p.IndexAt(x + k, y) << 4 | (k + 1 < n ? p.IndexAt(x + k + 1, y) : 0)));
    }
    if ((out.size() - start) % 2 != 0) out.push_back(0);
}

inline void PutRowRle(std::vector<uint8_t>& out, const Picture& p, int32_t y, bool four) {
    int32_t x = 0;
    while (x < p.Width) {
        int32_t run = RunLength(p, x, y, 255);
        if (run >= 2) {
            uint8_t index = p.IndexAt(x, y);
            out.insert(out.end(), {uint8_t(run), four ? uint8_t(index << 4 | index) : index});
            x += run;
            continue;
        }
        int32_t literal = 1;
        while (x + literal < p.Width && literal < 255 && RunLength(p, x + literal, y, 2) < 2) ++literal;
        if (literal >= 3)
            PutAbsolute(out, p, x, y, literal, four);
        else
            for (int32_t k = 0; k < literal; ++k) {
                uint8_t index = p.IndexAt(x + k, y);
                out.insert(out.end(), {1, four ? uint8_t(index << 4) : index});
            }
        x += literal;
    }
}

inline void PutHeaders(std::vector<uint8_t>& out, const Picture& p, const Layout& l) {
    out.insert(out.end(), {'B', 'M'});
    Put32(out, 0); // file size, patched at the end
    Put32(out, 0);
    Put32(out, 0); // pixel offset, patched below
    if (l.Os2) {
        Put32(out, 12);
        Put16(out, uint32_t(p.Width));
        Put16(out, uint32_t(p.Height));
        Put16(out, 1);
        Put16(out, uint32_t(l.BitCount));
    } else {
        Put32(out, 40);
        Put32(out, uint32_t(p.Width));
        Put32(out, uint32_t(l.TopDown ? -p.Height : p.Height));
        Put16(out, 1);
        Put16(out, uint32_t(l.BitCount));
        Put32(out, l.Compression);
        Put32(out, 0); // image size, patched at the end
        Put32(out, 2835);
        Put32(out, 2835);
        Put32(out, l.ClrUsed);
        Put32(out, 0);
    }
    for (uint32_t mask : l.Masks) Put32(out, mask);
    for (int i = 0; i < l.PaletteEntries; ++i) {
        Rgb c = i < int(p.Colours.size()) ? p.Colours[size_t(i)] : Rgb{};
        out.insert(out.end(), {c.B, c.G, c.R});
        if (!l.Os2) out.push_back(0);
    }
}

} // namespace detail

// The whole file of picture in the given variant. Indexed variants need a picture of few enough colours.
inline std::vector<uint8_t> EncodeBmp(const Picture& picture, Variant variant) {
    using namespace detail;
    const Layout l = LayoutOf(variant, picture);
    std::vector<uint8_t> out;
    PutHeaders(out, picture, l);
    const size_t pixelsAt = out.size();
    PatchU32(out, 10, uint32_t(pixelsAt));
    for (int32_t k = 0; k < picture.Height; ++k) {
        const int32_t y = l.TopDown ? k : picture.Height - 1 - k; // rows in file order
        if (l.Compression == 1 || l.Compression == 2) {
            PutRowRle(out, picture, y, l.Compression == 2);
            out.insert(out.end(), {0, uint8_t(k + 1 < picture.Height ? 0 : 1)}); // end of line / of bitmap
        } else {
            PutRowPlain(out, picture, y, l);
        }
    }
    PatchU32(out, 2, uint32_t(out.size()));
    if (!l.Os2) PatchU32(out, 34, uint32_t(out.size() - pixelsAt));
    return out;
}

// A copy that ends after length bytes.
inline std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t length) {
    bytes.resize(std::min(length, bytes.size()));
    return bytes;
}

} // namespace shoals::bmpsamples
