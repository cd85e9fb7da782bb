// --frame-times: the time of each picture, in ms from the program's start, one a line; a step's picture is
// marked "step", a picture between steps is not.
#pragma once
#include <cstdio>

namespace shoals {

// Writes nothing where there is no file.
void WriteFrameTime(std::FILE* file, bool step);

} // namespace shoals
