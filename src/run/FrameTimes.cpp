// The times of the pictures, from the program's start.
#include "run/FrameTimes.h"

#include <chrono>

namespace shoals {
namespace {

const auto ProgramStart = std::chrono::steady_clock::now();

} // namespace

void WriteFrameTime(std::FILE* file, bool step) {
    if (file == nullptr) return;
    std::fprintf(
        file, step ? "%.3f step\n" : "%.3f\n",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ProgramStart).count());
}

} // namespace shoals
