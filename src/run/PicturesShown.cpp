// Presenting the pictures of a window, counting them, and the screenshots of the steps'.
#include "run/PicturesShown.h"

#include <string>

namespace shoals {

void PicturesShown::Present(Presented kind) {
    if (kind == Presented::Step) {
        ++Steps;
        // Before the swap (afterwards the back buffer's content is undefined), and before the scaling: the game's
        // own picture.
        TakeScreenshots();
    } else if (kind == Presented::Between) {
        ++Between;
    }
    Platform.Present();
    Stale = kind != Presented::Step;
}

bool PicturesShown::MayKeep() const {
    if (Stale) return false;
    for (const ScreenshotRequest& request : Screenshots)
        if (request.Frame == Steps + 1) return false;
    return true;
}

void PicturesShown::TakeScreenshots() {
    for (const ScreenshotRequest& request : Screenshots) {
        if (request.Frame != Steps) continue;
        std::string error;
        if (!Platform.SaveScreenshot(request.Path, error)) Platform.ShowError(error);
    }
}

} // namespace shoals
