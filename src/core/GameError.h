// The one error type of the game: a platform operation that failed, carrying the text the player sees.
#pragma once
#include <stdexcept>
#include <string>

namespace shoals {

// Thrown by platform operations (reading a bitmap, loading a wave, a display mode, a music track, the
// high-score file). It escapes the start-up or the frame that raised it and is shown in the error box.
class GameError : public std::runtime_error {
  public:
    // detail: where the text says little ("I/O error 5"), the file and the system's reason
    // ("highscore.dat: Permission denied"). It goes to standard error only; the box shows the text alone.
    explicit GameError(const std::string& text, std::string detail = {})
        : std::runtime_error(text), DetailText(std::move(detail)) {}
    const std::string& Detail() const { return DetailText; }

  private:
    std::string DetailText;
};

} // namespace shoals
