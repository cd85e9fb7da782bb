// Draws the HUD strip and the game-over widgets over the picture with OpenGL, their texts set with SDL2_ttf.
#pragma once
#include <memory>
#include <string>

#include "core/Widgets.h"

namespace shoals {

class WidgetRenderer {
  public:
    WidgetRenderer();
    ~WidgetRenderer();
    WidgetRenderer(const WidgetRenderer&) = delete;
    WidgetRenderer& operator=(const WidgetRenderer&) = delete;

    // Finds and opens the fonts (no GL needed). False with a message when a font cannot be had; Draw then still
    // draws the panels, shape and gauge, without texts.
    bool Initialise(std::string& error);
    // Draws every visible widget at its design position in pixels from the client area's top-left corner,
    // with the GL context current. Leaves every piece of GL state as it found it, texture binding 0 included.
    // At a scale above 1 (a picture drawn at a screen's own resolution) every position and size is the
    // design's times scale, and the texts are set in fonts of that many times the design's height. In a
    // widescreen picture each widget keeps to its side of the picture (WidgetPlaces.h).
    void Draw(const Widgets& ui, int clientWidth, int clientHeight, double scale = 1.0, bool widescreen = false);
    // How many texts have been measured to place the name box's caret positions: the cost of its edits.
    long NameMeasurements() const;
    // Deletes the text textures; call while the context is still current (before it is destroyed).
    void ReleaseTextures();

  private:
    struct Impl;
    std::unique_ptr<Impl> Self;
};

} // namespace shoals
