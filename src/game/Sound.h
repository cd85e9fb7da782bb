// Sound effects and music: the wave list with its voices, the music switch and the move to the next track.
#pragma once
#include "core/Game.h"
#include "core/Voices.h"

namespace shoals {

// Start-up's sound steps: both waves, the output, the music switch, TrackIndex and the first track.
void SoundStartup(Game& game);
// The music step of a playing frame: the next track when the current one has ended.
void MusicStep(Game& game);
// The platform reports that the open track has played to its end.
void TrackEnded(Game& game);

} // namespace shoals
