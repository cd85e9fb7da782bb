// Flat rectangles and texts drawn over the picture through the GL table, each text in a texture object of its own
// set by the platform's font renderer: what the HUD and the texts over the picture share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/TextSetter.h"
#include "gl/GlTypes.h"

namespace shoals {

// Pixels of the picture from its top-left corner.
struct Rect {
    int X = 0, Y = 0, W = 0, H = 0;
    bool Empty() const { return W <= 0 || H <= 0; }
    Rect Moved(int dx, int dy) const { return {X + dx, Y + dy, W, H}; }
};

Rect Intersect(const Rect& a, const Rect& b);

struct Colour {
    float R, G, B;
};

// One text on screen in a texture of its own, set again only when the text changes.
struct TextTexture {
    GLuint Texture = 0;
    int Width = 0, Height = 0;       // the text's own pixels
    int TexWidth = 0, TexHeight = 0; // the texture's
    bool Rendered = false;
    std::string Text;            // what the texture shows
    std::vector<uint8_t> Pixels; // the upload buffer, kept for the next text
    TextImage Set;               // the text as the font renderer set it, kept for the next text
};

// Sets the text in white in this face, unless the texture shows it already (a face that cannot be had, or an
// empty text: no pixels, the face's line height).
void EnsureText(TextTexture& text, TextSetter& setter, const FontSpec& face, const std::string& utf8);
// Deletes its texture (the context must be current) and forgets the text.
void ReleaseText(TextTexture& text);

// A rectangle in one colour, cut to clip; alpha below 1 lets the picture show through where blending is on.
void FillRect(const Rect& rect, const Rect& clip, const Colour& colour, float alpha = 1.0f);
// The text's pixels with their top-left corner at (x, y), cut to clip; the colour tints the white text.
void DrawText(const TextTexture& text, int x, int y, const Rect& clip, const Colour& colour);

// Starts flat drawing over a picture of width x height pixels counted from its top-left corner, blending on,
// every piece of GL state saved; EndFlatPicture puts it back (texture binding 0 included).
void BeginFlatPicture(int width, int height);
void EndFlatPicture();

} // namespace shoals
