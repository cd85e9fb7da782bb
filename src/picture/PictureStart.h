// What every picture starts from: the viewport and projection of the window's size, the cleared buffers, the
// quality's smoothing, the sizes of points and lines, the depth test and blending, and the pushed matrix.
#pragma once
#include <cstdint>

#include "core/PictureShape.h"

namespace shoals {

// The size pictures are drawn at, kept from the window's last resize: the viewport and the projection follow it
// at the start of the next picture.
class PictureSize {
  public:
    // The window's client size changed (or a click asks for the viewport and projection again).
    void FormResize(int clientWidth, int clientHeight);
    // Widescreen: the view widens to the picture's shape, its middle 4:3 the design's view (else a picture of
    // any shape shows the design's view, stretched).
    void SetWidescreen(bool widescreen);
    // Sets the viewport and the projection where the size changed since the last picture.
    void ApplyIfChanged();
    int Width() const { return ClientWidth; }
    int Height() const { return ClientHeight; }
    // How far the view reaches on each side, as the last projection set it.
    const ViewReach& Reach() const { return TheReach; }

  private:
    int ClientWidth = 0, ClientHeight = 0;
    bool Widescreen = false;
    bool Changed = false;
    ViewReach TheReach;
};

// Cleared, the quality's smoothing, the sizes of lines and points at this scale of the design's pixels, the
// depth test and blending, and the matrix pushed (the picture pops it at its end).
void StartPicture(uint8_t gameState, uint8_t highQuality, double pictureScale);

} // namespace shoals
