// Quoting a piece of outside text (a file's line, an option's value) in a message of one short line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace shoals {

// The text quoted in an error message: at most limit bytes (never half a UTF-8 character) and then "...",
// control characters shown as '?', so that a message stays one short line whatever it quotes.
std::string Excerpt(std::string_view text, size_t limit = 60);

} // namespace shoals
