// The drawing side's texts set with SDL2_ttf in the DejaVu faces that stand for the design's.
#pragma once
#include <memory>
#include <vector>

#include "core/TextSetter.h"
#include "platform/Fonts.h"

namespace shoals {

class SdlTextSetter : public TextSetter {
  public:
    SdlTextSetter() = default;
    ~SdlTextSetter() override;
    SdlTextSetter(const SdlTextSetter&) = delete;
    SdlTextSetter& operator=(const SdlTextSetter&) = delete;

    bool Open(std::span<const FontSpec> faces, std::string& error) override;
    void SetScale(double scale) override;
    int LineHeight(const FontSpec& face) override;
    int Width(const FontSpec& face, std::string_view utf8) override;
    bool Set(const FontSpec& face, std::string_view utf8, TextImage& image) override;

  private:
    TTF_Font* FaceOf(const FontSpec& face);

    std::vector<FontSpec> Faces; // every face asked for, in the order first asked
    std::unique_ptr<ScaledFonts> Fonts;
    double Scale = 1.0;
    std::string Utf8; // the text with its terminating zero, kept for the next one
};

} // namespace shoals
