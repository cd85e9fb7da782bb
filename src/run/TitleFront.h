// The run's screens over the title: the table of the seven best (shown by a key, and after a name is stored with
// the new entry marked), a kept game watched from it, and the demo after half a minute without a key. They take
// the keys before the game does and leave a view (FrontView) for the drawing side. The game never hears of them.
#pragma once
#include <cstdint>
#include <functional>

#include "core/FrontView.h"
#include "core/Game.h"
#include "core/WindowServices.h"
#include "run/GameCourse.h"
#include "run/Session.h"
#include "run/TitleGames.h"
#include "run/Watching.h"

namespace shoals {

// Half a minute without a key on the title, and the demo begins.
inline constexpr uint64_t AttractAfterMs = 30000;

// What a key-down did on the front.
struct FrontKey {
    bool Taken = false;       // the game does not get it
    bool TogglePause = false; // P while watching: the run's pause, as in play
};

class TitleFront {
  public:
    // live: the game of the run. attract: the demo after AttractAfterMs. canKeep: whether the data folder can
    // take the kept games now (null: it can).
    TitleFront(const Game& live, TitleGames games, class Watching& player, bool attract,
               std::function<bool()> canKeep = {});

    // ---- what the runner hands it
    FrontKey KeyDown(Key key, bool repeat, uint64_t now);
    FrontKey PadDown(PadButton button, uint64_t now);
    // Each event the live game takes, before and after: a name stored, the title back.
    void Before(const InputEvent& event) { Course.Before(Live, event); }
    void After(uint64_t now);
    // The loop's clock: the demo begins when the title has had no key for AttractAfterMs.
    void Tick(uint64_t now);

    // ---- watching
    // A kept game (or the demo) plays instead of the live game's frames and clock.
    bool IsWatching() const { return View.Shown == FrontView::Screen::Watching || View.Shown == FrontView::Screen::Demo; }
    int StepsPerTick() const { return IsWatching() ? View.Speed : 0; }
    // One frame of the watched game; when its recording is over the title is back (the table, for a game chosen
    // from it) with a notice where it could not be played whole.
    Delivery StepWatched(StepView* view);
    const Game& WatchedGame() const { return Player.Watched(); }
    // True once after watching ended: the live game's music is to be played again, its picture drawn anew.
    bool TakeWatchEnded() { return std::exchange(WatchEnded, false); }

    // Space that ended a demo or a game watched is not the live game's until it is let go.
    bool SpaceHeldBack() const { return HoldSpace; }
    void SpaceSampled(bool down) { HoldSpace = HoldSpace && down; }

    const FrontView& Shown() const { return View; }

  private:
    FrontKey TableKey(Key key, uint64_t now);
    FrontKey WatchingKey(Key key);
    void ShowTable(int marked);
    void Hide();
    void Watch(int row, FrontView::Screen as);
    void EndWatching();
    void Refresh();
    void SetSpeed(int speed);

    const Game& Live;
    TitleGames Games;
    class Watching& Player;
    bool Attract;
    std::function<bool()> CanKeep;
    GameCourse Course;
    FrontView View;
    uint64_t LastKeyAt = 0;
    bool Clocked = false; // LastKeyAt has been set by the loop's clock
    int StoredPlace = 0;  // the place the last name stored took, until the title is back
    bool WatchEnded = false;
    bool HoldSpace = false;
};

} // namespace shoals
