// The game's state as one JSON object, written when the program ends (--dump-state).
#pragma once
#include <string>

#include "core/Game.h"

namespace shoals {

std::string DumpState(const Game& game);
bool WriteStateDump(const Game& game, const std::string& path);

} // namespace shoals
