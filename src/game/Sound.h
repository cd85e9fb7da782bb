// Sound effects and music: the wave list with its voices, the music switch and the move to the next track.
#pragma once
#include <functional>

#include "core/Game.h"
#include "core/Voices.h"
#include "game/StartupSteps.h"

namespace shoals {

// How start-up runs one of its steps that may fail: true when it succeeded. A failure has been shown and
// kept.
using StartupAttempt = std::function<bool(StartupStep, const std::function<void()>&)>;

// Start-up's sound steps: both waves, the output, TrackIndex, the music switch and the first track. Returns
// false when start-up must stop (a wave that cannot be loaded: broken data). Without sound output the game
// goes on silently and without music; a first track that cannot be opened only leaves the music off.
// TrackIndex is drawn in every case but the first, so that a seed gives the same game with or without sound.
// The devices read the waves and tracks from the data folder they were given; the music switch looks for the
// first track in dataFolder.
bool SoundStartup(Game& game, const std::string& dataFolder, const StartupAttempt& attempt);
// The same with every step run as it stands: the first error escapes.
void SoundStartup(Game& game, const std::string& dataFolder);
// The music step of a playing frame: the next track when the current one has ended.
void MusicStep(Game& game);
// The platform reports that the open track has played to its end.
void TrackEnded(Game& game);
// The game's open track from its start again on this player, where the music is on: after the run played
// something else on it (a kept game watched). Changes nothing of the game.
void PlayTrackAgain(const Game& game, MusicDevice& music);

} // namespace shoals
