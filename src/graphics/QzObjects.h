// Mesh files: the reader, its status text, and the plain and shaded drawing of a mesh.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Game.h"

namespace shoals {

struct FileCalls;

// The records of a mesh file's bytes, followed by the one extra all-zero record.
QZMesh ParseMesh(const uint8_t* data, size_t size);

// Reads fileName into mesh and sets the status text of game; a file that cannot be opened leaves mesh as it was.
void LoadMesh(Game& game, const std::string& fileName, QZMesh& mesh);
// The same through the given system calls (tests make single calls fail).
void LoadMesh(Game& game, const std::string& fileName, QZMesh& mesh, const FileCalls& calls);
void SetStatus(Game& game, const std::string& text);

void DrawMesh(const QZMesh& mesh);
void DrawShadedMesh(const Game& game);
// The boat's mesh shaded from this sine table, its green from headingCos.
void DrawShadedMesh(const QZMesh& mesh, const std::array<float, SineTableSize>& sineTable, float headingCos);

} // namespace shoals
