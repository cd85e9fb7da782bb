// Setting the drawing side's texts with SDL2_ttf: measured, and set in white into RGBA rows.
#include "platform/SdlTextSetter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace shoals {

SdlTextSetter::~SdlTextSetter() = default;

// Faces only grows, so faces from earlier calls stay usable. The fonts are built anew only when a
// face is new or none exist yet; otherwise the present ones are just asked to open again.
bool SdlTextSetter::Open(std::span<const FontSpec> faces, std::string& error) {
    bool added = false;
    for (const FontSpec& face : faces)
        if (std::find(Faces.begin(), Faces.end(), face) == Faces.end()) {
            Faces.push_back(face);
            added = true;
        }
    if (added || !Fonts) {
        Fonts = std::make_unique<ScaledFonts>(Faces);
        // New fonts must be given the scale set so far, since SetScale may have run before there
        // were any.
        Fonts->SetScale(Scale);
    }
    return Fonts->Open(error);
}

void SdlTextSetter::SetScale(double scale) {
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(scale > 0) || scale == Scale) return;
    Scale = scale;
    if (Fonts) Fonts->SetScale(scale);
}

TTF_Font* SdlTextSetter::FaceOf(const FontSpec& face) {
    if (!Fonts) return nullptr;
    const auto found = std::find(Faces.begin(), Faces.end(), face);
    // A face's place in Faces is also its index in Fonts, which was built from that list.
    return found == Faces.end() ? nullptr : (*Fonts)[static_cast<size_t>(found - Faces.begin())];
}

int SdlTextSetter::LineHeight(const FontSpec& face) {
    TTF_Font* font = FaceOf(face);
    return font != nullptr ? TTF_FontHeight(font) : 0;
}

int SdlTextSetter::Width(const FontSpec& face, std::string_view utf8) {
    TTF_Font* font = FaceOf(face);
    if (font == nullptr) return 0;
    // A string_view need not end in a zero, which SDL_ttf relies on.
    Utf8.assign(utf8);
    int width = 0, height = 0;
    TTF_SizeUTF8(font, Utf8.c_str(), &width, &height);
    return width;
}

bool SdlTextSetter::Set(const FontSpec& face, std::string_view utf8, TextImage& image) {
    // Cleared first, so that each early return leaves an image of no size, though Rgba may keep
    // old bytes.
    image.Width = image.Height = 0;
    TTF_Font* font = FaceOf(face);
    if (font == nullptr || utf8.empty()) return false;
    Utf8.assign(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, Utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) return false;
    image.Width = rgba->w;
    image.Height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.Rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    // SDL may pad its rows (pitch above width times 4), so each is copied alone into the tightly
    // packed image.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&image.Rgba[static_cast<size_t>(row) * rowBytes], source + static_cast<ptrdiff_t>(row) * rgba->pitch,
                    rowBytes);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace shoals
