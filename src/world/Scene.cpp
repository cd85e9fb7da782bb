// The scene's rules: the camera's lift, the waves and the sine table.
#include "world/Scene.h"

#include <array>
#include <cmath>

#include "core/Numbers.h"

namespace shoals {
void LowerCamera(Game& game) {
    // No cut-off: the descent keeps 95 % each frame and never quite reaches 0.
    if (game.TimeLeft != 0 && game.CameraLift > 0)
        game.CameraLift = Single(double(game.CameraLift) - double(game.CameraLift) / 20.0);
}

void RaiseCamera(Game& game) {
    double lift = game.CameraLift;
    game.CameraLift = Single(lift + 0.05 + (CameraTop - lift) / 10.0);
}

void AnimateWaves(Game& game) {
    game.FrameCounter += 1;
    // A point's ripple is sin(i + phase) * cos(j + phase) / 50: the sine of each row and the cosine of each column
    // are taken once, not once per point, and every product is the very one the formula makes.
    const double phase = game.FrameCounter / 10.0;
    std::array<double, GridSize> rowSines{}, columnCosines{};
    for (int k = 0; k < GridSize; ++k) {
        rowSines[k] = std::sin(k + phase);
        columnCosines[k] = std::cos(k + phase);
    }
    // Row by row through plain pointers: a checked index per point would cost a sanitizer build more than the
    // products themselves.
    const double* cosines = columnCosines.data();
    for (int i = 0; i < GridSize; ++i) {
        float* row = game.Ripples[i].data();
        const double sine = rowSines[i];
        for (int j = 0; j < GridSize; ++j) row[j] = Single(sine * cosines[j] / 50.0);
    }
    RefreshSineTable(game, 100);
}

void RefreshSineTable(Game& game, int32_t last) {
    if (last > SineTableSize - 1) last = SineTableSize - 1;
    double phase = game.FrameCounter / 50.0;
    for (int32_t k = 0; k <= last; ++k) game.SineTable[k] = Single(std::sin(3.0 * k / 100.0 + phase));
}

} // namespace shoals
