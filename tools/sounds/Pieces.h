// The game's four music tracks, each its own key, tempo, mood and band.
#pragma once
#include "sounds/Piece.h"

namespace shoals::sounds {

inline constexpr int PieceCount = 4;

// Piece 0 is "music/track1.wav", up to piece 3, "music/track4.wav".
PieceDef MakePiece(int index);

PieceDef MakeShanty();   // D major, 6/8: a sea shanty on accordion and fiddle
PieceDef MakeBallad();   // A minor, slow: flute over piano arpeggios and a soft pad
PieceDef MakeChiptune(); // C major, quick: pulse waves and a triangle bass, like an old console
PieceDef MakeDrive();    // E minor, driving: saw lead, pumping bass, four on the floor

} // namespace shoals::sounds
