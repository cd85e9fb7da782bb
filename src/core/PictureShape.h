// The shape of a widescreen picture: the 4:3 area in its middle that shows what a 4:3 picture shows, and the
// view that widens beside it (above and below it in a picture narrower than 4:3).
#pragma once

namespace shoals {

// A rectangle of a picture's pixels, from its top-left corner.
struct PictureArea {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const PictureArea&) const = default;
};

// The area of the design's 4:3 shape in the middle of a picture of width x height: the picture's whole height
// and the width nearest four thirds of it where the picture is wider, its whole width and the height nearest
// three quarters of it where it is narrower. Left over in pixels, the odd one goes right (or to the bottom).
// Without widescreen the whole picture is drawn as the design's shape, stretched: the area is all of it.
PictureArea MiddleFourThree(int width, int height, bool widescreen);

// How far the view reaches on each side, as a multiple of the design's reach (45 degrees off the middle, a
// tangent of 1): exactly 1 on every side of a picture of the design's shape, and of every picture without
// widescreen.
struct ViewReach {
    double Left = 1, Right = 1, Bottom = 1, Top = 1;
    bool operator==(const ViewReach&) const = default;
};

// The reach that shows the picture's middle 4:3 area exactly as a picture of that area's own size, pixel for
// pixel, and more of the scene in the pixels beside it (above and below it in a narrow picture).
ViewReach ReachOf(int width, int height, bool widescreen);

} // namespace shoals
