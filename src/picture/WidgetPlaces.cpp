// The design's widgets, and the texts over the picture, placed in a picture of any shape.
#include "picture/WidgetPlaces.h"

#include <cmath>

#include "core/PictureShape.h"

namespace shoals {

WidgetRect PlaceWidget(const WidgetRect& design, WidgetAnchor anchor, int width, int height, double scale,
                       bool widescreen) {
    const auto px = [scale](int at) { return static_cast<int>(std::lround(at * scale)); };
    const int x = px(design.X), y = px(design.Y);
    // The size is the difference of two rounded edges, not a rounded size. At scale 1.5, a widget
    // with X 1 and W 1 runs from 2 to 3, and its neighbour at X 2 starts at 3; rounding W alone
    // would give 2 and overlap it.
    WidgetRect placed{x, y, px(design.X + design.W) - x, px(design.Y + design.H) - y};
    const PictureArea middle = MiddleFourThree(width, height, widescreen);
    const int beside = width - middle.Width; // the columns left and right of the middle, together
    switch (anchor) {
    case WidgetAnchor::Left:
        break;
    case WidgetAnchor::Centre:
        placed.X += middle.X;
        break;
    case WidgetAnchor::Right:
        placed.X += beside;
        break;
    case WidgetAnchor::Across:
        // X stays put, so only the right edge moves: with a middle 1440 wide in 1920 columns, W
        // grows by 480.
        placed.W += beside;
        break;
    case WidgetAnchor::Middle:
        placed.X += middle.X;
        placed.Y += middle.Y;
        break;
    }
    return placed;
}

WidgetRect PlaceOverlayText(int textWidth, int textHeight, double centre, int width, int height, bool widescreen) {
    const PictureArea middle = MiddleFourThree(width, height, widescreen);
    // For example, centre 0.475 of a 480-row area is row 228, so a text 21 high starts at 218.
    const int middleY = middle.Y + static_cast<int>(std::lround(centre * middle.Height));
    return {middle.X + (middle.Width - textWidth) / 2, middleY - textHeight / 2, textWidth, textHeight};
}

} // namespace shoals
