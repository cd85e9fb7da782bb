// The flat pictures of the title and game-over screens, and the logo fading out at the start of play.
#pragma once
#include "core/Game.h"

namespace shoals {

void DrawTitlePicture(Game& game);
void DrawLogoFade(Game& game);
void DrawGameOverPicture(const Game& game);

// The title picture's counter and logo opacity as the next title frame draws them: the counter one on, the
// logo faded in a little more.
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
int32_t NextTitleCounter(int32_t frameCounter);
float TitleLogoAlpha(int32_t nextCounter, float logoAlpha);
// The title picture at this frame count (a whole count is a frame's own picture) with the logo at logoAlpha.
void DrawTitle(const Game& game, double frames, float logoAlpha);

// The logo's opacity as the next playing frame draws it, fading out.
float FadedLogoAlpha(float logoAlpha);
// The fading logo over the start of play, at this opacity.
void DrawLogo(const Game& game, float logoAlpha);

} // namespace shoals
