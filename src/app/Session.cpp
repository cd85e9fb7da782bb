// Delivers a run's events to the game, recording what it consumes.
#include "app/Session.h"

#include "game/Frame.h"

namespace shoals {

void Session::Apply(const InputEvent& event) {
    InputEvent consumed = AsRecorded(event);
    if (Writer != nullptr) Writer->Write(consumed);
    ApplyEvent(TheGame, consumed);
    if (consumed.Kind == EventKind::Frame && AfterFrame) AfterFrame();
}

void Session::Deliver(const InputEvent& event) {
    if (Reader == nullptr) {
        Apply(event);
        return;
    }
    if (event.Kind == EventKind::Close) {
        Apply(event);
        return;
    }
    if (event.Kind != EventKind::Frame) return;
    InputEvent next;
    while (!IsClosed()) {
        if (!Reader->Next(next)) {
            EndOfReplay();
            return;
        }
        Apply(next);
        if (next.Kind == EventKind::Frame) return;
    }
}

void Session::RunWholeReplay() {
    InputEvent next;
    while (!IsClosed()) {
        if (!Reader->Next(next)) {
            EndOfReplay();
            return;
        }
        Apply(next);
    }
}

void Session::EndOfReplay() {
    if (!Reader->Error().empty()) ReportError(TheGame, Reader->Error());
    TheGame.Platform.Screen->CloseWindow();
}

} // namespace shoals
