// Fills the GL table from the system's libGL and libGLU.
#pragma once
#include <string>

#include "gl/GlTable.h"

namespace shoals {

// Points every entry of table at the library function of the same name, with a GL context current (the
// framebuffer-object entries are the context's). Returns false, with the names of the OpenGL 1.1 and GLU entries
// left empty in missing (comma-separated), when any could not be had; the framebuffer-object entries are optional
// (see HasFramebufferObjects).
bool LoadGl(GlTable& table, std::string& missing);

// Whether every framebuffer-object entry was found; missing names those that were not.
bool HasFramebufferObjects(const GlTable& table, std::string& missing);

} // namespace shoals
