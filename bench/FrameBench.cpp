// One playing frame: its step alone (the game's own cost, which a headless run pays), and the step with its
// picture and its HUD drawn from the view it took, through the does-nothing GL table, the HUD's texts set by the
// real fonts when they change (what the game adds to a window's drawing).
#include <benchmark/benchmark.h>

#include <memory>

#include "support/MeasuredGame.h"
#include "game/Events.h"
#include "gl/GlTable.h"
#include "picture/WindowPictures.h"
#include "platform/SdlTextSetter.h"

namespace shoals {
namespace {

void PlayingFrame(benchmark::State& state, bool withPicture) {
    MeasuredGame& measured = StartMeasuredGame(SHOALS_DATA_DIR, 2024, static_cast<int>(state.range(0)));
    Game& game = measured.TheGame;
    game.HighQuality = static_cast<uint8_t>(state.range(1));
    const InputEvent& frame = measured.SailingFrame;
    FillNullGl(gl);
    SdlTextSetter texts;
    auto pictures = std::make_unique<WindowPictures>(texts);
    std::string error;
    if (!pictures->OpenFaces(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    pictures->Prepare(game, measured.Loaded);
    const PictureFrame picture{640, 480};
    const auto step = [&] {
        if (!withPicture) {
            ApplyEvent(game, frame);
            return;
        }
        if (ApplyEvent(game, frame, &pictures->ViewForNextStep())) {
            pictures->StepTaken(game, false);
            pictures->DrawStep(picture);
        }
    };
    for (int i = 0; i < 200; ++i) step(); // full spray pool, pickups placed
    NullSoundDevice& sound = measured.Sound;
    for (auto _ : state) {
        game.Life = 100;
        game.TimeLeft = 50;
        sound.Plays.clear();
        step();
    }
}

void PlayingStep(benchmark::State& state) { PlayingFrame(state, false); }
void PlayingStepAndPicture(benchmark::State& state) { PlayingFrame(state, true); }
BENCHMARK(PlayingStep)->Args({1, 1})->Args({10, 1})->Args({10, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayingStepAndPicture)->Args({1, 1})->Args({10, 1})->Args({10, 0})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace shoals
