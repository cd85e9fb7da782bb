// The line of keys the title names under its logo, in the run's language and with the player's steering keys.
#pragma once
#include <string>

#include "core/GameTexts.h"
#include "platform/KeyMap.h"

namespace shoals {

// The arrows' line where the player steers with them; otherwise the line naming the keys chosen in the settings
// file (SDL's names). Empty where the player wants no line.
std::string TitleKeysLine(const GameTexts& texts, const SteeringKeys& keys, bool wanted);

} // namespace shoals
