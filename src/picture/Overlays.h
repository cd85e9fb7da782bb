// The flat pictures of the title and game-over screens, and the logo fading out at the start of play.
#pragma once
#include <cstdint>

#include "picture/Textures.h"

namespace shoals {

// The blue band shows while its pulse is above 0; the second logo while the slow sine is.
bool BandShows(double frames);
bool SecondLogoShows(double frames);
// What a title picture shows, as far as it changes from one step to the next: without the band, two pictures of
// the same look are the same pixels.
struct TitleLook {
    bool Band = false;
    bool SecondLogo = false;
    float LogoAlpha = 0;
    bool operator==(const TitleLook&) const = default;
};
TitleLook TitleLookAt(double frames, float logoAlpha);

// The title picture at this frame count (a whole count is a step's own picture) with the logo at logoAlpha:
// depth test off, texturing on, the alternating logo, the wave band; it leaves the colour at (1, 1, 1, 0.75)
// and texturing on.
void DrawTitlePicture(const PictureTextures& textures, double frames, float logoAlpha);
// The title logo over the start of play, at this opacity (none at 0 or below).
void DrawLogoFade(const PictureTextures& textures, float logoAlpha);
// The game-over picture; it leaves texturing off and the depth test on.
void DrawGameOverPicture(const PictureTextures& textures);

} // namespace shoals
