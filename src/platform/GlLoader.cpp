// The real filling of the GL table: each entry is the libGL or libGLU function itself.
#include "platform/GlLoader.h"

// The GL headers come after our own GL types: they define the GL_ constants as macros.
#include <GL/gl.h>
#include <GL/glu.h>

namespace shoals {

bool LoadGl(GlTable& table, std::string& missing) {
    // Taking the address of the declared function also checks at compile time that our list's signatures match
    // the system headers exactly.
#define SHOALS_GL_LOAD(ret, name, params, args) table.name = &::name;
    SHOALS_GL_FUNCTIONS(SHOALS_GL_LOAD)
#undef SHOALS_GL_LOAD

    missing.clear();
#define SHOALS_GL_CHECK(ret, name, params, args)                                                             \
    if (table.name == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(#name);
    SHOALS_GL_FUNCTIONS(SHOALS_GL_CHECK)
#undef SHOALS_GL_CHECK
    return missing.empty();
}

} // namespace shoals
