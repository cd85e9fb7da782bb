// Grey coverage masks (0..1) for lettering, and the effects the title pictures are built from.
#pragma once
#include <vector>

namespace shoals::pictures {

struct Mask {
    int Width = 0;
    int Height = 0;
    std::vector<double> Value;

    Mask() = default;
    Mask(int width, int height);
    // Coverage at (x, y); 0 outside the mask.
    double At(int x, int y) const;
    double& Ref(int x, int y);
};

// Three box-blur passes, close to a Gaussian of the given radius; the mask keeps its size, edges fade to 0.
Mask Blur(const Mask& mask, int radius);
// Grows the coverage by radius pixels in every direction (a disc-shaped maximum filter).
Mask Dilate(const Mask& mask, int radius);
// Copies source into a mask of width x height so that the source's middle lands at (centreX, centreY).
Mask PlaceCentred(const Mask& source, int width, int height, int centreX, int centreY);
// The smallest part of the mask that holds all its non-zero coverage.
Mask CropToInk(const Mask& mask);

} // namespace shoals::pictures
