// The five island textures. Each terrain cell shows a whole picture, so every one of them tiles seamlessly.
#pragma once
#include "Picture.h"

namespace shoals::pictures {

constexpr int LevelPictureSize = 128;
constexpr int LevelCount = 5;

// Warm sand with wind ripples (level 1).
RgbImage MakeSandPicture(int size);
// Meadow grass with lighter patches and a few flowers (level 2).
RgbImage MakeGrassPicture(int size);
// Big grey-brown cobbles with soft dark joints (level 3).
RgbImage MakeRockPicture(int size);
// Snow drifts in blue-white shades, a palette picture (level 4).
IndexedImage MakeSnowPicture(int size);
// Dark crust plates on lava that glows through the seams (level 5).
RgbImage MakeLavaPicture(int size);

// Level 1..5 in RGB, whichever way the file stores it.
RgbImage MakeLevelPicture(int level, int size);

} // namespace shoals::pictures
