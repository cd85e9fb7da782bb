// The keyboard, the game controllers and the focus, as the main loop hands them to the game.
#pragma once
#include <cstddef>

#include "core/Events.h"
#include "platform/Gamepads.h"
#include "platform/KeyMap.h"

namespace shoals {

struct PlatformInput {
    static constexpr size_t TextCapacity = 64; // SDL sends typed text in pieces of at most 32 bytes

    PlatformInput() { Event.Text.reserve(TextCapacity); }

    // The keys held at the start of a frame, into the event: the keyboard's and the controllers'.
    void SampleKeys();
    // Text input is on only while the game wants it (the name box has the focus).
    static void SyncTextInput(const EventSink& sink);

    InputEvent Event; // reused for every event: nothing is allocated during play
    Gamepads Pads;
    SteeringKeys Steering = DefaultSteeringKeys();
    bool Active = false; // the window has the keyboard focus
};

} // namespace shoals
