// The sound steps: two waves with their own voices, the music switch and the move to the next track.
#include "game/Sound.h"

#include "core/FilePaths.h"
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

void LoadWaves(Game& game) {
    for (int index = 0; index < 2; ++index) {
        WaveVoices& wave = game.Sound.Waves[index];
        wave.VoiceEndMs.reserve(VoiceReserve);
        wave.LengthSeconds = game.Platform.Sound->LoadWave(index, WaveFiles[index]);
        wave.Loaded = true;
    }
}

// The output is made ready once more now that the list holds both waves.
void InitialiseOutput(Game& game) {
    game.Platform.Sound->Initialise();
    game.Sound.OutputReady = true;
}

// The music switch, then the first track when it is on. A track that cannot be opened leaves the music off
// for the run instead of failing again in every playing frame.
void StartMusic(Game& game, const std::string& dataFolder) {
    game.Sound.MusicEnabled = FileCanOpen(ResolvePath(dataFolder, Tracks[0]));
    if (!game.Sound.MusicEnabled) return;
    try {
        OpenAndPlayTrack(game);
    } catch (...) {
        game.Sound.MusicEnabled = false;
        throw;
    }
}

} // namespace

bool SoundStartup(Game& game, const std::string& dataFolder, const StartupAttempt& attempt) {
    if (!attempt(StartupStep::Waves, [&game] { LoadWaves(game); })) return false;
    bool output = attempt(StartupStep::SoundOutput, [&game] { InitialiseOutput(game); });
    // The draw happens whether or not there is music, so that a seed gives the same game either way. It comes
    // before the switch's look at the first file, which draws nothing.
    game.TrackIndex = game.Rng.Next(4);
    // Without an output there is nothing to play music on: the switch stays off and no track is touched.
    if (output) attempt(StartupStep::Music, [&game, &dataFolder] { StartMusic(game, dataFolder); });
    return true;
}

void SoundStartup(Game& game, const std::string& dataFolder) {
    SoundStartup(game, dataFolder, [](StartupStep, const std::function<void()>& step) {
        step();
        return true;
    });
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

void PlayTrackAgain(const Game& game, MusicDevice& music) {
    if (!game.Sound.MusicEnabled || !game.Sound.TrackOpen) return;
    music.Open(Tracks[game.TrackIndex]);
    music.Play();
}

} // namespace shoals
