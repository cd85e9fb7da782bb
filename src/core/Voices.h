// The wave list's voices: the one call every step that makes a sound goes through, and the sound clock.
#pragma once
#include "core/Game.h"

namespace shoals {

inline constexpr int EngineWave = 0;
inline constexpr int ShotWave = 1;

// Starts a voice of the wave: a finished voice is taken again, or a new one is added. Returns at once.
void PlayWave(Game& game, int index);
// Advances the sound clock by one frame.
void AdvanceSoundClock(Game& game);
int VoiceCount(const Game& game, int index);

} // namespace shoals
