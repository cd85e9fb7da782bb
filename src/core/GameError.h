// The one error type of the game: a platform operation that failed, carrying the text the player sees.
#pragma once
#include <stdexcept>
#include <string>

namespace shoals {

// Thrown by platform operations (reading a bitmap, loading a wave, a display mode, a music track, the
// high-score file). It escapes the start-up or the frame that raised it and is shown in the error box.
class GameError : public std::runtime_error {
  public:
    explicit GameError(const std::string& text) : std::runtime_error(text) {}
};

} // namespace shoals
