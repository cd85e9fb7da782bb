// What a run makes of the window's key-downs and the controllers' Start button: the game's events, and the pause,
// which is the run's and never the game's.
#pragma once
#include "core/Events.h"
#include "core/WindowServices.h"

namespace shoals {

// The event a key-down becomes: Esc and Enter always, the editing keys only while text input is on (the name box
// has the focus). Returns false when the key-down means nothing to the game.
bool KeyDownEvent(Key key, bool textInput, EventKind& kind);

// What a key-down does to the pause: the game goes on as if no time had passed.
enum class PauseChange { None, Pause, Resume };
// P and Pause pause a game in play and resume a paused one; their repeats do nothing (holding the key does not
// flicker the pause). Never while text input is on: a P typed in the name box is a letter.
PauseChange PauseKeyDown(Key key, bool repeat, bool textInput, bool paused, bool gameInPlay);

// The Start button is Space on the title and Enter at game over, without the run looking at which screen is
// shown: Space is held in the frame samples while Start is down (and in the first sample after a press, however
// short), and the release brings an Enter, once a frame has seen the press. On the title the first frame starts
// the game and the Enter finds it playing, where Enter does nothing; at game over Space does nothing and the Enter
// at the release stores the name, so the same press cannot go on to start a game from the title.
class StartButton {
  public:
    void Press();
    void Release();
    // Whether the sample of the frame about to run holds Space; the press counts as seen from then on.
    bool TakeSample();
    // Whether an Enter is due now (Start was released after a frame saw it); each release gives one Enter.
    bool TakeEnter();
    // The window lost the focus or the last controller went: Start is up, nothing is pending.
    void Reset() { *this = StartButton{}; }

  private:
    int Held = 0;          // controllers holding Start
    bool Unseen = false;   // pressed since the last sample
    bool Released = false; // released, its Enter not yet given
};

} // namespace shoals
