// Composes the lettered pictures on black: a soft glow, a dark rim, then the gradient-filled letters.
#include "TitlePictures.h"

#include <cmath>
#include <numbers>

#include "Mask.h"

namespace shoals::pictures {
namespace {

constexpr int W = TitlePictureWidth;
constexpr int H = TitlePictureHeight;
// The picture is shown 640 / 512 times wider and 120 / 128 times as tall: glyphs squeezed by the ratio of the
// two (0.75) come out with their own proportions on screen.
constexpr double Squeeze = (120.0 / 128.0) / (640.0 / 512.0);

// Where the game-over picture is seen: the game draws it over the view's y 0.6..0.1, rows 120..270 of an
// 800 x 600 picture, and the game-over table's lines start at row 230 there (as at 640 x 480, where the band
// ends at row 216, above them); a scaled or a sharp picture grows both alike. Filtered linearly, a row of the
// picture shows on the screen rows whose centres lie within one row's height of its own: only the rows that
// come no nearer the table than a few pixels may hold anything, the top 90 of the 128.
constexpr double GameOverBandTop = 120.0, GameOverBandHeight = 150.0;
constexpr double GameOverTableTop = 230.0, GameOverClearance = 4.0;
// The centre of the first screen row that stays clear, in picture rows from the picture's top edge.
constexpr double GameOverClearRowAt =
    (GameOverTableTop - GameOverClearance + 0.5 - GameOverBandTop) * H / GameOverBandHeight;
// How many rows, from the top, have their centres a whole row or more above it.
constexpr int GameOverDrawnRows = static_cast<int>(GameOverClearRowAt - 1.5) + 1;
static_assert(GameOverDrawnRows == 90);

struct Canvas {
    std::vector<Colour> Pixels = std::vector<Colour>(static_cast<std::size_t>(W) * H);

    Colour& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * W + x]; }
    // Lays colour over the canvas with the mask's coverage times strength as opacity.
    template <typename Paint> void Over(const Mask& mask, double strength, Paint paint) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const double alpha = Clamp01(mask.At(x, y) * strength);
                if (alpha > 0.0) {
                    At(x, y) = Mix(At(x, y), paint(x, y), alpha);
                }
            }
        }
    }
    RgbImage ToImage() const {
        RgbImage image(W, H);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                image.Set(x, y, Pixels[static_cast<std::size_t>(y) * W + x]);
            }
        }
        return image;
    }
};

// A light edge on the upper left of the letters, as if lit from above.
Mask Bevel(const Mask& letters) {
    Mask edge(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            edge.Ref(x, y) = std::max(0.0, letters.At(x, y) - letters.At(x - 1, y - 2));
        }
    }
    return edge;
}

// A thin rule that fades out toward its far end, from x0 to x1 at row y.
Mask Rule(int x0, int x1, int y) {
    Mask rule(W, H);
    const int step = x0 < x1 ? 1 : -1;
    const double length = std::abs(x1 - x0);
    for (int x = x0; x != x1; x += step) {
        const double fade = 1.0 - std::abs(x - x0) / length;
        rule.Ref(x, y) = fade;
        rule.Ref(x, y + 1) = 0.5 * fade;
    }
    return rule;
}

struct Tide {
    double Level; // the waterline's row in the letters
    double Phase; // where along the line its waves stand
    double Glow;  // strength of the halo
};

Colour LogoFill(int x, int y, const Tide& tide) {
    const double waterline = tide.Level + 3.0 * std::sin(2.0 * std::numbers::pi * x / 56.0 + tide.Phase);
    const Colour sand =
        Mix(Colour{1.0, 0.96, 0.78}, Colour{0.94, 0.70, 0.30}, Clamp01((y - 14.0) / (waterline - 14.0)));
    const Colour sea = Mix(Colour{0.30, 0.86, 0.90}, Colour{0.04, 0.36, 0.72},
                           Clamp01((y - waterline) / (92.0 - waterline)));
    const Colour wet = Mix(sand, sea, SmoothStep(waterline - 0.5, waterline + 0.5, y));
    // A soft line of foam where the sea meets the sand.
    const double foam = 1.0 - SmoothStep(0.5, 1.8, std::abs(y - waterline));
    return Mix(wet, Colour{1.0, 1.0, 1.0}, foam);
}

void DrawSubtitle(Canvas& canvas, const FontFace& font) {
    const Mask words = font.RenderText(U"ОТМЕЛИ", 26.0, Squeeze, 9.0);
    const int centreY = 111;
    const Mask placed = PlaceCentred(words, W, H, W / 2, centreY);
    const int half = words.Width / 2;
    const Colour rule{0.25, 0.55, 0.90};
    canvas.Over(Rule(W / 2 - half - 14, W / 2 - 190, centreY), 1.0, [&](int, int) { return rule; });
    canvas.Over(Rule(W / 2 + half + 14, W / 2 + 190, centreY), 1.0, [&](int, int) { return rule; });
    canvas.Over(Blur(placed, 4), 0.8, [](int, int) { return Colour{0.05, 0.25, 0.60}; });
    canvas.Over(placed, 1.0, [](int, int) { return Colour{0.72, 0.90, 1.0}; });
}

} // namespace

RgbImage MakeLogoPicture(const FontFace& font, int phase) {
    const Tide tide = phase == 0 ? Tide{68.0, 0.0, 0.85} : Tide{58.0, 2.5, 1.15};
    const Mask letters = PlaceCentred(font.RenderText(U"SHOALS", 100.0, Squeeze, 4.0), W, H, W / 2, 52);
    Canvas canvas;
    canvas.Over(Blur(Dilate(letters, 2), 10), tide.Glow, [](int, int) { return Colour{0.06, 0.32, 0.85}; });
    canvas.Over(Dilate(letters, 3), 1.0, [](int, int) { return Colour{0.01, 0.04, 0.14}; });
    canvas.Over(letters, 1.0, [&](int x, int y) { return LogoFill(x, y, tide); });
    canvas.Over(Bevel(letters), 0.7, [](int, int) { return Colour{1.0, 1.0, 1.0}; });
    DrawSubtitle(canvas, font);
    return canvas.ToImage();
}

RgbImage MakeGameOverPicture(const FontFace& font) {
    // The lettering between two rules, the whole centred in the rows the table leaves free: as many black
    // rows above the upper rule as below the lower one (a rule is two rows deep).
    const int upperRule = 4;
    const int lowerRule = GameOverDrawnRows - 1 - upperRule - 1;
    const int centreY = (upperRule + lowerRule + 1) / 2;
    const Mask letters =
        PlaceCentred(font.RenderText(U"ИГРА ОКОНЧЕНА", 66.0, Squeeze, 2.0), W, H, W / 2, centreY);
    Canvas canvas;
    const Colour rule{0.55, 0.08, 0.04};
    for (const int y : {upperRule, lowerRule}) {
        canvas.Over(Rule(W / 2, 20, y), 1.0, [&](int, int) { return rule; });
        canvas.Over(Rule(W / 2 - 1, W - 21, y), 1.0, [&](int, int) { return rule; });
    }
    canvas.Over(Blur(Dilate(letters, 2), 10), 0.9, [](int, int) { return Colour{0.55, 0.05, 0.0}; });
    canvas.Over(Dilate(letters, 3), 1.0, [](int, int) { return Colour{0.12, 0.0, 0.0}; });
    canvas.Over(letters, 1.0, [&](int, int y) {
        const std::vector<Colour> fire{{1.0, 0.92, 0.55}, {1.0, 0.55, 0.12}, {0.70, 0.08, 0.04}};
        return Ramp(fire, Clamp01((y - (centreY - 24.0)) / 48.0));
    });
    canvas.Over(Bevel(letters), 0.5, [](int, int) { return Colour{1.0, 1.0, 0.9}; });
    return canvas.ToImage();
}

} // namespace shoals::pictures
