// Physical keys (SDL scancodes) to the game's virtual-key codes and events, so keyboard layouts do not matter; and
// what a game controller adds to the same keys.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Events.h"
#include "core/Platform.h"

namespace shoals {

// The three keys the player steers with, as physical keys (SDL scancodes). Whatever they are, the frame's
// sample holds them as Left, Right and Up, so that a recording holds the keys as the game understood them and
// a replay does not depend on anyone's key settings.
struct SteeringKeys {
    int Left;
    int Right;
    int Throttle;
    bool operator==(const SteeringKeys&) const = default;
};

// The arrow keys Left, Right and Up.
SteeringKeys DefaultSteeringKeys();


// The physical key SDL names so ("Left", "A", "Space", "Keypad 8", "Left Shift"; any case), or nothing for a
// name SDL does not know. Needs no window.
std::optional<int> ScancodeFromKeyName(std::string_view name);
// SDL's name of the key at this scancode ("" for a key it has no name for).
std::string KeyNameOf(int scancode);
// What the key does in the game besides steering ("starts a game on the title"), or nullptr when it does
// nothing else and may steer.
const char* OtherUseOfKey(int scancode);

// The virtual-key code of the key at this scancode under the bound steering keys, or 0 for a key the game
// never reads as held.
int VirtualKeyOf(int scancode, const SteeringKeys& steering = DefaultSteeringKeys());

// The frame's keyboard sample from SDL's key state array (count entries, indexed by scancode), with these
// steering keys.
KeyboardSample SampleKeyboard(const uint8_t* state, int count,
                              const SteeringKeys& steering = DefaultSteeringKeys());

// The event a key-down becomes: Esc and Enter always, the editing keys only while text input is on (the name box
// has the focus). Returns false when the key-down means nothing to the game.
bool KeyDownEvent(int scancode, bool textInput, EventKind& kind);

// What a key-down does to the pause, which is the platform's and never the game's: the game goes on as if no
// time had passed.
enum class PauseChange { None, Pause, Resume };
// P and Pause pause a game in play and resume a paused one; their repeats do nothing (holding the key does not
// flicker the pause). Never while text input is on: a P typed in the name box is a letter.
PauseChange PauseKeyDown(int scancode, bool repeat, bool textInput, bool paused, bool gameInPlay);

// ---- game controllers ----

// One controller's state in SDL's game-controller layout.
struct PadState {
    bool DpadLeft = false, DpadRight = false, ButtonA = false;
    int LeftStickX = 0;   // -32768 (left) .. 32767 (right)
    int RightTrigger = 0; // 0 (released) .. 32767
};

// A stick at rest rarely reads 0, and a worn one drifts: only a push beyond about a quarter of its travel
// steers.
inline constexpr int StickDeadZone = 8000;
// The trigger throttles once pulled past about a quarter of its travel.
inline constexpr int TriggerThreshold = 8000;

// Adds what the controller holds to the frame's sample: the D-pad or the left stick left and right are Left
// and Right, the A button or the right trigger is Up.
void AddPadToSample(const PadState& pad, KeyboardSample& sample);

// The Start button is Space on the title and Enter at game over, without the platform knowing which screen is
// shown: Space is held in the frame samples while Start is down (and in the first sample after a press,
// however short), and the release brings an Enter, once a frame has seen the press. On the title the first
// frame starts the game and the Enter finds it playing, where Enter does nothing; at game over Space does
// nothing and the Enter at the release stores the name, so the same press cannot go on to start a game from
// the title.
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
