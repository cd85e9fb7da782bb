// The key map by scancode: the held keys of the frame sample (the steering keys as bound), the keys that arrive
// as events and the pause keys; SDL's key names; and the controllers' buttons and axes on the same keys.
#include "platform/KeyMap.h"

#include <SDL.h>

namespace shoals {
namespace {

struct HeldKey {
    SDL_Scancode Scancode;
    int VirtualKey;
};

// The keys the game tests as held besides the steering keys, which are the player's to choose. Down is no
// game key: the boat has no reverse and no brake.
constexpr HeldKey FixedHeldKeys[] = {
    {SDL_SCANCODE_SPACE, VkSpace}, {SDL_SCANCODE_F1, VkF1},   {SDL_SCANCODE_F2, VkF2},
    {SDL_SCANCODE_F11, VkF11},     {SDL_SCANCODE_F12, VkF12},
};

static_assert(ArrowKeys == SteeringKeys{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP},
              "the arrows' scancodes are their USB usage numbers");

} // namespace

// The digits 1 to 8 of the row above the letters and of the keypad.
static Key DigitKeyOf(int scancode) {
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_8)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_8)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + scancode - SDL_SCANCODE_KP_1);
    return Key::Other;
}

Key KeyOf(int scancode) {
    switch (scancode) {
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    // Both Enter keys give the character 13 the game waits for.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_P: return Key::P;
    case SDL_SCANCODE_PAUSE: return Key::Pause;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    default: return DigitKeyOf(scancode);
    }
}

std::optional<int> ScancodeFromKeyName(std::string_view name) {
    const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(name).c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return static_cast<int>(scancode);
}

std::string KeyNameOf(int scancode) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return {};
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}


int VirtualKeyOf(int scancode, const SteeringKeys& steering) {
    for (const HeldKey& key : FixedHeldKeys)
        if (key.Scancode == scancode) return key.VirtualKey;
    if (scancode == steering.Left) return VkLeft;
    if (scancode == steering.Right) return VkRight;
    if (scancode == steering.Throttle) return VkUp;
    return 0;
}

KeyboardSample SampleKeyboard(const uint8_t* state, int count, const SteeringKeys& steering) {
    KeyboardSample sample;
    if (state == nullptr) return sample;
    auto held = [state, count](int scancode) {
        return scancode >= 0 && scancode < count && state[scancode] != 0;
    };
    for (const HeldKey& key : FixedHeldKeys)
        if (held(key.Scancode)) sample.Down[key.VirtualKey] = true;
    if (held(steering.Left)) sample.Down[VkLeft] = true;
    if (held(steering.Right)) sample.Down[VkRight] = true;
    if (held(steering.Throttle)) sample.Down[VkUp] = true;
    return sample;
}

void AddPadToSample(const PadState& pad, KeyboardSample& sample) {
    if (pad.DpadLeft || pad.LeftStickX < -StickDeadZone) sample.Down[VkLeft] = true;
    if (pad.DpadRight || pad.LeftStickX > StickDeadZone) sample.Down[VkRight] = true;
    if (pad.ButtonA || pad.RightTrigger > TriggerThreshold) sample.Down[VkUp] = true;
}

} // namespace shoals
