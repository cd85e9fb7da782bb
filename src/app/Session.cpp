// Delivers a run's events to the game, recording what it consumes.
#include "app/Session.h"

#include "game/Events.h"
#include "game/Startup.h"

namespace shoals {

void StartUp(Game& game, uint32_t seed, const StartupInputs& inputs, const ReplayReader* reader,
             ReplayWriter* writer) {
    const std::vector<StartupFault> failed =
        StartUpAsRecorded(game, seed, inputs, reader != nullptr ? reader->Startup() : StartupRecord{});
    // Every recording carries the table as start-up left it (all zero when it could not be read at all), so
    // that its replay is the same game whatever table the watcher has.
    if (writer != nullptr) writer->WriteStartup({failed, game.Records.Highscores});
}

void Session::Apply(const InputEvent& event) {
    InputEvent consumed = AsRecorded(event);
    if (consumed.Kind != EventKind::Frame) {
        if (Writer != nullptr) Writer->Write(consumed);
        if (consumed.Kind == EventKind::MusicError)
            Music.FailNextOpen(consumed.Text);
        else
            ApplyEvent(TheGame, consumed);
        return;
    }
    // A track the player could not open in this frame is written before the frame's line, so that the replay
    // knows of it when the frame's music step comes; one before it (start-up's first track) is a start-up line.
    Music.TakeFailure();
    const bool stepped = ApplyEvent(TheGame, consumed, Pictures != nullptr ? &Pictures->ViewForNextStep() : nullptr);
    if (stepped && Pictures != nullptr) Pictures->ShowStep(TheGame);
    const std::string musicFailure = Music.TakeFailure();
    if (Writer != nullptr) {
        if (!musicFailure.empty()) {
            InputEvent failure;
            failure.Kind = EventKind::MusicError;
            failure.Text = musicFailure;
            Writer->Write(failure);
        }
        Writer->Write(consumed);
    }
    if (AfterFrame) AfterFrame();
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
