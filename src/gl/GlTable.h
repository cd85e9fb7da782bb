// The table of GL entry points every drawing call goes through, and its does-nothing and recording fillings.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gl/GlFunctions.h"

namespace shoals {

struct GlTable {
#define SHOALS_GL_POINTER(ret, name, params, args) ret(*name) params = nullptr;
    SHOALS_GL_FUNCTIONS(SHOALS_GL_POINTER)
#undef SHOALS_GL_POINTER
};

// The table the game draws through. The real filling comes from src/platform (libGL and libGLU).
extern GlTable gl;

// Every entry does nothing (and glGetString returns an empty text): a game without a window.
void FillNullGl(GlTable& table);

// One recorded call: its name and its arguments as numbers (pointers as their address).
struct GlCall {
    std::string Name;
    std::vector<double> Args;
    const void* Pointer = nullptr; // the pixel pointer of texture uploads
};

// Records every call made through the table, for tests of the drawing order and values.
struct GlRecording {
    std::vector<GlCall> Calls;
    void Clear() { Calls.clear(); }
    // The calls with this name, in order.
    std::vector<GlCall> Named(const std::string& name) const;
    // The names of all calls, in order.
    std::vector<std::string> Names() const;
};

// Fills the table so that every call is appended to recording (which must outlive the table's use).
void FillRecordingGl(GlTable& table, GlRecording& recording);

} // namespace shoals
