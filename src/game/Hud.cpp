// The texts of the HUD strip and the game-over panels, each written only when it differs.
#include "game/Hud.h"

#include <algorithm>
#include <cstdio>

#include "core/Cp1251.h"
#include "records/Highscore.h"

namespace shoals {
namespace {

// Builds a caption in a fixed buffer so that refreshing the strip never allocates.
struct Text {
    char Buffer[64];
    int Length = 0;
    std::string_view View() const { return std::string_view(Buffer, static_cast<size_t>(Length)); }
};

// A format of the run's texts has its original's conversions (checked when the texts were resolved).
template <typename... A> Text Format(const char* format, A... args) {
    Text text;
    text.Length = std::snprintf(text.Buffer, sizeof text.Buffer, format, args...);
    text.Length = std::clamp(text.Length, 0, static_cast<int>(sizeof text.Buffer) - 1);
    return text;
}

void Touch(EditBox& box) { ++box.Revision; }

void DeleteSelection(EditBox& box) {
    box.Text.erase(static_cast<size_t>(box.SelStart), static_cast<size_t>(box.SelLength));
    box.Caret = box.SelStart;
    box.SelLength = 0;
}

void ClearSelection(EditBox& box) {
    box.SelStart = box.Caret;
    box.SelLength = 0;
}

} // namespace

void UseTexts(Game& game, GameTexts texts) {
    game.Texts = std::move(texts);
    InitialiseWidgets(game.Ui, game.Texts);
}

void ShowGameOverScreen(Game& game) {
    Widgets& ui = game.Ui;
    ShowIfHidden(ui.ScorePanel);
    SetCaptionIfDiffers(ui.ScorePanel, Format(game.Texts[TextId::Score].c_str(), game.Score).View());
    // The name box keeps its text: its first text at the first game over, later the last name typed (never
    // translated).
    if (!ui.NameBox.Visible) {
        ui.NameBox.Visible = true;
        Touch(ui.NameBox);
    }
    FocusNameBox(game);
    ShowIfHidden(ui.TablePanel);
    uint8_t place = HighscorePlace(game.Records.Highscores, game.Score);
    if (place != 0) SetCaptionIfDiffers(ui.PlaceLabel, Format(game.Texts[TextId::Place].c_str(), place).View());
    else SetCaptionIfDiffers(ui.PlaceLabel, game.Texts[TextId::NoPlace]);
    for (size_t k = 0; k < ui.TableLines.size(); ++k) {
        const HighscoreEntry& entry = game.Records.Highscores[k];
        std::string line = EntryNameUtf8(entry) + " - " + std::to_string(entry.Score);
        SetCaptionIfDiffers(ui.TableLines[k], line);
    }
}

void RefreshHud(Game& game) {
    Widgets& ui = game.Ui;
    SetCaptionIfDiffers(ui.TimeLabel, Format(game.Texts[TextId::Time].c_str(), game.TimeLeft).View());
    SetCaptionIfDiffers(ui.LevelLabel, Format(game.Texts[TextId::Level].c_str(), game.Level).View());
    SetCaptionIfDiffers(ui.ScoreLabel, Format("%d", game.Score).View());
    SetProgressIfDiffers(ui.LifeGauge, game.Life);
}

void FocusNameBox(Game& game) {
    EditBox& box = game.Ui.NameBox;
    game.Ui.Focus = FocusOwner::NameBox;
    // As an edit box does when a program gives it the focus: the whole text selected, so typing replaces it.
    box.SelStart = 0;
    box.SelLength = static_cast<int32_t>(box.Text.size());
    box.Caret = box.SelLength;
    Touch(box);
}

void HideNameBox(Game& game) {
    EditBox& box = game.Ui.NameBox;
    if (box.Visible) {
        box.Visible = false;
        Touch(box);
    }
    // A hidden control cannot keep the keyboard focus: it goes back to the window, where Esc works again.
    game.Ui.Focus = FocusOwner::Window;
}

void NameBoxType(Game& game, char32_t character) {
    if (!IsCp1251Character(character)) return; // a stored name holds only what Windows-1251 can
    EditBox& box = game.Ui.NameBox;
    if (box.SelLength > 0) DeleteSelection(box);
    // A full box takes nothing more (typing over a selection still replaces it).
    if (box.Text.size() < static_cast<size_t>(NameBoxMaxLength)) {
        box.Text.insert(box.Text.begin() + box.Caret, character);
        box.Caret += 1;
    }
    ClearSelection(box);
    Touch(box);
}

void NameBoxBackspace(Game& game) {
    EditBox& box = game.Ui.NameBox;
    if (box.SelLength > 0) {
        DeleteSelection(box);
    } else if (box.Caret > 0) {
        box.Text.erase(static_cast<size_t>(box.Caret - 1), 1);
        box.Caret -= 1;
    }
    ClearSelection(box);
    Touch(box);
}

void NameBoxDelete(Game& game) {
    EditBox& box = game.Ui.NameBox;
    if (box.SelLength > 0) DeleteSelection(box);
    else if (box.Caret < static_cast<int32_t>(box.Text.size())) box.Text.erase(static_cast<size_t>(box.Caret), 1);
    ClearSelection(box);
    Touch(box);
}

void NameBoxCaretLeft(Game& game) {
    EditBox& box = game.Ui.NameBox;
    if (box.SelLength > 0) box.Caret = box.SelStart; // an arrow key ends the selection at its near edge
    else if (box.Caret > 0) box.Caret -= 1;
    ClearSelection(box);
    Touch(box);
}

void NameBoxCaretRight(Game& game) {
    EditBox& box = game.Ui.NameBox;
    if (box.SelLength > 0) box.Caret = box.SelStart + box.SelLength;
    else if (box.Caret < static_cast<int32_t>(box.Text.size())) box.Caret += 1;
    ClearSelection(box);
    Touch(box);
}

void NameBoxCaretHome(Game& game) {
    game.Ui.NameBox.Caret = 0;
    ClearSelection(game.Ui.NameBox);
    Touch(game.Ui.NameBox);
}

void NameBoxCaretEnd(Game& game) {
    game.Ui.NameBox.Caret = static_cast<int32_t>(game.Ui.NameBox.Text.size());
    ClearSelection(game.Ui.NameBox);
    Touch(game.Ui.NameBox);
}

} // namespace shoals
