// Everything that drives a run, as one stream of events: frames with their keyboard sample, clock ticks and key events.
#pragma once
#include <string>

#include "core/Platform.h"

namespace shoals {

enum class EventKind {
    Frame,     // one tick of the frame timer, with the keyboard sample of that frame
    Clock,     // one tick of the one-second clock
    Escape,    // key-down of Esc
    Enter,     // key-press of Enter
    Text,      // characters typed (UTF-8)
    Backspace, // editing keys: they reach the name box only
    Delete,
    CaretLeft,
    CaretRight,
    CaretHome,
    CaretEnd,
    Focus,      // the window gains (Gained true) or loses the focus
    MusicEnd,   // the open music track has played to its end
    MusicError, // the next track to be opened cannot be, with this Text: a replay's record of the machine it
                // was made on, for the run's music player (the game takes no notice of it)
    Close,      // the window is closed by the window system (not by Esc)
};

struct InputEvent {
    EventKind Kind = EventKind::Frame;
    KeyboardSample Keys; // Frame
    std::string Text;    // Text, MusicError
    bool Gained = false; // Focus
};

} // namespace shoals
