// The 4:3 middle of a widescreen picture and the reach of its view on each side.
#include "core/PictureShape.h"

namespace shoals {

PictureArea MiddleFourThree(int width, int height, bool widescreen) {
    PictureArea whole{0, 0, width, height};
    if (!widescreen || width <= 0 || height <= 0) return whole;
    // Compared in whole numbers: 3 w against 4 h decides the shape with no rounding.
    const long long across = 3LL * width, up = 4LL * height;
    if (across > up) {
        // Four thirds of the height to the nearest pixel: (4 h + 1) / 3 (a third rounds down, two thirds up).
        const int middle = static_cast<int>((up + 1) / 3);
        if (middle >= width) return whole;
        return {(width - middle) / 2, 0, middle, height};
    }
    if (across < up) {
        const int middle = static_cast<int>((across + 2) / 4);
        if (middle >= height) return whole;
        return {0, (height - middle) / 2, width, middle};
    }
    return whole;
}

// The middle area spans the design's reach of 1 on each side; every pixel beside it adds 2 / its width (or
// height) of reach on its own side. In a picture of the design's shape the quotients are exactly 1.
ViewReach ReachOf(int width, int height, bool widescreen) {
    const PictureArea middle = MiddleFourThree(width, height, widescreen);
    if (middle.Width <= 0 || middle.Height <= 0) return {};
    const double w = middle.Width, h = middle.Height;
    const int left = middle.X, right = width - middle.Width - middle.X;
    const int top = middle.Y, bottom = height - middle.Height - middle.Y;
    return {(w + 2.0 * left) / w, (w + 2.0 * right) / w, (h + 2.0 * bottom) / h, (h + 2.0 * top) / h};
}

} // namespace shoals
