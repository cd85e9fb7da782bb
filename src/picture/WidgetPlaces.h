// Where the design's widgets go in a picture: their design rectangles scaled, and in a widescreen picture
// moved or widened with the side of the picture they keep to; and where a text over the picture goes.
#pragma once

namespace shoals {

// In a picture of the design's shape every anchor places a widget alike: at its design place times the scale.
// In a widescreen one each keeps to its own part of the picture.
enum class WidgetAnchor {
    Left,   // its place from the picture's left edge (the score)
    Centre, // its place from the picture's middle, across (the level)
    Right,  // its distance from the picture's right edge (the time, the life gauge)
    Across, // from its place at the left to its distance from the right edge (the HUD's strip)
    Middle, // its place in the middle 4:3 area, across and up (the game-over panels)
};

struct WidgetRect {
    int X = 0, Y = 0, W = 0, H = 0;
    bool operator==(const WidgetRect&) const = default;
};

// A design rectangle (in the design's pixels from the top-left corner) in a picture of width x height pixels
// at scale picture pixels per design pixel: its edges scaled and rounded, so that neighbours stay neighbours,
// then the anchor's part of what a widescreen picture has beside its middle 4:3 area (MiddleFourThree) added.
// The HUD keeps to the top edge in a picture narrower than 4:3, where the extra rows lie above and below.
WidgetRect PlaceWidget(const WidgetRect& design, WidgetAnchor anchor, int width, int height, double scale,
                       bool widescreen);

// Where a text of textWidth x textHeight pixels goes over a picture of width x height pixels: centred across the
// picture's middle 4:3 area (the whole picture without widescreen), its middle at centre, a part of that area's
// height from its top. A text wider than the area reaches beyond it on both sides alike.
WidgetRect PlaceOverlayText(int textWidth, int textHeight, double centre, int width, int height, bool widescreen);

} // namespace shoals
