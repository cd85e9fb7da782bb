// The cost of the sound calls a frame makes: one play of a wave on SDL2_mixer, and the game's music step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "core/NullPlatform.h"
#include "game/Events.h"
#include "game/Startup.h"
#include "game/Sound.h"
#include "platform/SdlSound.h"

namespace shoals {
namespace {

// SDL's "dummy" driver mixes like a real device, without one.
SdlSound& ReadySound() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static SdlSound sound;
    static bool loaded = false;
    if (!loaded) {
        sound.ReadFrom(SHOALS_DATA_DIR);
        sound.LoadWave(0, "Sound\\engine.wav");
        sound.LoadWave(1, "Sound\\shot.wav");
        sound.Initialise();
        loaded = true;
    }
    return sound;
}

void PlayEngineWave(benchmark::State& state) {
    SdlSound& sound = ReadySound();
    for (auto _ : state) sound.PlayWave(0);
    state.counters["channels"] = sound.ChannelCount(0);
}
// Thirty plays, as a second of held Up makes; without time passing every play needs a channel of its own.
BENCHMARK(PlayEngineWave)->Iterations(30)->Unit(benchmark::kMicrosecond);

void GamePlayWaveWithVoices(benchmark::State& state) {
    SdlSound& sound = ReadySound();
    static NullDisplay display;
    static NullMusicDevice music;
    static Game game;
    PrepareGame(game, Services{&display, &sound, &music, nullptr});
    SoundStartup(game, SHOALS_DATA_DIR);
    for (auto _ : state) {
        AdvanceSoundClock(game);
        PlayWave(game, EngineWave);
    }
    state.counters["voices"] = VoiceCount(game, EngineWave);
}
BENCHMARK(GamePlayWaveWithVoices)->Unit(benchmark::kMicrosecond);

void MusicStepWhileATrackPlays(benchmark::State& state) {
    static NullDisplay display;
    static NullSoundDevice sound;
    static NullMusicDevice music;
    static Game game;
    PrepareGame(game, Services{&display, &sound, &music, nullptr});
    game.Sound.MusicEnabled = true;
    game.Sound.TrackOpen = true;
    for (auto _ : state) {
        MusicStep(game);
        benchmark::DoNotOptimize(game.TrackIndex);
    }
}
BENCHMARK(MusicStepWhileATrackPlays);

} // namespace
} // namespace shoals
