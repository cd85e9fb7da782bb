// The values of a picture between two steps: a fraction of the way from one step's value to the next one's.
#pragma once
#include <cmath>

#include "core/Numbers.h"

namespace shoals {

// At fraction 0 exactly from, bit for bit: a picture at 0 is the step's own.
inline float Mix(float from, float to, double fraction) {
    if (fraction == 0) return from;
    return Single(double(from) + (double(to) - double(from)) * fraction);
}

// Turns the short way round: from 359 to 1 through 0, whatever whole turns lie between the two.
inline float MixHeading(float from, float to, double fraction) {
    if (fraction == 0) return from;
    double turn = std::remainder(double(to) - double(from), 360.0);
    return Single(double(from) + turn * fraction);
}

} // namespace shoals
