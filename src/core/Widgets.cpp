// The widgets as designed, and the writes that happen only when a value differs.
#include "core/Widgets.h"

#include <algorithm>

#include "core/Cp1251.h"

namespace shoals {
namespace {

// Room for every text a widget can carry, so that writing a caption during play never allocates.
constexpr size_t CaptionCapacity = 64;

void Design(Widget& widget, std::string_view caption, bool visible) {
    widget.Caption.reserve(CaptionCapacity);
    widget.Caption.assign(caption);
    widget.Visible = visible;
    widget.Revision = 0;
}

} // namespace

void InitialiseWidgets(Widgets& widgets, const GameTexts& texts) {
    Design(widgets.Strip, "", true);
    Design(widgets.StripLine, "", true);
    Design(widgets.LevelLabel, texts[TextId::FirstLevel], true);
    Design(widgets.TimeLabel, texts[TextId::FullTime], true);
    Design(widgets.ScoreLabel, "0", true);
    widgets.LifeGauge = Gauge{};
    // The captions "ScoreTable", "Memo" and "Label1".."Label7" are the form's names, never seen: the first title
    // step hides both panels before its picture, and the game-over step writes the captions in the step that
    // shows the panels again (and "Memo" is black on black).
    Design(widgets.ScorePanel, "ScoreTable", true);
    Design(widgets.PlaceLabel, texts[TextId::PlaceHeading], true);
    widgets.NameBox = EditBox{};
    widgets.NameBox.Text.reserve(NameBoxMaxLength); // typing up to the limit never allocates
    widgets.NameBox.Text.assign(DecodeUtf8(texts[TextId::FirstName]));
    widgets.NameBox.Visible = false;
    widgets.NameBox.Caret = static_cast<int32_t>(widgets.NameBox.Text.size());
    Design(widgets.TablePanel, "Memo", true);
    for (size_t k = 0; k < widgets.TableLines.size(); ++k)
        Design(widgets.TableLines[k], "Label" + std::to_string(k + 1), true);
    widgets.Focus = FocusOwner::Window;
}

void SetCaptionIfDiffers(Widget& widget, std::string_view caption) {
    if (widget.Caption == caption) return;
    widget.Caption.assign(caption);
    ++widget.Revision;
}

void ShowIfHidden(Widget& widget) {
    if (widget.Visible) return;
    widget.Visible = true;
    ++widget.Revision;
}

void HideIfShown(Widget& widget) {
    if (!widget.Visible) return;
    widget.Visible = false;
    ++widget.Revision;
}

void SetProgressIfDiffers(Gauge& gauge, int32_t progress) {
    int32_t clamped = std::clamp(progress, 0, 100);
    if (gauge.Progress == clamped) return;
    gauge.Progress = clamped;
    ++gauge.Revision;
}

} // namespace shoals
