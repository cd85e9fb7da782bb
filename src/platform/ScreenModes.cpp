// When a full-screen run takes the display mode and when it gives the desktop's own mode back.
#include "platform/ScreenModes.h"

#include <algorithm>
#include <cstdint>

namespace shoals {

bool ModeKeeper::Take(int width, int height, int bitsPerPixel) {
    Wanted = true;
    Width = width;
    Height = height;
    Bits = bitsPerPixel;
    if (!Focused) return true;
    Full = Modes.TakeScreen(width, height, bitsPerPixel);
    return Full;
}

void ModeKeeper::Forget() {
    Wanted = false;
    Full = false;
}

bool ModeKeeper::FocusChanged(bool focused, uint64_t now) {
    if (focused == Focused) return true;
    Focused = focused;
    if (!focused) {
        LostAt = now;
        Update(now);
        return true;
    }
    if (!Wanted || Full) return true; // a loss shorter than the grace: the screen never left
    Full = Modes.TakeScreen(Width, Height, Bits);
    return Full;
}

void ModeKeeper::ErrorBoxClosed(uint64_t now) {
    BoxClosedAt = now;
}

uint64_t ModeKeeper::GiveBackAt() const {
    return std::max(LostAt, BoxClosedAt) + LossGrace;
}

void ModeKeeper::Update(uint64_t now) {
    if (Focused || !Full || now < GiveBackAt()) return;
    Modes.GiveScreenBack(true);
    Full = false;
}

uint32_t ModeKeeper::WakeIn(uint64_t now) const {
    if (Focused || !Full) return UINT32_MAX;
    uint64_t at = GiveBackAt();
    return at <= now ? 0 : static_cast<uint32_t>(std::min<uint64_t>(at - now, UINT32_MAX));
}

void ModeKeeper::Exit() {
    if (Full) Modes.GiveScreenBack(false);
    Full = false;
    Wanted = false;
}

} // namespace shoals
