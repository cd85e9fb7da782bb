// The do-nothing and recording fillings of the GL table.
#include "gl/GlTable.h"

#include <type_traits>

namespace shoals {

// Supplies two ways to run the drawing code without a driver: entries that do nothing, and entries
// that log calls and work out which vertices they draw. Macros expand the function list into one
// Null_ and one Record_ function per entry, and the two Fill functions store their addresses in a
// table. A recorded call is packed into a GlCall by Record, interpreted by Follow and then
// appended to the log. Follow keeps the colour, texture coordinates and client arrays that later
// draws read. The entries of gl start out null, so a filling must run before the first call
// through it.
GlTable gl;

// The fillings take every parameter of the real entry points and use none of them.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace {

// Table entries are plain function pointers and cannot carry a target, so all recorders share this
// one. Filling a second table redirects the first one's recorders too.
GlRecording* ActiveRecording = nullptr;

// A pointer is stored twice: in Pointer, so that array draws can read the memory behind it, and as
// a number, so that argument positions match the real call.
template <typename T> void AppendArg(GlCall& call, T value) {
    if constexpr (std::is_pointer_v<T>) {
        call.Pointer = static_cast<const void*>(value);
        call.Args.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(value)));
    } else {
        call.Args.push_back(static_cast<double>(value));
    }
}

// ---- what the recorded calls draw ----

double ReadComponent(const RecordedArray& array, size_t index, int component) {
    const size_t componentBytes = array.Type == GL_FLOAT ? sizeof(float) : sizeof(GLubyte);
    // As in GL, stride 0 means tightly packed: with three floats per element the step is 12 bytes,
    // so element 2 starts at byte 24.
    const size_t stride = array.Stride != 0 ? static_cast<size_t>(array.Stride)
                                            : componentBytes * static_cast<size_t>(array.Size);
    const auto* element = static_cast<const unsigned char*>(array.Pointer) + index * stride;
    if (array.Type == GL_FLOAT) return reinterpret_cast<const float*>(element)[component];
    // Unsigned bytes are colours: 0..255 is 0..1.
    return element[component] / 255.0;
}

// Components the array does not supply keep what the caller put in out, so a three-component
// position keeps its w of 1.
template <size_t N> void ReadArray(const RecordedArray& array, size_t index, std::array<double, N>& out) {
    for (int k = 0; k < array.Size && k < static_cast<int>(N); ++k) out[k] = ReadComponent(array, index, k);
}

DrawnVertex ArrayVertex(const GlRecording& rec, size_t index) {
    DrawnVertex vertex;
    vertex.Colour = rec.CurrentColour;
    vertex.TexCoord = rec.CurrentTexCoord;
    if (rec.VertexArray.Enabled) ReadArray(rec.VertexArray, index, vertex.Position);
    if (rec.ColourArray.Enabled) {
        // An array of three-component colours gives opaque vertices, not the current colour's
        // alpha.
        vertex.Colour[3] = 1;
        ReadArray(rec.ColourArray, index, vertex.Colour);
    }
    if (rec.TexCoordArray.Enabled) ReadArray(rec.TexCoordArray, index, vertex.TexCoord);
    return vertex;
}

size_t ReadIndex(GLenum type, const void* indices, size_t k) {
    if (type == GL_UNSIGNED_BYTE) return static_cast<const GLubyte*>(indices)[k];
    if (type == GL_UNSIGNED_SHORT) return static_cast<const uint16_t*>(indices)[k];
    return static_cast<const uint32_t*>(indices)[k];
}

// The enum arrives as a double because Args holds doubles, which represent it exactly. Null makes
// Follow ignore the other arrays.
RecordedArray* ArrayNamed(GlRecording& rec, double which) {
    const auto array = static_cast<GLenum>(which);
    if (array == GL_VERTEX_ARRAY) return &rec.VertexArray;
    if (array == GL_COLOR_ARRAY) return &rec.ColourArray;
    if (array == GL_TEXTURE_COORD_ARRAY) return &rec.TexCoordArray;
    return nullptr;
}

// The three pointer calls share the order size, type, stride, pointer. Only the address is kept,
// so a draw sees the memory as it is at the draw.
void PointArray(RecordedArray& array, const GlCall& call) {
    array.Size = static_cast<GLint>(call.Args[0]);
    array.Type = static_cast<GLenum>(call.Args[1]);
    array.Stride = static_cast<GLsizei>(call.Args[2]);
    array.Pointer = call.Pointer;
}

void ImmediateVertex(GlRecording& rec, const GlCall& call) {
    // A vertex outside glBegin and glEnd joins no batch, though Record still logs the call.
    if (!rec.BatchOpen) return;
    DrawnVertex vertex;
    for (size_t k = 0; k < call.Args.size(); ++k) vertex.Position[k] = call.Args[k];
    vertex.Colour = rec.CurrentColour;
    vertex.TexCoord = rec.CurrentTexCoord;
    rec.Batches.back().Vertices.push_back(vertex);
}

void ArrayDraw(GlRecording& rec, const GlCall& call) {
    // Record appends the call after Follow returns, so the current size is the index this call
    // will get.
    DrawnBatch batch{static_cast<GLenum>(call.Args[0]), call.Name, {}, rec.Calls.size()};
    if (call.Name == "glDrawArrays") {
        // With first 4 and count 3 the batch takes elements 4, 5 and 6.
        const auto first = static_cast<size_t>(call.Args[1]);
        for (size_t k = 0; k < static_cast<size_t>(call.Args[2]); ++k)
            batch.Vertices.push_back(ArrayVertex(rec, first + k));
    } else {
        // Here the count is argument 1 and the index type argument 2, unlike glDrawArrays.
        const auto type = static_cast<GLenum>(call.Args[2]);
        for (size_t k = 0; k < static_cast<size_t>(call.Args[1]); ++k)
            batch.Vertices.push_back(ArrayVertex(rec, ReadIndex(type, call.Pointer, k)));
    }
    rec.Batches.push_back(std::move(batch));
}

// Keeps the state GL keeps between calls, and the batches drawn.
void Follow(GlRecording& rec, const GlCall& call) {
    const std::string& name = call.Name;
    if (name == "glBegin") {
        rec.BatchOpen = true;
        rec.Batches.push_back({static_cast<GLenum>(call.Args[0]), name, {}, rec.Calls.size()});
    } else if (name == "glEnd") {
        rec.BatchOpen = false;
    } else if (name == "glVertex2f" || name == "glVertex3f") {
        ImmediateVertex(rec, call);
    } else if (name == "glColor4f") {
        for (size_t k = 0; k < 4; ++k) rec.CurrentColour[k] = call.Args[k];
    } else if (name == "glTexCoord2f") {
        rec.CurrentTexCoord = {call.Args[0], call.Args[1]};
    } else if (name == "glEnableClientState" || name == "glDisableClientState") {
        if (RecordedArray* array = ArrayNamed(rec, call.Args[0])) array->Enabled = name == "glEnableClientState";
    } else if (name == "glVertexPointer") {
        PointArray(rec.VertexArray, call);
    } else if (name == "glColorPointer") {
        PointArray(rec.ColourArray, call);
    } else if (name == "glTexCoordPointer") {
        PointArray(rec.TexCoordArray, call);
    } else if (name == "glDrawArrays" || name == "glDrawElements") {
        ArrayDraw(rec, call);
    }
}

template <typename... A> void Record(const char* name, A... args) {
    if (ActiveRecording == nullptr) return;
    GlCall call;
    call.Name = name;
    (AppendArg(call, args), ...);
    // Follow must run before the append: batches take Calls.size() as their index, and the move
    // empties call.
    Follow(*ActiveRecording, call);
    ActiveRecording->Calls.push_back(std::move(call));
}

const GLubyte EmptyText[] = {0};

// Text results need a readable pointer, where R() would give null. For other types R() is zero,
// and for void it is a valid return expression.
template <typename R> R NullResult() {
    if constexpr (std::is_same_v<R, const GLubyte*>) return EmptyText;
    else return R();
}

#define SHOALS_GL_NULL(ret, name, params, args)                                                              \
    ret Null_##name params { return NullResult<ret>(); }
SHOALS_GL_FUNCTIONS(SHOALS_GL_NULL)
#undef SHOALS_GL_NULL


} // namespace

void FillNullGl(GlTable& table) {
#define SHOALS_GL_FILL_NULL(ret, name, params, args) table.name = &Null_##name;
    SHOALS_GL_FUNCTIONS(SHOALS_GL_FILL_NULL)
#undef SHOALS_GL_FILL_NULL
}

namespace {
// args is a parenthesised argument list, so placing it after the lambda calls it. #name yields the
// text that Follow compares. Output parameters are not written: glGenTextures leaves the caller's
// variable as it was.
#define SHOALS_GL_RECORDER(ret, name, params, args)                                                          \
    ret Record_##name params {                                                                               \
        [](auto... a) { Record(#name, a...); } args;                                                         \
        return NullResult<ret>();                                                                            \
    }
SHOALS_GL_FUNCTIONS(SHOALS_GL_RECORDER)
#undef SHOALS_GL_RECORDER
} // namespace

void FillRecordingGl(GlTable& table, GlRecording& recording) {
    ActiveRecording = &recording;
#define SHOALS_GL_FILL_RECORD(ret, name, params, args) table.name = &Record_##name;
    SHOALS_GL_FUNCTIONS(SHOALS_GL_FILL_RECORD)
#undef SHOALS_GL_FILL_RECORD
}

// Returns copies, which outlast Clear, but their Pointer still refers to the drawing code's
// memory.
std::vector<GlCall> GlRecording::Named(const std::string& name) const {
    std::vector<GlCall> found;
    for (const GlCall& call : Calls)
        if (call.Name == name) found.push_back(call);
    return found;
}

std::vector<std::string> GlRecording::Names() const {
    std::vector<std::string> names;
    for (const GlCall& call : Calls) names.push_back(call.Name);
    return names;
}

} // namespace shoals
