// Drawing a mesh: its polygons in array order, plain or shaded from the sine table.
#pragma once
#include "core/Assets.h"
#include "core/StepView.h"

namespace shoals {

void DrawMesh(const QZMesh& mesh);
// The boat's mesh shaded from this sine table, its green from headingCos.
void DrawShadedMesh(const QZMesh& mesh, const SineTableValues& sineTable, float headingCos);

} // namespace shoals
