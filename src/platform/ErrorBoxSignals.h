// A request to end the game (SIGTERM from a logout or `kill`, SIGINT from Ctrl+C) while an error box is open.
// SDL shows the box in a child process of its own and waits for it; the child inherits SDL's handlers, which only
// note the request, so neither process would end until someone pressed OK. While a box is open the game's own
// handlers close it instead, and the request is handed on to SDL's handlers once the box has gone: the game then
// ends in order, saving its table, as at any other moment.
#pragma once
#include <csignal>

namespace shoals {

// Open for as long as the box is shown.
class ErrorBoxSignals {
  public:
    ErrorBoxSignals();
    ~ErrorBoxSignals();
    ErrorBoxSignals(const ErrorBoxSignals&) = delete;
    ErrorBoxSignals& operator=(const ErrorBoxSignals&) = delete;

  private:
    struct sigaction SavedTerm {};
    struct sigaction SavedInt {};
};

} // namespace shoals
