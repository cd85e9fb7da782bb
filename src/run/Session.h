// A run of the game: where its events come from (live or a replay), where they are recorded, and how it ends.
#pragma once
#include <functional>
#include <string>

#include "core/Events.h"
#include "core/Game.h"
#include "core/StepView.h"
#include "game/Replay.h"
#include "game/Startup.h"
#include "run/RecordedFaults.h"

namespace shoals {

// Start-up for a run: a replay's recorded start-up failures happen again and its table is the one the game
// starts with (StartUpAsRecorded); a recording keeps this run's failures and the table as start-up left it.
void StartUp(Game& game, uint32_t seed, const StartupInputs& inputs, const ReplayReader* reader,
             ReplayWriter* writer);

// Told of each event the game takes, as the run records it: before the game sees it, and after (once it is
// written, where the run records). A run's own business (keeping its games, checking a kept game), never the game's.
class EventWatch {
  public:
    virtual ~EventWatch() = default;
    virtual void Before(const Game& game, const InputEvent& event) = 0;
    virtual void After(const Game& game, const InputEvent& event) = 0;
};

// What a live event came to.
struct Delivery {
    bool FrameRan = false; // a frame reached the game (a replay's next one, where it had one)
    bool Stepped = false;  // and ran to its end: its picture may be drawn
};

// Typing as a live run takes it, before it is recorded: only the characters a stored name can hold (a table holds
// Windows-1251), so that what the player sees in the name box is what the table will keep. False when nothing is
// left of it: the event is no event then. A replay's text is never filtered: it plays as it did.
bool KeepStorableTyping(InputEvent& event);

class Session {
  public:
    // music: the player the game was given, in front of the platform's (a track that would not open is the run's
    // to record and replay, not the game's).
    // watch: told of every event the game takes, or null.
    Session(Game& game, RecordedMusic& music, ReplayWriter* writer, ReplayReader* reader, EventWatch* watch = nullptr)
        : TheGame(game), Music(music), Writer(writer), Reader(reader), Watch(watch) {}

    // Live: the event is recorded and applied (a frame after it ran, so that a track that would not open in it is
    // written first). Replaying: each live frame tick runs the file's events up to and including its next frame;
    // other live events are ignored but for the window being closed. A frame's step fills view (where given)
    // for its picture. A replay's music-error goes to the music player, not to the game.
    Delivery Deliver(const InputEvent& event, StepView* view = nullptr);
    // Whether the run has ended: the game or the window system closed the window, or the replay is over.
    bool Finished() const { return TheGame.Platform.Screen->WindowClosed(); }
    bool Replaying() const { return Reader != nullptr; }

    // Headless: every event of the replay, as fast as it goes, until the file ends or the window is closed.
    // frameDone (where given) is called after each frame.
    void RunWholeReplay(const std::function<void()>& frameDone = {});

  private:
    Delivery Apply(const InputEvent& event, StepView* view);
    // The end of the replay ends the program as Esc would.
    void EndOfReplay();

    Game& TheGame;
    RecordedMusic& Music;
    ReplayWriter* Writer;
    ReplayReader* Reader;
    EventWatch* Watch;
};

} // namespace shoals
