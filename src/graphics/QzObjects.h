// Mesh files: the reader and its status text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Assets.h"

namespace shoals {

struct FileCalls;

// The records of a mesh file's bytes, followed by the one extra all-zero record.
QZMesh ParseMesh(const uint8_t* data, size_t size);

// Reads fileName (found in dataFolder ignoring case) into mesh and returns the status text of the load, which
// names the file as the game writes it; a file that cannot be opened leaves mesh as it was.
std::string LoadMesh(const std::string& dataFolder, const std::string& fileName, QZMesh& mesh);
// The same through the given system calls (tests make single calls fail).
std::string LoadMesh(const std::string& dataFolder, const std::string& fileName, QZMesh& mesh,
                     const FileCalls& calls);

} // namespace shoals
