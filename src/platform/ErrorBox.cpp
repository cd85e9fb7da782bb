// The error box: the error icon, the executable's name as caption, the text with a full stop, also on
// standard error; automated runs skip the box.
#include <SDL.h>
#include <cstdio>

#include "platform/ErrorBoxSignals.h"
#include "platform/SdlPlatformImpl.h"

namespace shoals {

void SdlPlatform::ShowError(const std::string& text) {
    std::string shown = text;
    if (shown.empty() || shown.back() != '.') shown += '.';
    std::fprintf(stderr, "shoals: %s\n", shown.c_str());
    if (Self->Setup.Config->NoErrorBox) return;
    {
        ErrorBoxSignals endClosesTheBox;
        // Before the first showing the window is hidden: the box stands on its own then.
        SDL_Window* parent = Self->Window.IsShown() ? Self->Window.Handle() : nullptr;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "shoals", shown.c_str(), parent);
    }
    // The box had the focus while it was shown: the game keeps its screen.
    if (ModeKeeper* keeper = Self->Modes.Keeper()) keeper->ErrorBoxClosed(SDL_GetTicks64());
}

} // namespace shoals
