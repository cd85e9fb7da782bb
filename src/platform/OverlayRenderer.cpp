// The texts over the picture: the title's line of keys in quiet letters, the word for pause large and white on a
// dark box, each centred across the picture's middle 4:3.
#include "platform/OverlayRenderer.h"

#include <array>

#include "gl/GlTable.h"
#include "platform/FlatDrawing.h"
#include "platform/Fonts.h"
#include "platform/TextTextures.h"
#include "platform/WidgetPlaces.h"

namespace shoals {
namespace {

// A grey with a little of the title's blue in it: it reads on the black title and stays below the logo's
// brightness.
constexpr Colour KeysColour{0.62f, 0.66f, 0.74f};
constexpr Colour White{1.0f, 1.0f, 1.0f};
constexpr Colour Black{0.0f, 0.0f, 0.0f};
// The box behind the word for pause lets the picture show through a little: the game is still there.
constexpr float PauseBoxAlpha = 0.6f;

// Faces of the design and their letters' heights in design pixels, as the widgets' fonts are named (Fonts.h):
// the line of keys in the dialog face, a little larger than the strip's, the word for pause as large as the
// game-over heading.
enum FontKind { KeysFont, PauseFont, FontCount };
constexpr std::array<FontSpec, FontCount> FontSpecs{{{"MS Sans Serif", 13}, {"Arial Black", 32}}};

} // namespace

struct OverlayRenderer::Impl {
    ScaledFonts Fonts{FontSpecs};
    std::array<TextTexture, FontCount> Texts;

    void ForgetTexts() {
        for (TextTexture& text : Texts) text.Rendered = false;
    }
    void DrawKeysLine(const OverlayText& line, int width, int height, bool widescreen);
    void DrawPauseWord(const OverlayText& word, int width, int height, bool widescreen);
};

void OverlayRenderer::Impl::DrawKeysLine(const OverlayText& line, int width, int height, bool widescreen) {
    TextTexture& text = Texts[KeysFont];
    EnsureText(text, Fonts[KeysFont], *line.Text);
    const WidgetRect at = PlaceOverlayText(text.Width, text.Height, line.Centre, width, height, widescreen);
    DrawText(text, at.X, at.Y, {0, 0, width, height}, KeysColour);
}

// The box reaches half the letters' height beyond the word on each side.
void OverlayRenderer::Impl::DrawPauseWord(const OverlayText& word, int width, int height, bool widescreen) {
    TextTexture& text = Texts[PauseFont];
    EnsureText(text, Fonts[PauseFont], *word.Text);
    const WidgetRect at = PlaceOverlayText(text.Width, text.Height, word.Centre, width, height, widescreen);
    const int margin = Fonts.Px(FontSpecs[PauseFont].Height) / 2;
    const Rect picture{0, 0, width, height};
    FillRect({at.X - margin, at.Y - margin / 2, at.W + 2 * margin, at.H + margin}, picture, Black, PauseBoxAlpha);
    DrawText(text, at.X, at.Y, picture, White);
}

OverlayRenderer::OverlayRenderer() : Self(std::make_unique<Impl>()) {}

OverlayRenderer::~OverlayRenderer() = default;

bool OverlayRenderer::Initialise(std::string& error) {
    if (!Self->Fonts.Open(error)) return false;
    Self->ForgetTexts();
    return true;
}

void OverlayRenderer::Draw(const PictureOverlay& overlay, int clientWidth, int clientHeight, double scale,
                           bool widescreen) {
    const auto shown = [](const OverlayText& text) { return text.Text != nullptr && !text.Text->empty(); };
    const bool keys = shown(overlay.KeysLine), pause = shown(overlay.PauseWord);
    if ((!keys && !pause) || clientWidth <= 0 || clientHeight <= 0) return;
    if (Self->Fonts.SetScale(scale)) Self->ForgetTexts();
    BeginFlatDrawing(clientWidth, clientHeight);
    // Pixels from the top left corner, as the widgets count them.
    gl.glMatrixMode(GL_PROJECTION);
    gl.glOrtho(0.0, clientWidth, clientHeight, 0.0, -1.0, 1.0);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (keys) Self->DrawKeysLine(overlay.KeysLine, clientWidth, clientHeight, widescreen);
    if (pause) Self->DrawPauseWord(overlay.PauseWord, clientWidth, clientHeight, widescreen);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    EndFlatDrawing();
}

void OverlayRenderer::ReleaseTextures() {
    for (TextTexture& text : Self->Texts) ReleaseText(text);
}

} // namespace shoals
