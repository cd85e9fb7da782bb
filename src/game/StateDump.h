// The game's state as one JSON object, written when the program ends (--dump-state).
#pragma once
#include <string>

#include "core/Game.h"

namespace shoals {

std::string DumpState(const Game& game);
// Writes DumpState to path as OpenOutputFile takes it (never a pipe or a device). False when it could not be
// written whole, with problem (if given) saying why ("PATH: REASON").
bool WriteStateDump(const Game& game, const std::string& path, std::string* problem = nullptr);

} // namespace shoals
