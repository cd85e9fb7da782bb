// Turning a composed score into samples: instruments, drums, the room and the final level.
#pragma once
#include "sounds/Piece.h"

#include <cstdint>
#include <vector>

namespace shoals::sounds {

inline constexpr int MusicRate = 22050;
// Every track is brought to the same loudness (RMS), unless that would take its loudest sample past
// MusicPeak, which leaves room for the engine and the chimes that the game plays over the music.
inline constexpr double MusicRms = 0.1;
inline constexpr double MusicPeak = 0.7;

// One drum stroke at full strength; the kit's gains are applied when it is mixed.
std::vector<double> RenderDrumHit(const DrumKit &kit, Drum kind, uint32_t seed, int rate);

// Adds one note to the dry mix and its share to the room's send.
void RenderNote(const Instrument &sound, const Note &note, double stepSeconds, int rate,
                std::vector<double> &dry, std::vector<double> &send);

// The whole piece, mixed, brought to its level and faded out at the end.
std::vector<double> RenderPiece(const PieceDef &piece, const Score &score, int rate);

} // namespace shoals::sounds
