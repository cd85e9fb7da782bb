// The table of GL entry points every drawing call goes through, and its does-nothing and recording fillings.
#pragma once
#include <array>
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

// One vertex as GL takes it: its position (w 1 unless given), colour and texture coordinates, the same whether
// it came from immediate-mode calls or from client arrays.
struct DrawnVertex {
    std::array<double, 4> Position{0, 0, 0, 1};
    std::array<double, 4> Colour{1, 1, 1, 1};
    std::array<double, 2> TexCoord{0, 0};
    bool operator==(const DrawnVertex&) const = default;
};

// The vertices of one glBegin ... glEnd pair or of one array draw, in the order GL takes them: an indexed draw
// through its indices.
struct DrawnBatch {
    GLenum Mode = 0;
    std::string Call; // glBegin, glDrawArrays or glDrawElements
    std::vector<DrawnVertex> Vertices;
    size_t CallIndex = 0; // where its first call stands among the recording's Calls
};

// A client array as the recording follows it (glEnableClientState and gl*Pointer).
struct RecordedArray {
    bool Enabled = false;
    GLint Size = 0;
    GLenum Type = 0;
    GLsizei Stride = 0;
    const void* Pointer = nullptr;
};

// Records every call made through the table, for tests of the drawing order and values, and follows the current
// colour, texture coordinates and client arrays so that it can tell what each batch draws.
struct GlRecording {
    std::vector<GlCall> Calls;
    std::vector<DrawnBatch> Batches; // what the calls drew, in order
    // Forgets what was recorded; the state GL would keep (current colour, arrays) stays.
    void Clear() {
        Calls.clear();
        Batches.clear();
    }
    // The calls with this name, in order.
    std::vector<GlCall> Named(const std::string& name) const;
    // The names of all calls, in order.
    std::vector<std::string> Names() const;

    std::array<double, 4> CurrentColour{1, 1, 1, 1};
    std::array<double, 2> CurrentTexCoord{0, 0};
    RecordedArray VertexArray, ColourArray, TexCoordArray;
    bool BatchOpen = false;
};

// Fills the table so that every call is appended to recording (which must outlive the table's use).
void FillRecordingGl(GlTable& table, GlRecording& recording);

} // namespace shoals
