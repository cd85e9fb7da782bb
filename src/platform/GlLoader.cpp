// The real filling of the GL table: each entry is the libGL or libGLU function itself.
#include "platform/GlLoader.h"

#include <SDL.h>
#include <cstring>
#include <type_traits>

// The GL headers come after our own GL types: they define the GL_ constants as macros.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

namespace shoals {

bool LoadGl(GlTable& table, std::string& missing) {
    // Taking the address of the declared function also checks at compile time that our list's signatures match
    // the system headers exactly.
#define SHOALS_GL_LOAD(ret, name, params, args) table.name = &::name;
    SHOALS_GL_CORE_FUNCTIONS(SHOALS_GL_LOAD)
#undef SHOALS_GL_LOAD

    // Entry points past OpenGL 1.1 belong to the context: ask it, and check the signatures against the
    // headers.
#define SHOALS_GL_LOAD_FROM_CONTEXT(ret, name, params, args)                                                 \
    static_assert(std::is_same_v<decltype(&::name), decltype(table.name)>, #name " differs from glext.h");   \
    table.name = reinterpret_cast<decltype(table.name)>(SDL_GL_GetProcAddress(#name));
    SHOALS_GL_FRAMEBUFFER_FUNCTIONS(SHOALS_GL_LOAD_FROM_CONTEXT)
#undef SHOALS_GL_LOAD_FROM_CONTEXT

    missing.clear();
#define SHOALS_GL_CHECK(ret, name, params, args)                                                             \
    if (table.name == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(#name);
    SHOALS_GL_CORE_FUNCTIONS(SHOALS_GL_CHECK)
    return missing.empty();
}

bool HasFramebufferObjects(const GlTable& table, std::string& missing) {
    missing.clear();
    SHOALS_GL_FRAMEBUFFER_FUNCTIONS(SHOALS_GL_CHECK)
#undef SHOALS_GL_CHECK
    if (!missing.empty()) return false;
    // GLX hands out an address for any name, so the context itself must say that it has them: OpenGL 3.0 or
    // the extension.
    const char* version = reinterpret_cast<const char*>(table.glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(table.glGetString(GL_EXTENSIONS));
    if (version != nullptr && version[0] >= '3' && version[0] <= '9' && version[1] == '.') return true;
    if (extensions != nullptr && std::strstr(extensions, "GL_ARB_framebuffer_object") != nullptr) return true;
    missing = "OpenGL 3.0 or GL_ARB_framebuffer_object";
    return false;
}

} // namespace shoals
