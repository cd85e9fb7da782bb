// The fonts of the widgets: the DejaVu faces that stand for the design's Windows faces, sized by character height.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextSetter.h"

typedef struct _TTF_Font TTF_Font;

namespace shoals {

// The installed font that fontconfig gives for a face of the window's design.
struct FontChoice {
    std::string File;
    std::string Family; // as fontconfig names the match, e.g. "DejaVu Sans Mono"
    bool Bold = false;
};

// "Fixedsys" -> DejaVu Sans Mono, "Arial Black" -> DejaVu Sans Bold, "MS Sans Serif" (and any other) -> DejaVu Sans.
// False when fontconfig finds no font file at all.
bool FindFont(std::string_view designFace, FontChoice& choice);

// The height in pixels from the top of a capital to the lowest descender: what the design's character heights
// measure here.
int CapPlusDescent(TTF_Font* font);

// Opens the file at the size whose capital-plus-descender height comes nearest to pixelHeight. Needs TTF_Init;
// returns nullptr with SDL's error text when the file cannot be opened.
TTF_Font* OpenFontForHeight(const std::string& file, int pixelHeight);

// The faces one renderer sets its texts in, opened at the picture's scale: a text set large stays crisp where one
// scaled up would blur. Starts the font renderer for them and stops it when they go.
class ScaledFonts {
  public:
    explicit ScaledFonts(std::span<const FontSpec> specs) : Specs(specs), Fonts(specs.size()), Files(specs.size()) {}
    ~ScaledFonts();
    ScaledFonts(const ScaledFonts&) = delete;
    ScaledFonts& operator=(const ScaledFonts&) = delete;

    // Starts the font renderer (once) and opens every face not open yet; false with the reason when one cannot be.
    bool Open(std::string& error);
    // Opens the faces again at a new scale (picture pixels per design pixel); true when it did, so that the texts
    // set in them are set again.
    bool SetScale(double scale);

    double Scale() const { return CurrentScale; }
    // A design length in the picture's pixels.
    int Px(int design) const;
    // The face of this kind (its index among the specs), or nullptr where it could not be opened.
    TTF_Font* operator[](size_t kind) const { return Fonts[kind]; }

  private:
    void Close();

    std::span<const FontSpec> Specs;
    std::vector<TTF_Font*> Fonts;
    std::vector<FontChoice> Files; // found once, whatever the scale
    double CurrentScale = 1.0;
    bool TtfUp = false;
};

} // namespace shoals
