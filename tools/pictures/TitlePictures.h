// The title logo in its two blink phases and the game-over picture, lettered with a TrueType face.
#pragma once
#include "FontFace.h"
#include "Picture.h"

namespace shoals::pictures {

// The game stretches these over the full window width and a quarter of its height (640 x 120 on a 640 x 480
// screen), so they are 4:1 and the lettering is drawn narrower to look right once stretched.
constexpr int TitlePictureWidth = 512;
constexpr int TitlePictureHeight = 128;

// Phase 0 is "TEXTURES\logotip.bmp", phase 1 "TEXTURES\logotip2.bmp": the sea in the letters stands lower in
// one and higher in the other, so the blink looks like a tide.
RgbImage MakeLogoPicture(const FontFace& font, int phase);
// "TEXTURES\gamover.bmp": everything in its top rows, the rest black, so that at 800 x 600 nothing of it
// shows beside the game-over table that stands over the band's lower part.
RgbImage MakeGameOverPicture(const FontFace& font);

} // namespace shoals::pictures
