// The run's screens over the title as the drawing side shows them: the table of the seven best (the new entry
// marked, the row chosen, a mark where a game can be watched), the banner over a kept game watched or the demo,
// and a notice. Drawn from the run's view (FrontView) through the GL table.
#pragma once
#include <memory>
#include <span>

#include "core/FrontView.h"
#include "core/TextSetter.h"
#include "core/WindowServices.h"

namespace shoals {

class TablePicture {
  public:
    explicit TablePicture(TextSetter& setter);
    ~TablePicture();
    TablePicture(const TablePicture&) = delete;
    TablePicture& operator=(const TablePicture&) = delete;

    // The faces its texts are set in.
    static std::span<const FontSpec> Faces();
    // Draws what the view shows over the picture, in its middle 4:3, with the GL context current; calls no GL at
    // all when it shows nothing (the bare title). Leaves every piece of GL state as it found it.
    void Draw(const FrontView& view, const PictureFrame& frame);
    // Deletes the text textures; call while the context is still current.
    void ReleaseTextures();

  private:
    struct Impl;
    std::unique_ptr<Impl> Self;
};

} // namespace shoals
