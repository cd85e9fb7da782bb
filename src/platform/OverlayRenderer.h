// Draws the texts over the picture (the title's line of keys, the word for pause) with OpenGL, set with SDL2_ttf.
#pragma once
#include <memory>
#include <string>

#include "core/PictureOverlay.h"

namespace shoals {

class OverlayRenderer {
  public:
    OverlayRenderer();
    ~OverlayRenderer();
    OverlayRenderer(const OverlayRenderer&) = delete;
    OverlayRenderer& operator=(const OverlayRenderer&) = delete;

    // Finds and opens the fonts (no GL needed). False with a message when a font cannot be had; Draw then draws
    // the box of the word for pause without its letters.
    bool Initialise(std::string& error);
    // Draws the overlay's texts over a picture of clientWidth x clientHeight pixels, each centred across its
    // middle 4:3 (PlaceOverlayText), with the GL context current; draws nothing and calls no GL at all when the
    // overlay has no text. Leaves every piece of GL state as it found it, texture binding 0 included. At a scale
    // above 1 (a picture drawn at a screen's own resolution) the letters are set that many times larger.
    void Draw(const PictureOverlay& overlay, int clientWidth, int clientHeight, double scale = 1.0,
              bool widescreen = false);
    // Deletes the text textures; call while the context is still current (before it is destroyed).
    void ReleaseTextures();

  private:
    struct Impl;
    std::unique_ptr<Impl> Self;
};

} // namespace shoals
