// The title's counter and the logo's fades: what the title and the first frames of play change of the game.
#pragma once
#include "core/Game.h"

namespace shoals {

// A title frame: FrameCounter one on (wrapping past its largest value, as the original's unchecked integers
// did); after the first ten frames the logo fades in by 0.05 a frame until it is opaque.
void AdvanceTitle(Game& game);
// A playing frame: the title's logo fades out by 0.1 a frame.
void FadeLogo(Game& game);

} // namespace shoals
