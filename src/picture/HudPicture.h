// The HUD over the picture: the strip with the score, the level, the time and the life gauge, and the game-over
// panels with the place, the name box and the table's lines, laid out at the design's places and drawn through the
// GL table, their texts set by the platform's font renderer.
#pragma once
#include <memory>
#include <span>

#include "core/TextSetter.h"
#include "core/WindowServices.h"
#include "core/Widgets.h"

namespace shoals {

class HudPicture {
  public:
    explicit HudPicture(TextSetter& setter);
    ~HudPicture();
    HudPicture(const HudPicture&) = delete;
    HudPicture& operator=(const HudPicture&) = delete;

    // The faces the HUD sets its texts in.
    static std::span<const FontSpec> Faces();
    // Draws every visible widget of the view at its design place in the picture, with the GL context current.
    // Leaves every piece of GL state as it found it, texture binding 0 included. At a scale above 1 (a picture
    // drawn at a screen's own resolution) every place and size is the design's times the scale, and the texts
    // are set that many times larger. In a widescreen picture each widget keeps to its side (WidgetPlaces.h).
    void Draw(const Widgets& hud, const PictureFrame& frame);
    // How many texts have been measured to place the name box's caret positions: the cost of its edits.
    long NameMeasurements() const;
    // Deletes the text textures; call while the context is still current (before it is destroyed).
    void ReleaseTextures();

  private:
    struct Impl;
    std::unique_ptr<Impl> Self;
};

} // namespace shoals
