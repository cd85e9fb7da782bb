// Flat 2D drawing on top of whatever state the game's frame left (its outline mode, depth test, fog, texture
// generation ...): the widgets over the scene, and the off-screen picture scaled to the screen.
#pragma once

namespace shoals {

// Saves every attribute and the projection, modelview and texture matrices, sets all three to identity and the
// viewport to width x height, turns off every switch that would change a flat quad (texturing included) and fills
// polygons. The matrix mode is left at the texture matrix.
void BeginFlatDrawing(int width, int height);
// Puts back what BeginFlatDrawing saved.
void EndFlatDrawing();

} // namespace shoals
