// One playing frame, simulation and drawing, with the does-nothing GL table: the game's own cost per frame.
#include <benchmark/benchmark.h>

#include "game/DataFolder.h"
#include "game/Frame.h"

namespace shoals {
namespace {

void PlayingFrame(benchmark::State& state) {
    MeasuredGame& measured = StartMeasuredGame(SHOALS_DATA_DIR, 2024, static_cast<int>(state.range(0)));
    Game& game = measured.TheGame;
    game.HighQuality = static_cast<uint8_t>(state.range(1));
    const InputEvent& frame = measured.SailingFrame;
    for (int i = 0; i < 200; ++i) ApplyEvent(game, frame); // full spray pool, pickups placed
    NullSoundDevice& sound = measured.Sound;
    for (auto _ : state) {
        game.Life = 100;
        game.TimeLeft = 50;
        sound.Plays.clear();
        ApplyEvent(game, frame);
    }
}
BENCHMARK(PlayingFrame)->Args({1, 1})->Args({10, 1})->Args({10, 0})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace shoals
