// The texts drawn over a picture, as the widgets are, by the drawing side's choice: the title's line of keys and
// the word for pause. They are the run's, never the game's: no step, state dump or replay knows of them.
#pragma once
#include <string>

namespace shoals {

// One text, centred across the picture's middle 4:3 (MiddleFourThree).
struct OverlayText {
    const std::string* Text = nullptr; // none: nothing drawn (the run's texts outlive every picture)
    // The height of the text's middle, as a part of the middle 4:3's height from its top.
    double Centre = 0.5;
    bool operator==(const OverlayText&) const = default;
};

// What goes over one picture: each text in a look of its own.
struct PictureOverlay {
    OverlayText KeysLine;  // quiet letters on the black of the title
    OverlayText PauseWord; // large white letters on a dark box, readable over the sea
    bool operator==(const PictureOverlay&) const = default;
};

} // namespace shoals
