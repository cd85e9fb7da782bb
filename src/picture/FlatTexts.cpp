// Texts set by the platform's font renderer into texture objects, and the flat rectangles and texts drawn through
// the GL table.
#include "picture/FlatTexts.h"

#include <algorithm>
#include <cstring>

#include "gl/FlatDrawing.h"
#include "gl/GlTable.h"

namespace shoals {
namespace {

// Mesa takes any size, but older drivers want powers of two; the unused part stays transparent.
int PowerOfTwoAtLeast(int value) {
    // 100 gives 128, 128 stays as it is, and 0 gives 1.
    int side = 1;
    while (side < value) side *= 2;
    return side;
}
// Itself a power of two, so rounding up a capped size cannot exceed it. Longer or taller texts
// lose their right or bottom part.
constexpr int MaxTextureSide = 2048;

// Copies the text as it was set into its texture (created on first use; never the game's texture 0).
void Upload(TextTexture& text) {
    const TextImage& set = text.Set;
    const int width = std::min(set.Width, MaxTextureSide), height = std::min(set.Height, MaxTextureSide);
    text.TexWidth = PowerOfTwoAtLeast(width);
    text.TexHeight = PowerOfTwoAtLeast(height);
    text.Pixels.assign(static_cast<size_t>(text.TexWidth) * static_cast<size_t>(text.TexHeight) * 4, 0);
    // Copied row by row because the two strides differ: the source steps by the full set width,
    // the texture by its rounded width.
    for (int row = 0; row < height; ++row)
        std::memcpy(&text.Pixels[static_cast<size_t>(row) * static_cast<size_t>(text.TexWidth) * 4],
                    &set.Rgba[static_cast<size_t>(row) * static_cast<size_t>(set.Width) * 4],
                    static_cast<size_t>(width) * 4);
    if (text.Texture == 0) gl.glGenTextures(1, &text.Texture);
    // Without a texture name Width stays at the 0 that EnsureText set, so DrawText skips the text.
    // The null and recording tables end here on first use, as they write no name.
    if (text.Texture == 0) return;
    text.Width = width;
    text.Height = height;
    gl.glBindTexture(GL_TEXTURE_2D, text.Texture);
    // Only level 0 is uploaded, while GL's default minifying filter expects mipmaps and would
    // leave the texture unusable.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, text.TexWidth, text.TexHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    text.Pixels.data());
}

} // namespace

Rect Intersect(const Rect& a, const Rect& b) {
    // Rectangles that do not meet give a negative size: X 0, W 10 against X 20, W 5 gives W -10.
    // Callers therefore test Empty() first.
    const int left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
    const int right = std::min(a.X + a.W, b.X + b.W), bottom = std::min(a.Y + a.H, b.Y + b.H);
    return {left, top, right - left, bottom - top};
}

void EnsureText(TextTexture& text, TextSetter& setter, const FontSpec& face, const std::string& utf8) {
    // Rendered tells a text never set from one set to the same string. The face is not compared,
    // so a new face takes effect only after a new text or ReleaseText.
    if (text.Rendered && text.Text == utf8) return;
    // Marked before the work, so a text that fails to set is not tried again on every call.
    text.Rendered = true;
    text.Text = utf8;
    // The texture may still hold the previous text; width 0 keeps DrawText from showing it, while
    // the height stays one line.
    text.Width = 0;
    text.Height = setter.LineHeight(face);
    if (utf8.empty() || !setter.Set(face, utf8, text.Set) || text.Set.Width <= 0 || text.Set.Height <= 0) return;
    Upload(text);
}

void ReleaseText(TextTexture& text) {
    if (text.Texture != 0) gl.glDeleteTextures(1, &text.Texture);
    // Also forgets the deleted name, so a later Upload asks for a new one.
    text = TextTexture{};
}

void FillRect(const Rect& rect, const Rect& clip, const Colour& colour, float alpha) {
    const Rect r = Intersect(rect, clip);
    if (r.Empty()) return;
    const float x0 = static_cast<float>(r.X), y0 = static_cast<float>(r.Y);
    const float x1 = static_cast<float>(r.X + r.W), y1 = static_cast<float>(r.Y + r.H);
    gl.glColor4f(colour.R, colour.G, colour.B, alpha);
    gl.glBegin(GL_QUADS);
    gl.glVertex2f(x0, y0);
    gl.glVertex2f(x1, y0);
    gl.glVertex2f(x1, y1);
    gl.glVertex2f(x0, y1);
    gl.glEnd();
}

void DrawText(const TextTexture& text, int x, int y, const Rect& clip, const Colour& colour) {
    if (text.Texture == 0 || text.Width <= 0) return;
    const Rect r = Intersect({x, y, text.Width, text.Height}, clip);
    if (r.Empty()) return;
    const double texW = text.TexWidth, texH = text.TexHeight;
    // Clipping moves the texture coordinates along with the corners. A text 100 wide at x 10 in a
    // 128 texture, clipped to start at 30, runs from 20/128 to 100/128.
    const float s0 = static_cast<float>((r.X - x) / texW), s1 = static_cast<float>((r.X + r.W - x) / texW);
    const float t0 = static_cast<float>((r.Y - y) / texH), t1 = static_cast<float>((r.Y + r.H - y) / texH);
    const float x0 = static_cast<float>(r.X), y0 = static_cast<float>(r.Y);
    const float x1 = static_cast<float>(r.X + r.W), y1 = static_cast<float>(r.Y + r.H);
    gl.glEnable(GL_TEXTURE_2D);
    gl.glBindTexture(GL_TEXTURE_2D, text.Texture);
    gl.glColor4f(colour.R, colour.G, colour.B, 1.0f);
    gl.glBegin(GL_QUADS);
    gl.glTexCoord2f(s0, t0);
    gl.glVertex2f(x0, y0);
    gl.glTexCoord2f(s1, t0);
    gl.glVertex2f(x1, y0);
    gl.glTexCoord2f(s1, t1);
    gl.glVertex2f(x1, y1);
    gl.glTexCoord2f(s0, t1);
    gl.glVertex2f(x0, y1);
    gl.glEnd();
    // FillRect does not switch texturing off itself, so a rectangle after a text would otherwise
    // be textured.
    gl.glDisable(GL_TEXTURE_2D);
}

void BeginFlatPicture(int width, int height) {
    BeginFlatDrawing(width, height);
    // Pixels from the top left corner, as the widgets count them.
    gl.glMatrixMode(GL_PROJECTION);
    // Bottom is height and top is 0, which turns y downwards. glOrtho multiplies the current
    // matrix, so it builds on what BeginFlatDrawing set up.
    gl.glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void EndFlatPicture() {
    // Leaves texture 0 bound, so later texture calls do not alter the last text drawn.
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    EndFlatDrawing();
}

} // namespace shoals
