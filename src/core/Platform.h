// The small interfaces through which the game speaks to its platform: keyboard sample, display, sound, music.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace shoals {

// Virtual-key codes of the keys the game reads.
inline constexpr int VkEnter = 13;
inline constexpr int VkEscape = 27;
inline constexpr int VkSpace = 32;
inline constexpr int VkLeft = 37;
inline constexpr int VkUp = 38;
inline constexpr int VkRight = 39;
inline constexpr int VkF1 = 112;
inline constexpr int VkF2 = 113;
inline constexpr int VkF11 = 122;
inline constexpr int VkF12 = 123;

// The keyboard state sampled once at the start of a frame, by virtual-key code.
struct KeyboardSample {
    std::array<bool, 256> Down{};
    bool Held(int virtualKey) const { return virtualKey >= 0 && virtualKey < 256 && Down[virtualKey]; }
    bool operator==(const KeyboardSample&) const = default;
};

// The window and the display modes, as far as the steps reach them: the display-mode keys and Esc. The picture
// is no business of the steps: it is drawn and shown after them, by the side that draws.
class Display {
  public:
    virtual ~Display() = default;
    // The width of the display mode in force (the window's width in a windowed run).
    virtual int DisplayWidth() const = 0;
    // Switches the display and sizes the window; throws GameError on failure.
    virtual void SetDisplayMode(int width, int height, int bitsPerPixel) = 0;
    // Closes the window: the program ends after the current event.
    virtual void CloseWindow() = 0;
    // Whether the window has been closed, by the game or the window system: the one fact that ends a run.
    virtual bool WindowClosed() const = 0;
};

// The sound output and its wave list. The game keeps the voices' bookkeeping itself (see Sound.h).
class SoundDevice {
  public:
    virtual ~SoundDevice() = default;
    // Loads a wave into slot index and returns its length in seconds; throws GameError ("Cannot open file %s").
    virtual double LoadWave(int index, const std::string& fileName) = 0;
    // Makes the sound output ready for every loaded wave; throws GameError when there is no output.
    virtual void Initialise() = 0;
    // Starts a new voice of wave index on a channel of its own and returns at once.
    virtual void PlayWave(int index) = 0;
};

// The music player: one track open at a time, played once.
class MusicDevice {
  public:
    virtual ~MusicDevice() = default;
    // Closes the open track and opens fileName; throws GameError when it cannot be opened.
    virtual void Open(const std::string& fileName) = 0;
    // Plays the open track once from its start, without waiting.
    virtual void Play() = 0;
};

// The services a game runs on. Tests and headless runs use the does-nothing ones of NullPlatform.h.
struct Services {
    Display* Screen = nullptr;
    SoundDevice* Sound = nullptr;
    MusicDevice* Music = nullptr;
    // The error box: an error icon, the program's name as caption, the text with a full stop.
    std::function<void(const std::string&)> ShowError;
};

} // namespace shoals
