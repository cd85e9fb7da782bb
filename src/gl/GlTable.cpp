// The do-nothing and recording fillings of the GL table.
#include "gl/GlTable.h"

#include <type_traits>

namespace shoals {

GlTable gl;

// The fillings take every parameter of the real entry points and use none of them.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace {

GlRecording* ActiveRecording = nullptr;

template <typename T> void AppendArg(GlCall& call, T value) {
    if constexpr (std::is_pointer_v<T>) {
        call.Pointer = static_cast<const void*>(value);
        call.Args.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(value)));
    } else {
        call.Args.push_back(static_cast<double>(value));
    }
}

template <typename... A> void Record(const char* name, A... args) {
    if (ActiveRecording == nullptr) return;
    GlCall call;
    call.Name = name;
    (AppendArg(call, args), ...);
    ActiveRecording->Calls.push_back(std::move(call));
}

const GLubyte EmptyText[] = {0};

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
