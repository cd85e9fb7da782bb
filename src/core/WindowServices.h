// What a run in a window asks of its platform: leaf calls (the clock, the next event, the key sample, the picture's
// size, presenting, the error box, sound and music) that never call back into the game or the drawing side.
#pragma once
#include <cstdint>
#include <string>

#include "core/Platform.h"

namespace shoals {

// The keys whose key-downs mean something to a run, by the physical key whatever the keyboard's layout: both
// Enter keys are Enter, a digit of the row and of the keypad the same digit. Up, Down, Space, Tab and the digits
// are the run's own (the table on the title, watching a kept game); the game samples Up and Space as held keys.
enum class Key : uint8_t {
    Other, Escape, Enter, Backspace, Delete, Left, Right, Home, End, P, Pause,
    Up, Down, Space, Tab, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8,
};

// 1 to 8 for a digit key, 0 for any other.
constexpr int DigitOf(Key key) {
    return key >= Key::Digit1 && key <= Key::Digit8 ? static_cast<int>(key) - static_cast<int>(Key::Digit1) + 1 : 0;
}

// The controllers' buttons that come as events; the rest of a controller is held keys of the frame's sample.
// Y shows and hides the table on the title.
enum class PadButton : uint8_t { Other, Start, Back, X, Y };

// One event of the window system, as the run takes it.
struct PlatformEvent {
    enum class Kind : uint8_t {
        Nothing,       // the platform's own business: nothing for the run
        Quit,          // the window system closes the window
        KeyDown,       // Pressed (a repeat too, as the window system sends them)
        Text,          // Text typed, while text input is on
        Focus,         // the window gained (Gained) or lost the keyboard focus
        WindowChanged, // uncovered, resized, shown again: the screen may no longer show the last picture
        Click,         // the left mouse button released over the window
        PadDown,       // Button pressed on a controller
        PadUp,         // Button released
        PadsGone,      // the last controller was pulled out
    };

    static constexpr size_t TextCapacity = 64; // the window system sends typed text in pieces of at most 32 bytes

    PlatformEvent() { Text.reserve(TextCapacity); }

    Kind Type = Kind::Nothing;
    Key Pressed = Key::Other;
    bool Repeat = false;
    bool Gained = false;
    PadButton Button = PadButton::Other;
    std::string Text; // UTF-8; reused for every event, so that nothing is allocated during play
};

// The size of the game's picture: the off-screen one at desktop full screen, else the window's client area.
struct PictureFrame {
    int Width = 0, Height = 0;
    // How many of the picture's pixels stand for one of the design's: above 1 for a sharp picture.
    double Scale = 1.0;
    // The view widens to the picture's shape, the HUD spans it and the panels keep to its middle 4:3.
    bool Widescreen = false;
    bool operator==(const PictureFrame&) const = default;
};

class WindowServices {
  public:
    virtual ~WindowServices() = default;

    // ---- time
    // Milliseconds on a monotonic clock: the loop's deadlines.
    virtual uint64_t Ticks() const = 0;
    // The same clock to a fraction of a millisecond: placing and timing pictures.
    virtual double PreciseMs() const = 0;

    // ---- events and input
    // The next event, waiting at most timeoutMs for one; false when none came in that time. Never spins.
    virtual bool WaitEvent(PlatformEvent& event, uint32_t timeoutMs) = 0;
    // The next event if one is there; false at once otherwise.
    virtual bool PollEvent(PlatformEvent& event) = 0;
    // Whether the window has the keyboard focus now (the display mode follows it).
    virtual bool HasFocus() = 0;
    // The keys held now, the keyboard's and the controllers', by virtual-key code (the steering keys as bound).
    virtual KeyboardSample SampleKeys() = 0;
    // Typed text comes as Text events only while this is on (the name box has the focus).
    virtual void SetTextInput(bool on) = 0;
    // True once after the open music track has played to its end.
    virtual bool TakeTrackEnded() = 0;

    // ---- the picture
    virtual PictureFrame Picture() const = 0;
    // Saves the picture drawn so far (before it is presented) as a PNG file; false with a message.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // Shows the picture drawn (scaled to the screen at desktop full screen) and swaps.
    virtual void Present() = 0;
    // The display's refresh period in ms, and whether a swap waits for it.
    virtual double RefreshPeriod() const = 0;
    virtual bool SwapWaits() const = 0;
    // Whether the picture is drawn at the screen's own resolution now, and the size of the picture that stands
    // for it when it is given up.
    virtual bool DrawsSharp() const = 0;
    virtual PictureFrame ScaledPicture() const = 0;
    // Gives up the sharp picture for the scaled one, for good.
    virtual void LeaveSharp() = 0;

    // ---- the display modes the game asks for (F11, F12), the error box, sound and music
    // The width of the display mode in force (the window's width in a window).
    virtual int DisplayWidth() const = 0;
    // Switches the display, or sizes the window or the off-screen picture; throws GameError on failure.
    virtual void SetDisplayMode(int width, int height, int bitsPerPixel) = 0;
    virtual void ShowError(const std::string& text) = 0;
    virtual SoundDevice& Sound() = 0;
    virtual MusicDevice& Music() = 0;
};

} // namespace shoals
