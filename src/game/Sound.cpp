// The sound steps: two waves with their own voices, the music switch and the move to the next track.
#include "game/Sound.h"

#include "records/Highscore.h"

namespace shoals {
namespace {

constexpr const char* WaveFiles[2] = {"Sound\\engine.wav", "Sound\\shot.wav"};
constexpr const char* Tracks[4] = {"music/track1.wav", "music/track2.wav", "music/track3.wav",
                                   "music/track4.wav"};
// Voices are reserved up front so that a held Up key never allocates during play.
constexpr size_t VoiceReserve = 64;

void OpenAndPlayTrack(Game& game) {
    SoundState& sound = game.Sound;
    sound.TrackOpen = false;
    sound.TrackEnded = false;
    game.Platform.Music->Open(Tracks[game.TrackIndex]);
    sound.TrackOpen = true;
    game.Platform.Music->Play();
}

} // namespace

void SoundStartup(Game& game) {
    for (int index = 0; index < 2; ++index) {
        WaveVoices& wave = game.Sound.Waves[index];
        wave.VoiceEndMs.reserve(VoiceReserve);
        wave.LengthSeconds = game.Platform.Sound->LoadWave(index, WaveFiles[index]);
        wave.Loaded = true;
    }
    // The output is made ready once more now that the list holds both waves.
    game.Platform.Sound->Initialise();
    game.Sound.OutputReady = true;
    game.Sound.MusicEnabled = FileCanOpen(Tracks[0]);
    // This draw happens whether or not music is on, so that a seed gives the same game either way.
    game.TrackIndex = game.Rng.Next(4);
    if (!game.Sound.MusicEnabled) return;
    try {
        OpenAndPlayTrack(game);
    } catch (...) {
        game.Sound.MusicEnabled = false; // reported once by start-up; no music for this run
        throw;
    }
}

void MusicStep(Game& game) {
    SoundState& sound = game.Sound;
    if (!sound.MusicEnabled) return;
    // A finished track reads as position = length; the platform tells us when that happens.
    if (sound.TrackOpen && !sound.TrackEnded) return;
    game.TrackIndex = game.TrackIndex < 3 ? game.TrackIndex + 1 : 0;
    try {
        OpenAndPlayTrack(game);
    } catch (...) {
        // Reported once (the error escapes this frame), then the music stays off instead of failing every frame.
        sound.MusicEnabled = false;
        throw;
    }
}

void TrackEnded(Game& game) { game.Sound.TrackEnded = true; }

} // namespace shoals
