// The state of the HUD strip and the game-over widgets: captions, visibility, the gauge and the name box.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GameTexts.h"

namespace shoals {

// A panel, label or filled shape. Revision counts the writes, so that "written only when it differs" shows.
struct Widget {
    std::string Caption; // UTF-8
    bool Visible = true;
    uint32_t Revision = 0;
};

// The life gauge, range 0..100.
struct Gauge {
    int32_t Progress = 50;
    bool Visible = true;
    uint32_t Revision = 0;
};

// The most code points the name box keeps: typing into a full box does nothing, as in an edit control with a
// length limit. Far more than the ten a stored name keeps, and short enough that every edit stays cheap to
// draw.
constexpr int32_t NameBoxMaxLength = 255;

// The one-line name box: its text in code points, the caret and the selection (SelStart..SelStart+SelLength).
struct EditBox {
    std::u32string Text;
    bool Visible = false;
    int32_t Caret = 0;
    int32_t SelStart = 0;
    int32_t SelLength = 0;
    uint32_t Revision = 0;
};

enum class FocusOwner : uint8_t { Window, NameBox };

// By role; the window form's own names, which the state dump keeps as its keys, in the comments.
struct Widgets {
    Widget Strip;      // Panel: the strip along the top that carries the HUD
    Widget StripLine;  // Shape1: the line under the strip
    Widget LevelLabel; // Levelbar
    Widget TimeLabel;  // Timebar
    Widget ScoreLabel; // ScoreBar
    Gauge LifeGauge;   // Lifebar
    Widget ScorePanel; // ScoreTable: the game-over panel that asks for a name
    Widget PlaceLabel;
    EditBox NameBox;   // NameEdit
    Widget TablePanel; // Memo: the panel behind the table's lines
    std::array<Widget, 7> TableLines; // Label1 .. Label7
    FocusOwner Focus = FocusOwner::Window;
};

// The widgets as the window is designed: texts at start (in the run's language), the strip, the score panel and
// the table's panel visible, the name box hidden.
void InitialiseWidgets(Widgets& widgets, const GameTexts& texts = OriginalTexts());

// Writes only when the new value differs from what the widget shows.
void SetCaptionIfDiffers(Widget& widget, std::string_view caption);
void ShowIfHidden(Widget& widget);
void HideIfShown(Widget& widget);
// The gauge keeps its progress within 0..100.
void SetProgressIfDiffers(Gauge& gauge, int32_t progress);

} // namespace shoals
