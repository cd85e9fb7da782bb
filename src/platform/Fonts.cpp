// Finding the widget fonts through fontconfig and sizing them with SDL2_ttf.
#include "platform/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdlib>

namespace shoals {
namespace {

struct FaceStandIn {
    std::string_view DesignFace;
    const char* Family;
    int Weight;
};

// The design's faces are Windows fonts; DejaVu has the same kinds of face and covers Cyrillic. Arial Black is a
// heavy face even where the design calls it regular, so it is bold here throughout.
constexpr FaceStandIn StandIns[] = {
    {"Fixedsys", "DejaVu Sans Mono", FC_WEIGHT_REGULAR},
    {"Arial Black", "DejaVu Sans", FC_WEIGHT_BOLD},
    {"MS Sans Serif", "DejaVu Sans", FC_WEIGHT_REGULAR},
};

const FaceStandIn& StandInFor(std::string_view designFace) {
    for (const FaceStandIn& standIn : StandIns)
        if (standIn.DesignFace == designFace) return standIn;
    return StandIns[2];
}

std::string PatternString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

} // namespace

bool FindFont(std::string_view designFace, FontChoice& choice) {
    if (!FcInit()) return false;
    const FaceStandIn& standIn = StandInFor(designFace);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(standIn.Family));
    FcPatternAddInteger(pattern, FC_WEIGHT, standIn.Weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    choice.File = PatternString(match, FC_FILE);
    choice.Family = PatternString(match, FC_FAMILY);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    choice.Bold = weight >= FC_WEIGHT_BOLD;
    FcPatternDestroy(match);
    return !choice.File.empty();
}

int CapPlusDescent(TTF_Font* font) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, 'H', &minX, &maxX, &minY, &maxY, &advance) != 0) return TTF_FontHeight(font);
    return maxY - TTF_FontDescent(font);
}

TTF_Font* OpenFontForHeight(const std::string& file, int pixelHeight) {
    if (pixelHeight < 1) pixelHeight = 1;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelHeight);
    if (font == nullptr) return nullptr;
    // At 72 dpi a point is a pixel of em; the capital-plus-descender height is a little under the em, so try the
    // sizes around it and keep the nearest (the smaller one on a tie).
    int bestSize = pixelHeight, bestMiss = 1 << 30;
    for (int size = pixelHeight - 2; size <= pixelHeight + 4; ++size) {
        if (size < 1 || TTF_SetFontSize(font, size) != 0) continue;
        const int miss = std::abs(CapPlusDescent(font) - pixelHeight);
        if (miss < bestMiss) {
            bestMiss = miss;
            bestSize = size;
        }
    }
    TTF_SetFontSize(font, bestSize);
    return font;
}

ScaledFonts::~ScaledFonts() {
    Close();
    if (TtfUp) TTF_Quit();
}

int ScaledFonts::Px(int design) const { return static_cast<int>(std::lround(design * CurrentScale)); }

bool ScaledFonts::Open(std::string& error) {
    if (!TtfUp) {
        if (TTF_Init() != 0) {
            error = std::string("Cannot start the font renderer: ") + TTF_GetError();
            return false;
        }
        TtfUp = true;
    }
    for (size_t kind = 0; kind < Specs.size(); ++kind) {
        if (Fonts[kind] != nullptr) continue;
        FontChoice& choice = Files[kind];
        if (choice.File.empty() && !FindFont(Specs[kind].Face, choice)) {
            error = std::string("No font found for ") + Specs[kind].Face;
            return false;
        }
        Fonts[kind] = OpenFontForHeight(choice.File, Px(Specs[kind].Height));
        if (Fonts[kind] == nullptr) {
            error = "Cannot open font " + choice.File + ": " + TTF_GetError();
            return false;
        }
    }
    return true;
}

bool ScaledFonts::SetScale(double scale) {
    if (scale == CurrentScale || !(scale > 0)) return false;
    CurrentScale = scale;
    if (!TtfUp) return false;
    Close();
    std::string error;
    Open(error);
    return true;
}

void ScaledFonts::Close() {
    for (TTF_Font*& font : Fonts) {
        if (font != nullptr) TTF_CloseFont(font);
        font = nullptr;
    }
}

} // namespace shoals
