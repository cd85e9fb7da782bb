// The HUD strip during play, the game-over screen, and the editing of the name box.
#pragma once
#include "core/Game.h"

namespace shoals {

// A run's texts, in its language, for a game that has not started up yet: the formats of the HUD and the game-over
// panel, and the widgets' first texts (the widgets are as designed again).
void UseTexts(Game& game, GameTexts texts);

void ShowGameOverScreen(Game& game);
void RefreshHud(Game& game);

// The name box: focus with its whole text selected, typing, and the editing keys.
void FocusNameBox(Game& game);
void HideNameBox(Game& game);
void NameBoxType(Game& game, char32_t character);
void NameBoxBackspace(Game& game);
void NameBoxDelete(Game& game);
void NameBoxCaretLeft(Game& game);
void NameBoxCaretRight(Game& game);
void NameBoxCaretHome(Game& game);
void NameBoxCaretEnd(Game& game);

} // namespace shoals
