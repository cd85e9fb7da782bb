// The title's line of keys.
#include "app/TitleKeys.h"

#include <cstdio>

namespace shoals {

std::string TitleKeysLine(const GameTexts& texts, const SteeringKeys& keys, bool wanted) {
    if (!wanted) return {};
    if (keys == DefaultSteeringKeys()) return texts[TextId::Keys];
    const std::string left = KeyNameOf(keys.Left), right = KeyNameOf(keys.Right),
                      throttle = KeyNameOf(keys.Throttle);
    // The format has exactly the original's three %s (a translation with other conversions is never used).
    char line[LineLimit + 3 * 64];
    std::snprintf(line, sizeof line, texts[TextId::ChosenKeys].c_str(), left.c_str(), right.c_str(),
                  throttle.c_str());
    return line;
}

} // namespace shoals
