// Fills the GL table from the system's libGL and libGLU.
#pragma once
#include <string>

#include "gl/GlTable.h"

namespace shoals {

// Points every entry of table at the library function of the same name. Returns false, with the names of the
// entries left empty in missing (comma-separated), when any could not be had.
bool LoadGl(GlTable& table, std::string& missing);

} // namespace shoals
