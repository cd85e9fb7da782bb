// The display modes of a full-screen run and the keyboard focus: the game's mode while the game has the
// focus, the desktop's own mode while it is in the background and after it has ended.
#pragma once
#include <cstdint>

namespace shoals {

// What the platform does to the screen. The SDL one switches the display mode; tests put a recorder in its
// place.
class ScreenModes {
  public:
    virtual ~ScreenModes() = default;
    // Full screen in the display mode nearest width x height (SDL takes the nearest larger one where it is
    // not offered). False when the screen cannot be had (the reason is SDL's error).
    virtual bool TakeScreen(int width, int height, int bitsPerPixel) = 0;
    // Leaves full screen, which gives the desktop its own display mode back; minimise also puts the window
    // away (the game went to the background) rather than leaving it over the desktop.
    virtual void GiveScreenBack(bool minimise) = 0;
};

// Keeps the display mode in step with the focus. A focus loss gives the screen back only once it has lasted a
// moment: window managers take the focus away for an instant while they switch a window to full screen, and
// an error box takes it for as long as it is shown, after which the focus comes back to the game. The game
// must not be minimised for either.
class ModeKeeper {
  public:
    static constexpr uint64_t LossGrace = 300; // ms

    explicit ModeKeeper(ScreenModes& modes) : Modes(modes) {}

    // The game asks for a full-screen mode (the first showing, F11, F12). With the focus it is taken at once,
    // and the result is the screen's; in the background it is kept for the return of the focus.
    bool Take(int width, int height, int bitsPerPixel);
    // The game gave up full screen (its mode could not be had): nothing is taken back on the focus's return.
    void Forget();
    // The window gained or lost the keyboard focus at now (ms). Returns false when the game's mode could not
    // be taken again on the focus's return.
    bool FocusChanged(bool focused, uint64_t now);
    // A modal error box has just been closed at now: a focus loss it caused is not acted on before the grace.
    void ErrorBoxClosed(uint64_t now);
    // Gives the screen back once a focus loss has lasted the grace. Called from the main loop on every pass.
    void Update(uint64_t now);
    // How long the main loop may sleep before Update has something to do (UINT32_MAX: nothing pending).
    uint32_t WakeIn(uint64_t now) const;
    // The game has ended: the desktop gets its own mode back, whatever the focus.
    void Exit();

    bool FullScreen() const { return Full; }

  private:
    uint64_t GiveBackAt() const;

    ScreenModes& Modes;
    bool Wanted = false; // the game runs full screen
    int Width = 0, Height = 0, Bits = 0;
    bool Full = false;   // the screen is the game's now
    bool Focused = true; // the window is shown with the focus at the first showing
    uint64_t LostAt = 0; // when the focus went
    uint64_t BoxClosedAt = 0;
};

} // namespace shoals
