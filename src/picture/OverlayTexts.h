// The texts over the picture (the title's line of keys, the word for pause), laid out and drawn through the GL
// table, set by the platform's font renderer.
#pragma once
#include <memory>
#include <span>

#include "core/PictureOverlay.h"
#include "core/TextSetter.h"
#include "core/WindowServices.h"

namespace shoals {

class OverlayTexts {
  public:
    explicit OverlayTexts(TextSetter& setter);
    ~OverlayTexts();
    OverlayTexts(const OverlayTexts&) = delete;
    OverlayTexts& operator=(const OverlayTexts&) = delete;

    // The faces the texts are set in.
    static std::span<const FontSpec> Faces();
    // Draws the overlay's texts over the picture, each centred across its middle 4:3 (PlaceOverlayText), with
    // the GL context current; draws nothing and calls no GL at all when the overlay has no text. Leaves every
    // piece of GL state as it found it, texture binding 0 included. At a scale above 1 (a picture drawn at a
    // screen's own resolution) the letters are set that many times larger.
    void Draw(const PictureOverlay& overlay, const PictureFrame& frame);
    // Deletes the text textures; call while the context is still current (before it is destroyed).
    void ReleaseTextures();

  private:
    struct Impl;
    std::unique_ptr<Impl> Self;
};

} // namespace shoals
