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
void FocusNameEdit(Game& game);
void HideNameEdit(Game& game);
void NameEditType(Game& game, char32_t character);
void NameEditBackspace(Game& game);
void NameEditDelete(Game& game);
void NameEditCaretLeft(Game& game);
void NameEditCaretRight(Game& game);
void NameEditCaretHome(Game& game);
void NameEditCaretEnd(Game& game);

} // namespace shoals
