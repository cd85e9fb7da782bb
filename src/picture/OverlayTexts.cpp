// The texts over the picture: the title's line of keys in quiet letters, the word for pause large and white on a
// dark box, each centred across the picture's middle 4:3.
#include "picture/OverlayTexts.h"

#include <array>
#include <cmath>

#include "picture/FlatTexts.h"
#include "picture/WidgetPlaces.h"

namespace shoals {
namespace {

// A grey with a little of the title's blue in it: it reads on the black title and stays below the logo's
// brightness.
constexpr Colour KeysColour{0.62f, 0.66f, 0.74f};
constexpr Colour White{1.0f, 1.0f, 1.0f};
constexpr Colour Black{0.0f, 0.0f, 0.0f};
// The box behind the word for pause lets the picture show through a little: the game is still there.
constexpr float PauseBoxAlpha = 0.6f;

// Faces of the design and their letters' heights in design pixels, named as the HUD's are (HudPicture.cpp):
// the line of keys in the dialog face, a little larger than the strip's, the word for pause as large as the
// game-over heading.
enum FontKind { KeysFont, PauseFont, FontCount };
constexpr std::array<FontSpec, FontCount> FontSpecs{{{"MS Sans Serif", 13}, {"Arial Black", 32}}};

} // namespace

struct OverlayTexts::Impl {
    explicit Impl(TextSetter& setter) : Setter(setter) {}

    TextSetter& Setter;
    double Scale = 1.0; // of the texts set now
    std::array<TextTexture, FontCount> Texts;

    void ForgetTexts() {
        for (TextTexture& text : Texts) text.Rendered = false;
    }
    void DrawKeysLine(const OverlayText& line, int width, int height, bool widescreen);
    void DrawPauseWord(const OverlayText& word, int width, int height, bool widescreen);
};

void OverlayTexts::Impl::DrawKeysLine(const OverlayText& line, int width, int height, bool widescreen) {
    TextTexture& text = Texts[KeysFont];
    EnsureText(text, Setter, FontSpecs[KeysFont], *line.Text);
    const WidgetRect at = PlaceOverlayText(text.Width, text.Height, line.Centre, width, height, widescreen);
    DrawText(text, at.X, at.Y, {0, 0, width, height}, KeysColour);
}

// The box reaches half the letters' height beyond the word on each side.
void OverlayTexts::Impl::DrawPauseWord(const OverlayText& word, int width, int height, bool widescreen) {
    TextTexture& text = Texts[PauseFont];
    EnsureText(text, Setter, FontSpecs[PauseFont], *word.Text);
    const WidgetRect at = PlaceOverlayText(text.Width, text.Height, word.Centre, width, height, widescreen);
    const int margin = static_cast<int>(std::lround(FontSpecs[PauseFont].Height * Scale)) / 2;
    const Rect picture{0, 0, width, height};
    FillRect({at.X - margin, at.Y - margin / 2, at.W + 2 * margin, at.H + margin}, picture, Black, PauseBoxAlpha);
    DrawText(text, at.X, at.Y, picture, White);
}

OverlayTexts::OverlayTexts(TextSetter& setter) : Self(std::make_unique<Impl>(setter)) {}

OverlayTexts::~OverlayTexts() = default;

std::span<const FontSpec> OverlayTexts::Faces() { return FontSpecs; }

void OverlayTexts::Draw(const PictureOverlay& overlay, const PictureFrame& frame) {
    const auto shown = [](const OverlayText& text) { return text.Text != nullptr && !text.Text->empty(); };
    const bool keys = shown(overlay.KeysLine), pause = shown(overlay.PauseWord);
    if ((!keys && !pause) || frame.Width <= 0 || frame.Height <= 0) return;
    Impl& s = *Self;
    if (frame.Scale != s.Scale && frame.Scale > 0) {
        s.Scale = frame.Scale;
        s.ForgetTexts();
    }
    s.Setter.SetScale(s.Scale);
    BeginFlatPicture(frame.Width, frame.Height);
    if (keys) s.DrawKeysLine(overlay.KeysLine, frame.Width, frame.Height, frame.Widescreen);
    if (pause) s.DrawPauseWord(overlay.PauseWord, frame.Width, frame.Height, frame.Widescreen);
    EndFlatPicture();
}

void OverlayTexts::ReleaseTextures() {
    for (TextTexture& text : Self->Texts) ReleaseText(text);
}

} // namespace shoals
