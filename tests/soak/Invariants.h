// The game's invariants the soak checks after every event.
#pragma once
#include <optional>
#include <string>

#include "core/Game.h"

namespace shoals {

// A failed invariant: what broke, in one line.
using Failure = std::optional<std::string>;

// The boat within 0.05..4.45, TimeLeft 0..50, GameState one of the three, no NaN in the grids and the sine table,
// the pools within their slots, no error shown.
Failure CheckInvariants(const Game& game);

} // namespace shoals
