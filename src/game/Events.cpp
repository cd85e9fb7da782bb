// The window's handlers between frames: Esc, Enter, typing, the focus, the music's events, and the frames.
#include "game/Events.h"

#include <cstdio>

#include "core/Cp1251.h"
#include "core/GameError.h"
#include "game/Frame.h"
#include "game/Hud.h"
#include "game/Rules.h"
#include "game/Sound.h"

namespace shoals {

void WindowKeyDown(Game& game, int virtualKey) {
    if (virtualKey == VkEscape) game.Platform.Screen->CloseWindow();
}

void ReportError(Game& game, const std::string& text, const std::string& detail) {
    game.ErrorsShown.push_back(text);
    // The box keeps the game's own text; standard error says first which file and why.
    if (!detail.empty()) std::fprintf(stderr, "shoals: %s\n", detail.c_str());
    if (game.Platform.ShowError) game.Platform.ShowError(text);
}

bool ApplyEvent(Game& game, const InputEvent& event, StepView* view) {
    bool nameBox = game.Ui.Focus == FocusOwner::NameBox;
    try {
        switch (event.Kind) {
        case EventKind::Frame:
            game.Keys = event.Keys;
            RunStep(game, view);
            return true;
        case EventKind::Clock: ClockTick(game); break;
        case EventKind::Escape:
            if (!nameBox) WindowKeyDown(game, VkEscape);
            break;
        case EventKind::Enter:
            if (nameBox) NameBoxKeyPress(game, VkEnter);
            else WindowKeyPress(game, VkEnter);
            break;
        case EventKind::Text:
            for (char32_t character : DecodeUtf8(event.Text)) {
                if (game.Ui.Focus == FocusOwner::NameBox) NameBoxKeyPress(game, character);
                else WindowKeyPress(game, character);
            }
            break;
        case EventKind::Backspace:
            if (nameBox) NameBoxBackspace(game);
            break;
        case EventKind::Delete:
            if (nameBox) NameBoxDelete(game);
            break;
        case EventKind::CaretLeft:
            if (nameBox) NameBoxCaretLeft(game);
            break;
        case EventKind::CaretRight:
            if (nameBox) NameBoxCaretRight(game);
            break;
        case EventKind::CaretHome:
            if (nameBox) NameBoxCaretHome(game);
            break;
        case EventKind::CaretEnd:
            if (nameBox) NameBoxCaretEnd(game);
            break;
        case EventKind::Focus: game.WindowActive = event.Gained; break;
        case EventKind::MusicEnd: TrackEnded(game); break;
        // A replay's word that the next track would not open is for the run's music player, not the game.
        case EventKind::MusicError: break;
        case EventKind::Close: game.Platform.Screen->CloseWindow(); break;
        }
    } catch (const GameError& error) {
        ReportError(game, error.what(), error.Detail());
    } catch (const std::exception& error) {
        ReportError(game, error.what());
    }
    return false;
}

} // namespace shoals
