// Blur, dilation, placement and cropping of coverage masks, all on whole pixels.
#include "Mask.h"

#include <algorithm>
#include <cstddef>

namespace shoals::pictures {
namespace {

// One horizontal box pass of width 2 * radius + 1; a transposed copy lets the same pass run vertically.
Mask BoxPassRows(const Mask& mask, int radius) {
    Mask out(mask.Width, mask.Height);
    // The window sum slides along the row, so the cost per pixel does not grow with the radius.
    // With radius 1 the row 1, 0, 0 has sums 1, 1, 0 and becomes 1/3, 1/3, 0.
    const double width = 2.0 * radius + 1.0;
    for (int y = 0; y < mask.Height; ++y) {
        double sum = 0.0;
        for (int x = -radius; x <= radius; ++x) {
            sum += mask.At(x, y);
        }
        for (int x = 0; x < mask.Width; ++x) {
            out.Ref(x, y) = sum / width;
            // Runs after the store: it moves the window to x + 1 by adding the pixel that enters
            // on the right and dropping the one that leaves on the left.
            sum += mask.At(x + radius + 1, y) - mask.At(x - radius, y);
        }
    }
    return out;
}

Mask Transpose(const Mask& mask) {
    Mask out(mask.Height, mask.Width);
    for (int y = 0; y < mask.Height; ++y) {
        for (int x = 0; x < mask.Width; ++x) {
            out.Ref(y, x) = mask.At(x, y);
        }
    }
    return out;
}

} // namespace

Mask::Mask(int width, int height)
    : Width(width), Height(height), Value(static_cast<std::size_t>(width) * height, 0.0) {}

double Mask::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        return 0.0;
    }
    return Value[static_cast<std::size_t>(y) * Width + x];
}

// Unlike At, this needs x and y inside the mask, as it indexes Value directly.
double& Mask::Ref(int x, int y) {
    return Value[static_cast<std::size_t>(y) * Width + x];
}

Mask Blur(const Mask& mask, int radius) {
    // Each pass takes half the radius, since three passes in a row spread further than one: radius
    // 6 gives passes of radius 3, which together reach 9 pixels. The minimum of 1 means that
    // radius 0 still blurs.
    const int passRadius = std::max(1, radius / 2);
    Mask out = mask;
    for (int pass = 0; pass < 3; ++pass) {
        out = BoxPassRows(out, passRadius);
    }
    out = Transpose(out);
    for (int pass = 0; pass < 3; ++pass) {
        out = BoxPassRows(out, passRadius);
    }
    return Transpose(out);
}

Mask Dilate(const Mask& mask, int radius) {
    Mask out(mask.Width, mask.Height);
    for (int y = 0; y < mask.Height; ++y) {
        for (int x = 0; x < mask.Width; ++x) {
            double best = 0.0;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    // Keeps the offsets inside the disc: for radius 2, (2, 0) counts as 4 <= 4,
                    // but (2, 1) does not as 5 > 4.
                    if (dx * dx + dy * dy <= radius * radius) {
                        best = std::max(best, mask.At(x + dx, y + dy));
                    }
                }
            }
            out.Ref(x, y) = best;
        }
    }
    return out;
}

Mask PlaceCentred(const Mask& source, int width, int height, int centreX, int centreY) {
    Mask out(width, height);
    // Halves round down: a source 5 wide centred at 10 covers columns 8 to 12, one 4 wide covers 8
    // to 11. What falls outside the target is cut off.
    const int left = centreX - source.Width / 2;
    const int top = centreY - source.Height / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.Ref(x, y) = source.At(x - left, y - top);
        }
    }
    return out;
}

Mask CropToInk(const Mask& mask) {
    // The bounds start inside out, so the first inked pixel sets all four, and right stays -1 only
    // if there is no ink.
    int left = mask.Width, right = -1, top = mask.Height, bottom = -1;
    for (int y = 0; y < mask.Height; ++y) {
        for (int x = 0; x < mask.Width; ++x) {
            if (mask.At(x, y) > 0.0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return Mask();
    }
    // Both bounds are inclusive, hence the + 1: ink in columns 3 to 7 gives a width of 5.
    Mask out(right - left + 1, bottom - top + 1);
    for (int y = 0; y < out.Height; ++y) {
        for (int x = 0; x < out.Width; ++x) {
            out.Ref(x, y) = mask.At(x + left, y + top);
        }
    }
    return out;
}

} // namespace shoals::pictures
