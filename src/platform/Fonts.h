// The fonts of the widgets: the DejaVu faces that stand for the design's Windows faces, sized by character height.
#pragma once
#include <string>
#include <string_view>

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

} // namespace shoals
