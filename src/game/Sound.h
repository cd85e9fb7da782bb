// Sound effects and music: the wave list with its voices, the music switch and the move to the next track.
#pragma once
#include "core/Game.h"

namespace shoals {

inline constexpr int EngineWave = 0;
inline constexpr int ShotWave = 1;

// Start-up's sound steps: both waves, the output, the music switch, TrackIndex and the first track.
void SoundStartup(Game& game);
// Starts a voice of the wave: a finished voice is taken again, or a new one is added. Returns at once.
void PlayWave(Game& game, int index);
// The music step of a playing frame: the next track when the current one has ended.
void MusicStep(Game& game);
// The platform reports that the open track has played to its end.
void TrackEnded(Game& game);
// Advances the sound clock by one frame.
void AdvanceSoundClock(Game& game);
int VoiceCount(const Game& game, int index);

} // namespace shoals
