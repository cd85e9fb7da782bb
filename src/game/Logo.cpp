// The title's counter and the logo's fades.
#include "game/Logo.h"

#include "core/Numbers.h"

namespace shoals {

void AdvanceTitle(Game& game) {
    game.FrameCounter = static_cast<int32_t>(static_cast<uint32_t>(game.FrameCounter) + 1u);
    if (game.FrameCounter > 10 && game.LogoAlpha < 1) game.LogoAlpha = Single(double(game.LogoAlpha) + 0.05);
}

void FadeLogo(Game& game) {
    if (game.LogoAlpha > 0) game.LogoAlpha = Single(double(game.LogoAlpha) - 0.1);
}

} // namespace shoals
