// Lays out a line of text with the font's advances and kerning and draws each glyph with stb_truetype.
#include "FontFace.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "StbTrueType.h"

namespace shoals::pictures {
namespace {

// Binary mode keeps the font's bytes unchanged on hosts that translate line ends.
std::vector<unsigned char> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open font " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Draws one glyph's coverage into the mask with its origin at (penX, baseline), keeping the larger value
// where neighbouring glyphs overlap.
void DrawGlyph(const stbtt_fontinfo& info, int glyph, float scaleX, float scaleY, double penX, int baseline,
               Mask& mask) {
    // The whole part places the bitmap and the fraction goes to the rasteriser, so spacing is
    // finer than a pixel: 12.75 gives 12 and 0.75. Floor keeps the fraction from going negative
    // left of zero, where -0.25 gives -1 and 0.75.
    const int whole = static_cast<int>(std::floor(penX));
    const float shift = static_cast<float>(penX - whole);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the glyph's origin with y downward, so y0 is negative for ink above
    // the baseline.
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scaleX, scaleY, shift, 0.0F, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    // A space has no ink and ends here; RenderText still moves the pen on by its advance.
    if (width <= 0 || height <= 0) {
        return;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height, 0);
    stbtt_MakeGlyphBitmapSubpixel(&info, pixels.data(), width, height, width, scaleX, scaleY, shift, 0.0F,
                                  glyph);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int mx = whole + x0 + x;
            const int my = baseline + y0 + y;
            if (mx >= 0 && my >= 0 && mx < mask.Width && my < mask.Height) {
                double& cell = mask.Ref(mx, my);
                cell = std::max(cell, pixels[static_cast<std::size_t>(y) * width + x] / 255.0);
            }
        }
    }
}

} // namespace

// The font info keeps a pointer into Data instead of a copy, so Data must stay unchanged for as
// long as Info is used.
FontFace::FontFace(const std::string& path)
    : Data(ReadWholeFile(path)), Info(std::make_unique<stbtt_fontinfo>()) {
    const int offset = stbtt_GetFontOffsetForIndex(Data.data(), 0);
    if (offset < 0 || stbtt_InitFont(Info.get(), Data.data(), offset) == 0) {
        throw std::runtime_error("not a usable TrueType font: " + path);
    }
}

// Defaulted here, where stbtt_fontinfo is a complete type, as deleting it through the unique_ptr
// requires.
FontFace::~FontFace() = default;

Mask FontFace::RenderText(std::u32string_view text, double pixelHeight, double widthScale,
                          double tracking) const {
    // The scale makes the font's ascent to descent span pixelHeight; widthScale then stretches or
    // narrows the glyphs sideways only.
    const float scaleY = stbtt_ScaleForPixelHeight(Info.get(), static_cast<float>(pixelHeight));
    const float scaleX = static_cast<float>(scaleY * widthScale);
    std::vector<int> glyphs;
    for (const char32_t codepoint : text) {
        glyphs.push_back(stbtt_FindGlyphIndex(Info.get(), static_cast<int>(codepoint)));
    }
    // A canvas surely wide and tall enough; the result is cropped to the ink afterwards.
    const int margin = static_cast<int>(pixelHeight);
    // Five glyphs at height 20 and tracking 2 get 22 * 5 + 40 = 150 columns and 60 rows, with the
    // baseline at row 40.
    const int width =
        static_cast<int>((pixelHeight + tracking) * static_cast<double>(glyphs.size())) + 2 * margin;
    Mask canvas(width, 3 * margin);
    double penX = margin;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        DrawGlyph(*Info, glyphs[i], scaleX, scaleY, penX, 2 * margin, canvas);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(Info.get(), glyphs[i], &advance, &bearing);
        // Kerning belongs to a pair, so the last glyph has none.
        const int kern =
            i + 1 < glyphs.size() ? stbtt_GetGlyphKernAdvance(Info.get(), glyphs[i], glyphs[i + 1]) : 0;
        // Advance and kerning are in font units and need scaleX; tracking is already in pixels, so
        // widthScale leaves it alone.
        penX += static_cast<double>(scaleX) * (advance + kern) + tracking;
    }
    return CropToInk(canvas);
}

} // namespace shoals::pictures
