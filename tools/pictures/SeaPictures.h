// The sky that the sea mirrors, and the water picture.
#pragma once
#include "Picture.h"

namespace shoals::pictures {

constexpr int SkyPictureSize = 256;
constexpr int WaterPictureSize = 128;

// Blue sky, deep at the top and pale toward the bottom, with soft clouds. The sea shows it through sphere
// mapping, which in this game picks mostly the lower half, so every part of it has to read as sky.
RgbImage MakeSkyPicture(int size);
// Rolling blue waves with pale crests, a palette picture that tiles.
IndexedImage MakeWaterPicture(int size);

} // namespace shoals::pictures
