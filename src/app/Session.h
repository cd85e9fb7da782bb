// A run of the game: where its events come from (live or a replay), where they are recorded, and how it ends.
#pragma once
#include <functional>
#include <string>

#include "app/RecordedFaults.h"
#include "core/Events.h"
#include "core/Game.h"
#include "core/StepView.h"
#include "game/Replay.h"
#include "game/Startup.h"

namespace shoals {

// Start-up for a run: a replay's recorded start-up failures happen again and its table is the one the game
// starts with (StartUpAsRecorded); a recording keeps this run's failures and the table as start-up left it.
void StartUp(Game& game, uint32_t seed, const StartupInputs& inputs, const ReplayReader* reader,
             ReplayWriter* writer);

class Session : public EventSink {
  public:
    // music: the player the game was given, in front of the platform's (a track that would not open is the
    // run's to record and replay, not the game's).
    Session(Game& game, RecordedMusic& music, ReplayWriter* writer, ReplayReader* reader,
            std::function<bool()> isClosed)
        : TheGame(game), Music(music), Writer(writer), Reader(reader), IsClosed(std::move(isClosed)) {}

    // Live mode: the event is recorded and applied (a frame after it ran, so that a track that would not open in it
    // is written first). Replay mode: each live frame tick runs the file's events up to and including its next
    // frame; other live events are ignored but for the window being closed. A replay's music-error goes to the
    // music player, not to the game.
    void Deliver(const InputEvent& event) override;
    bool WantsTextInput() const override { return TheGame.Ui.Focus == FocusOwner::NameEdit; }
    bool GameInPlay() const override { return TheGame.GameState == PlayingState; }
    bool Finished() const override { return IsClosed(); }

    // Each step's picture goes here (none: no picture is drawn).
    StepPictures* Pictures = nullptr;
    // Called after each frame the game runs (the timing log of --frame-times).
    std::function<void()> AfterFrame;

    // Headless: every event of the replay, as fast as it goes, until the file ends or the window is closed.
    void RunWholeReplay();

  private:
    void Apply(const InputEvent& event);
    // The end of the replay ends the program as Esc would.
    void EndOfReplay();

    Game& TheGame;
    RecordedMusic& Music;
    ReplayWriter* Writer;
    ReplayReader* Reader;
    std::function<bool()> IsClosed;
};

} // namespace shoals
