// The key-downs a run turns into the game's events or into the pause, and the controllers' Start button.
#include "run/KeyEvents.h"

namespace shoals {

// When this returns false, kind keeps the value the caller gave it.
bool KeyDownEvent(Key key, bool textInput, EventKind& kind) {
    switch (key) {
    case Key::Escape: kind = EventKind::Escape; return true;
    case Key::Enter: kind = EventKind::Enter; return true;
    default: break;
    }
    if (!textInput) return false;
    switch (key) {
    case Key::Backspace: kind = EventKind::Backspace; return true;
    case Key::Delete: kind = EventKind::Delete; return true;
    case Key::Left: kind = EventKind::CaretLeft; return true;
    case Key::Right: kind = EventKind::CaretRight; return true;
    case Key::Home: kind = EventKind::CaretHome; return true;
    case Key::End: kind = EventKind::CaretEnd; return true;
    default: return false;
    }
}

PauseChange PauseKeyDown(Key key, bool repeat, bool textInput, bool paused, bool gameInPlay) {
    if (key != Key::P && key != Key::Pause) return PauseChange::None;
    if (repeat || textInput) return PauseChange::None;
    // Tested before gameInPlay, so a paused run can be resumed whatever that flag says.
    if (paused) return PauseChange::Resume;
    return gameInPlay ? PauseChange::Pause : PauseChange::None;
}

// A new press withdraws an Enter not yet taken from an earlier release; the next full release
// brings one again.
void StartButton::Press() {
    ++Held;
    Unseen = true;
    Released = false;
}

void StartButton::Release() {
    if (Held == 0) return; // pressed while the window was in the background
    // With two controllers holding Start, the first release takes Held from 2 to 1 and brings
    // nothing; only the second sets Released.
    if (--Held == 0) Released = true;
}

bool StartButton::TakeSample() {
    // A press and release that both fall between two frames leave Held at 0, and Unseen still
    // gives that press one sample with Space.
    bool space = Held > 0 || Unseen;
    Unseen = false;
    return space;
}

bool StartButton::TakeEnter() {
    // While the press is unseen Released stays set, so the Enter is put off until after the next
    // TakeSample, not lost.
    if (!Released || Unseen) return false;
    Released = false;
    return true;
}

} // namespace shoals
