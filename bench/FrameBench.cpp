// One playing frame, simulation and drawing, with the does-nothing GL table: the game's own cost per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "gl/GlTable.h"
#include "shell/DataFolder.h"
#include "shell/Frame.h"
#include "shell/NullPlatform.h"
#include "shell/Rules.h"

namespace shoals {
namespace {

Game& PlayingGame(int level) {
    static PrivateDataFolder folder(SHOALS_DATA_DIR);
    std::filesystem::remove("highscore.dat"); // each start-up here begins with a fresh table
    FillNullGl(gl);
    static NullDisplay display;
    static NullSoundDevice sound;
    static NullMusicDevice music;
    static Game game;
    PrepareGame(game, Services{&display, &sound, &music, nullptr});
    FormCreate(game, 2024);
    StartNewGame(game);
    game.Level = level;
    return game;
}

void PlayingFrame(benchmark::State& state) {
    Game& game = PlayingGame(static_cast<int>(state.range(0)));
    game.HighQuality = static_cast<uint8_t>(state.range(1));
    InputEvent frame;
    frame.Kind = EventKind::Frame;
    frame.Keys.Down[VkUp] = true;
    frame.Keys.Down[VkLeft] = true;
    for (int i = 0; i < 200; ++i) ApplyEvent(game, frame); // full spray pool, pickups placed
    auto& sound = *static_cast<NullSoundDevice*>(game.Platform.Sound);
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
