// Excerpts of outside text for messages.
#include "core/Excerpt.h"

namespace shoals {

std::string Excerpt(std::string_view text, size_t limit) {
    bool cut = text.size() > limit;
    if (cut) {
        size_t end = limit;
        // Back off to the start of the character the limit falls in.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text = text.substr(0, end);
    }
    std::string shown;
    shown.reserve(text.size() + 3);
    for (char c : text)
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (cut) shown += "...";
    return shown;
}

} // namespace shoals
