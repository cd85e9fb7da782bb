// The pictures a window has shown: each presented (a step's counted and its screenshots taken first), and whether
// the screen still shows the last step's.
#pragma once
#include <vector>

#include "core/RunConfig.h"
#include "core/WindowServices.h"

namespace shoals {

// How a picture is presented: a step's (counted, its screenshots taken), one between steps, or the last one drawn
// again with the word for pause (neither).
enum class Presented { Step, Between, Paused };

class PicturesShown {
  public:
    // screenshots: the steps' pictures to save; they must outlive this.
    PicturesShown(WindowServices& platform, const std::vector<ScreenshotRequest>& screenshots)
        : Platform(platform), Screenshots(screenshots) {}

    // Presents the picture just drawn.
    void Present(Presented kind);
    // Whether the picture on screen may stand for the next step's, were that the same: nothing uncovered, resized
    // or shown between since the last step's picture, and no screenshot due.
    bool MayKeep() const;
    // The next step's picture is the one on screen: it counts as shown, and nothing is drawn or swapped.
    void Keep() { ++Steps; }
    // Something may have left the screen other than the last step's picture.
    void MakeStale() { Stale = true; }

    long StepPictures() const { return Steps; }
    long BetweenPictures() const { return Between; }

  private:
    void TakeScreenshots();

    WindowServices& Platform;
    const std::vector<ScreenshotRequest>& Screenshots;
    long Steps = 0;
    long Between = 0;
    bool Stale = true; // set by whatever may leave the screen other than the last step's picture
};

} // namespace shoals
