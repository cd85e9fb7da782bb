// Voices in frame time: each play takes a finished voice of its wave or adds one, the same live and replayed.
#include "core/Voices.h"

#include <cmath>

namespace shoals {
namespace {


} // namespace

void PlayWave(Game& game, int index) {
    SoundState& sound = game.Sound;
    if (!sound.OutputReady) return;
    WaveVoices& wave = sound.Waves[index];
    int64_t endMs = sound.ClockMs + static_cast<int64_t>(std::ceil(wave.LengthSeconds * 1000.0));
    bool reused = false;
    for (int64_t& voiceEnd : wave.VoiceEndMs) {
        if (voiceEnd <= sound.ClockMs) {
            voiceEnd = endMs;
            reused = true;
            break;
        }
    }
    if (!reused) wave.VoiceEndMs.push_back(endMs);
    game.Platform.Sound->PlayWave(index);
}

void AdvanceSoundClock(Game& game) { game.Sound.ClockMs += StepMs; }

int VoiceCount(const Game& game, int index) {
    return static_cast<int>(game.Sound.Waves[index].VoiceEndMs.size());
}

} // namespace shoals
