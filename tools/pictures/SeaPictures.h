// The sky that the sea mirrors, and the water picture.
#pragma once
#include "Picture.h"

namespace shoals::pictures {

constexpr int SkyPictureSize = 256;
constexpr int WaterPictureSize = 128;

// Blue sky, deep at the top and brighter toward the bottom, with soft clouds. The sea shows it through sphere
// mapping, which with the water's fixed normal picks mostly the lower third, so every part must read as sky.
RgbImage MakeSkyPicture(int size);
// Rolling blue waves with pale crests, a palette picture that tiles.
IndexedImage MakeWaterPicture(int size);

} // namespace shoals::pictures
