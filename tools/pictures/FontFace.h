// A TrueType face read from a file, rasterised into coverage masks.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Mask.h"

struct stbtt_fontinfo;

namespace shoals::pictures {

class FontFace {
  public:
    // Reads and opens the font; throws std::runtime_error naming the file when it cannot.
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The text's coverage cropped to its ink. pixelHeight is the size from ascent to descent; widthScale
    // squeezes the glyphs sideways (the game stretches the title pictures wider than they are); tracking adds
    // that many pixels between letters.
    Mask RenderText(std::u32string_view text, double pixelHeight, double widthScale, double tracking) const;

  private:
    std::vector<unsigned char> Data;
    std::unique_ptr<stbtt_fontinfo> Info;
};

} // namespace shoals::pictures
