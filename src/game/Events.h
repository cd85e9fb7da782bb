// The window's handlers: every event that drives a run, applied between frames, and the frames themselves.
#pragma once
#include <string>

#include "core/Events.h"
#include "core/Game.h"
#include "core/StepView.h"

namespace shoals {

// A key pressed while the window has the keyboard focus (the form's FormKeyDown).
void WindowKeyDown(Game& game, int virtualKey);

// Applies one event between frames, or runs the frame it brings (filling view, where given, for the frame's
// picture); an error escaping a handler is shown and the next event runs normally. Returns true when the event
// was a frame that ran to its end: its picture may be drawn.
bool ApplyEvent(Game& game, const InputEvent& event, StepView* view = nullptr);

// Shows an error in the error box (and keeps it for the state dump); the detail goes to standard error only.
void ReportError(Game& game, const std::string& text, const std::string& detail = {});

} // namespace shoals
