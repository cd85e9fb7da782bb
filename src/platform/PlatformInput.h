// The keyboard and the game controllers, as the platform samples them for a frame.
#pragma once
#include "core/Platform.h"
#include "core/RunConfig.h"
#include "platform/Gamepads.h"

namespace shoals {

struct PlatformInput {
    // The keys held now, the keyboard's (the steering keys as bound) and the controllers'.
    KeyboardSample SampleKeys(const SteeringKeys& steering) const;

    Gamepads Pads;
};

} // namespace shoals
