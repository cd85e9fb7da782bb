// How the drawing side has its texts set: faces of the design at the picture's scale, measured and set into pixels
// by the platform's font renderer. The drawing side lays the texts out and draws them itself.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shoals {

// A face of the design ("Fixedsys", "Arial Black", "MS Sans Serif") and its letters' height in design pixels.
struct FontSpec {
    const char* Face = "";
    int Height = 0;
    bool operator==(const FontSpec& other) const {
        return Height == other.Height && std::string_view(Face) == std::string_view(other.Face);
    }
};

// A text set in white: RGBA bytes, rows from the top, Width * 4 bytes a row, its alpha the letters' coverage.
struct TextImage {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;
};

class TextSetter {
  public:
    virtual ~TextSetter() = default;
    // Opens every face the drawing side will set texts in; false with the reason when one cannot be had (its
    // texts then are not drawn, the rest of the picture is).
    virtual bool Open(std::span<const FontSpec> faces, std::string& error) = 0;
    // The faces are set at this many picture pixels per design pixel from now on (a sharp picture's are larger).
    virtual void SetScale(double scale) = 0;
    // The height of a line of the face at the scale, in picture pixels (0 where the face could not be had).
    virtual int LineHeight(const FontSpec& face) = 0;
    // The width of the text set in the face, in picture pixels.
    virtual int Width(const FontSpec& face, std::string_view utf8) = 0;
    // Sets the text in the face; false, leaving image empty, where it cannot (no face, an empty text).
    virtual bool Set(const FontSpec& face, std::string_view utf8, TextImage& image) = 0;
};

} // namespace shoals
