// The flat pictures of the title and game-over screens, and the logo fading out at the start of play.
#pragma once
#include "core/Game.h"

namespace shoals {

void DrawTitlePicture(Game& game);
void DrawLogoFade(Game& game);
void DrawGameOverPicture(Game& game);

} // namespace shoals
