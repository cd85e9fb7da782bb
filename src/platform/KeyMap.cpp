// The key map by scancode: the held keys of the frame sample and the keys that arrive as events; and the
// controllers' buttons and axes on the same keys.
#include "platform/KeyMap.h"

#include <SDL.h>

namespace shoals {
namespace {

struct HeldKey {
    SDL_Scancode Scancode;
    int VirtualKey;
};

// Only the keys the game tests as held. Down is absent on purpose: the boat has no reverse and no brake.
constexpr HeldKey HeldKeys[] = {
    {SDL_SCANCODE_SPACE, VkSpace}, {SDL_SCANCODE_LEFT, VkLeft}, {SDL_SCANCODE_UP, VkUp},
    {SDL_SCANCODE_RIGHT, VkRight}, {SDL_SCANCODE_F1, VkF1},     {SDL_SCANCODE_F2, VkF2},
    {SDL_SCANCODE_F11, VkF11},     {SDL_SCANCODE_F12, VkF12},
};

bool EditingKeyEvent(int scancode, EventKind& kind) {
    switch (scancode) {
    case SDL_SCANCODE_BACKSPACE: kind = EventKind::Backspace; return true;
    case SDL_SCANCODE_DELETE: kind = EventKind::Delete; return true;
    case SDL_SCANCODE_LEFT: kind = EventKind::CaretLeft; return true;
    case SDL_SCANCODE_RIGHT: kind = EventKind::CaretRight; return true;
    case SDL_SCANCODE_HOME: kind = EventKind::CaretHome; return true;
    case SDL_SCANCODE_END: kind = EventKind::CaretEnd; return true;
    default: return false;
    }
}

} // namespace

int VirtualKeyOf(int scancode) {
    for (const HeldKey& key : HeldKeys)
        if (key.Scancode == scancode) return key.VirtualKey;
    return 0;
}

KeyboardSample SampleKeyboard(const uint8_t* state, int count) {
    KeyboardSample sample;
    if (state == nullptr) return sample;
    for (const HeldKey& key : HeldKeys)
        if (key.Scancode < count && state[key.Scancode] != 0) sample.Down[key.VirtualKey] = true;
    return sample;
}

bool KeyDownEvent(int scancode, bool textInput, EventKind& kind) {
    if (scancode == SDL_SCANCODE_ESCAPE) {
        kind = EventKind::Escape;
        return true;
    }
    // Both Enter keys give the character 13 the game waits for.
    if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) {
        kind = EventKind::Enter;
        return true;
    }
    return textInput && EditingKeyEvent(scancode, kind);
}

void AddPadToSample(const PadState& pad, KeyboardSample& sample) {
    if (pad.DpadLeft || pad.LeftStickX < -StickDeadZone) sample.Down[VkLeft] = true;
    if (pad.DpadRight || pad.LeftStickX > StickDeadZone) sample.Down[VkRight] = true;
    if (pad.ButtonA || pad.RightTrigger > TriggerThreshold) sample.Down[VkUp] = true;
}

void StartButton::Press() {
    ++Held;
    Unseen = true;
    Released = false;
}

void StartButton::Release() {
    if (Held == 0) return; // pressed while the window was in the background
    if (--Held == 0) Released = true;
}

bool StartButton::TakeSample() {
    bool space = Held > 0 || Unseen;
    Unseen = false;
    return space;
}

bool StartButton::TakeEnter() {
    if (!Released || Unseen) return false;
    Released = false;
    return true;
}

} // namespace shoals
