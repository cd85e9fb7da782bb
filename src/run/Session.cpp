// Delivers a run's events to the game, recording what it consumes.
#include "run/Session.h"

#include "core/Cp1251.h"
#include "game/Events.h"
#include "game/Startup.h"

namespace shoals {

bool KeepStorableTyping(InputEvent& event) {
    if (event.Kind != EventKind::Text) return true;
    KeepHoldableCharacters(event.Text);
    return !event.Text.empty();
}

void StartUp(Game& game, uint32_t seed, const StartupInputs& inputs, const ReplayReader* reader,
             ReplayWriter* writer) {
    const std::vector<StartupFault> failed =
        StartUpAsRecorded(game, seed, inputs, reader != nullptr ? reader->Startup() : StartupRecord{});
    // Every recording carries the table as start-up left it (all zero when it could not be read at all), so
    // that its replay is the same game whatever table the watcher has.
    if (writer != nullptr) writer->WriteStartup({failed, game.Records.Highscores});
}

Delivery Session::Apply(const InputEvent& event, StepView* view) {
    InputEvent consumed = AsRecorded(event);
    // Live typing keeps only what the table can store, before it is recorded; a replay's plays as it was.
    if (Reader == nullptr && !KeepStorableTyping(consumed)) return {};
    if (consumed.Kind != EventKind::Frame) {
        if (Writer != nullptr) Writer->Write(consumed);
        if (consumed.Kind == EventKind::MusicError) {
            Music.FailNextOpen(consumed.Text);
            return {};
        }
        if (Watch != nullptr) Watch->Before(TheGame, consumed);
        ApplyEvent(TheGame, consumed);
        if (Watch != nullptr) Watch->After(TheGame, consumed);
        return {};
    }
    // A track the player could not open in this frame is written before the frame's line, so that the replay
    // knows of it when the frame's music step comes; one before it (start-up's first track) is a start-up line.
    Music.TakeFailure();
    if (Watch != nullptr) Watch->Before(TheGame, consumed);
    const bool stepped = ApplyEvent(TheGame, consumed, view);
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
    if (Watch != nullptr) Watch->After(TheGame, consumed);
    return {true, stepped};
}

Delivery Session::Deliver(const InputEvent& event, StepView* view) {
    if (Reader == nullptr || event.Kind == EventKind::Close) return Apply(event, view);
    if (event.Kind != EventKind::Frame) return {};
    InputEvent next;
    while (!Finished()) {
        if (!Reader->Next(next)) {
            EndOfReplay();
            return {};
        }
        const Delivery delivered = Apply(next, view);
        if (next.Kind == EventKind::Frame) return delivered;
    }
    return {};
}

void Session::RunWholeReplay(const std::function<void()>& frameDone) {
    InputEvent next;
    while (!Finished()) {
        if (!Reader->Next(next)) {
            EndOfReplay();
            return;
        }
        Apply(next, nullptr);
        if (next.Kind == EventKind::Frame && frameDone) frameDone();
    }
}

void Session::EndOfReplay() {
    if (!Reader->Error().empty()) ReportError(TheGame, Reader->Error());
    TheGame.Platform.Screen->CloseWindow();
}

} // namespace shoals
