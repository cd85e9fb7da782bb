// The screen the pictures are shown on, as the drawing side needs it: the platform's window presents what was
// drawn, or keeps the picture it shows.
#pragma once
#include "core/PictureOverlay.h"

namespace shoals {

class PictureScreen {
  public:
    virtual ~PictureScreen() = default;
    // How many of the picture's pixels stand for one of the design's (above 1 for a sharp picture).
    virtual double PictureScale() const = 0;
    // Whether pictures are drawn between the steps now.
    virtual bool DrawsBetween() const = 0;
    // Whether the picture on screen may stand for this step's, were that the same (nothing uncovered, resized or
    // shown between, no screenshot due).
    virtual bool MayKeepPicture() const = 0;
    // This step's picture is the one on screen: it counts as shown.
    virtual void KeepPicture() = 0;
    // Shows the step's picture just drawn (the widgets over it).
    virtual void ShowStepPicture() = 0;
    // The texts drawn over every picture shown from now on, the steps' and those between them alike, until the
    // next call (a screen that draws no texts over its pictures may let them be).
    virtual void SetOverlay(const PictureOverlay&) {}
};

} // namespace shoals
