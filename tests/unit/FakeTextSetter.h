// A font renderer for tests of the drawing side without fonts: every code point is a cell of its own width, and a
// set text is the cells in white, so that places and sizes can be worked out by hand.
#pragma once
#include <string>
#include <vector>

#include "core/Cp1251.h"
#include "core/TextSetter.h"

namespace shoals::testing {

class FakeTextSetter : public TextSetter {
  public:
    static constexpr int CellWidth = 8;
    static constexpr int LineHeightAtOne = 16;

    bool Open(std::span<const FontSpec> faces, std::string&) override {
        Faces.assign(faces.begin(), faces.end());
        return true;
    }
    void SetScale(double scale) override { Scale = scale; }
    int LineHeight(const FontSpec&) override { return static_cast<int>(LineHeightAtOne * Scale); }
    int Width(const FontSpec&, std::string_view utf8) override {
        ++Measured;
        return static_cast<int>(DecodeUtf8(utf8).size()) * static_cast<int>(CellWidth * Scale);
    }
    bool Set(const FontSpec& face, std::string_view utf8, TextImage& image) override {
        image.Width = Width(face, utf8);
        image.Height = LineHeight(face);
        if (image.Width <= 0 || image.Height <= 0) return false;
        image.Rgba.assign(static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4, 255);
        SetTexts.emplace_back(utf8);
        return true;
    }

    std::vector<FontSpec> Faces;       // as Open was given them
    std::vector<std::string> SetTexts; // every text set, in order
    int Measured = 0;
    double Scale = 1.0;
};

} // namespace shoals::testing
