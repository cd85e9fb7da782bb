// The HUD drawn through the GL table: black panels, the green strip, the gauge, labels and the name box, at the
// design's pixel positions, with texts set by the platform's font renderer into texture objects of our own.
#include "picture/HudPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/Cp1251.h"
#include "gl/GlTable.h"
#include "picture/FlatTexts.h"
#include "picture/WidgetPlaces.h"

namespace shoals {
namespace {

constexpr Colour Black{0.0f, 0.0f, 0.0f};
constexpr Colour White{1.0f, 1.0f, 1.0f};
constexpr Colour Green{0.0f, 174.0f / 255.0f, 0.0f};
constexpr Colour Highlight{0.0f, 120.0f / 255.0f, 215.0f / 255.0f}; // a selected edit text, white on blue

// The design, in pixels of the parent's client area.
constexpr Rect PanelRect{0, 0, 631, 41};
constexpr Rect Shape1Rect{0, 35, 631, 6};
constexpr Rect LevelbarAt{270, 10};
constexpr Rect TimebarAt{555, 5};
constexpr Rect ScoreBarAt{0, 1};
constexpr Rect LifebarRect{530, 22, 100, 11};
constexpr Rect ScoreTableRect{215, 345, 185, 101};
constexpr Rect PlaceLabelAt{0, 0};
constexpr Rect NameBoxRect{-1, 70, 186, 31};
constexpr Rect MemoRect{215, 230, 181, 106};
constexpr int LabelPitch = 15;
constexpr int EditMarginX = 1, EditMarginY = 1;

// The fonts of the design: face and character height in pixels. MS Sans Serif 8 points is 11 pixels. Fixedsys
// is a bitmap face of one size (an 8 x 16 cell) whatever the design asks, so both of its uses take the height at
// which DejaVu Sans Mono fills the labels' design sizes (88 x 16 for "<Уровень 1>", 48 x 16 for "Label1").
enum FontKind { StripFont, LineFont, ScoreFont, CaptionFont, PlaceFont, NameFont, DefaultFont, FontCount };
constexpr std::array<FontSpec, FontCount> FontSpecs{{{"Fixedsys", 13},
                                                     {"Fixedsys", 13},
                                                     {"Arial Black", 24},
                                                     {"Arial Black", 32},
                                                     {"Arial Black", 13},
                                                     {"Arial Black", 21},
                                                     {"MS Sans Serif", 11}}};

// One texture per text on screen.
enum Slot { LevelSlot, TimeSlot, ScoreSlot, CaptionSlot, PlaceSlot, TablePanelSlot, NameSlot, FirstLineSlot, SlotCount = FirstLineSlot + 7 };

} // namespace

struct HudPicture::Impl {
    explicit Impl(TextSetter& setter) : Setter(setter) {}

    TextSetter& Setter;
    double Scale = 1.0; // of the texts set now
    // The picture the widgets are placed in, and whether it is drawn widescreen.
    int PictureWidth = 0, PictureHeight = 0;
    bool Widescreen = false;
    std::array<TextTexture, SlotCount> Texts;

    // The name box's own state, as an edit control keeps it: where its text is measured and scrolled to.
    std::u32string MeasuredName;
    std::vector<int> NameOffsets; // x of each caret position from the start of the text
    int FirstVisible = 0;         // the first code point shown
    std::string VisibleName;      // UTF-8 of the part shown
    long NameMeasurements = 0;    // texts measured for the caret positions so far

    // A design length in the picture's pixels.
    int Px(int design) const { return static_cast<int>(std::lround(design * Scale)); }
    // A design rectangle or position in the picture's pixels, kept to its anchor's part of the picture.
    Rect Placed(const Rect& design, WidgetAnchor anchor) const {
        const WidgetRect placed = PlaceWidget({design.X, design.Y, design.W, design.H}, anchor, PictureWidth,
                                              PictureHeight, Scale, Widescreen);
        return {placed.X, placed.Y, placed.W, placed.H};
    }
    void ForgetTexts();
    void Ensure(TextTexture& text, FontKind font, const std::string& utf8) {
        EnsureText(text, Setter, FontSpecs[font], utf8);
    }
    void DrawLabel(const Widget& label, Slot slot, FontKind font, const Rect& at, const Rect& clip);
    void DrawCaptionCentred(const Widget& panel, Slot slot, FontKind font, const Rect& rect, const Rect& clip,
                            const Colour& colour);
    void DrawStrip(const Widgets& ui, const Rect& window);
    void DrawScoreTable(const Widgets& ui, const Rect& window);
    void DrawTablePanel(const Widgets& ui, const Rect& window);
    void MeasureName(const std::u32string& name);
    void ScrollName(int caret, int innerWidth);
    void DrawNameBox(const EditBox& box, bool focused, const Rect& rect, const Rect& clip);
};

// A label sizes itself to its text and paints its background in its parent's colour, black. at: its top-left
// corner in the picture's pixels.
void HudPicture::Impl::DrawLabel(const Widget& label, Slot slot, FontKind font, const Rect& at,
                                     const Rect& clip) {
    if (!label.Visible) return;
    TextTexture& text = Texts[slot];
    Ensure(text, font, label.Caption);
    FillRect({at.X, at.Y, text.Width, text.Height}, clip, Black);
    DrawText(text, at.X, at.Y, clip, White);
}

void HudPicture::Impl::DrawCaptionCentred(const Widget& panel, Slot slot, FontKind font, const Rect& rect,
                                              const Rect& clip, const Colour& colour) {
    TextTexture& text = Texts[slot];
    Ensure(text, font, panel.Caption);
    DrawText(text, rect.X + (rect.W - text.Width) / 2, rect.Y + (rect.H - text.Height) / 2, clip, colour);
}

// Positions are worked out in the design's pixels, then scaled and kept to their anchors as they are drawn:
// the strip spans the picture, the score keeps to its left, the level to its middle, the time and the gauge to
// its right.
void HudPicture::Impl::DrawStrip(const Widgets& ui, const Rect& window) {
    if (!ui.Strip.Visible) return;
    const Rect panel = PanelRect;
    const Rect strip = Placed(panel, WidgetAnchor::Across);
    const Rect clip = Intersect(strip, window);
    FillRect(strip, clip, Black);
    if (ui.StripLine.Visible) {
        const Rect shape = Shape1Rect.Moved(panel.X, panel.Y);
        const Rect inside{shape.X + 1, shape.Y + 1, shape.W - 2, shape.H - 2};
        FillRect(Placed(shape, WidgetAnchor::Across), clip, Black);
        FillRect(Placed(inside, WidgetAnchor::Across), clip, Green);
    }
    const Rect level = LevelbarAt.Moved(panel.X, panel.Y), time = TimebarAt.Moved(panel.X, panel.Y);
    const Rect score = ScoreBarAt.Moved(panel.X, panel.Y);
    DrawLabel(ui.LevelLabel, LevelSlot, StripFont, Placed(level, WidgetAnchor::Centre), clip);
    DrawLabel(ui.TimeLabel, TimeSlot, StripFont, Placed(time, WidgetAnchor::Right), clip);
    DrawLabel(ui.ScoreLabel, ScoreSlot, ScoreFont, Placed(score, WidgetAnchor::Left), clip);
    if (ui.LifeGauge.Visible) {
        const Rect gauge = LifebarRect.Moved(panel.X, panel.Y);
        const int progress = std::clamp(ui.LifeGauge.Progress, 0, 100);
        const Rect filled{gauge.X, gauge.Y, gauge.W * progress / 100, gauge.H};
        FillRect(Placed(gauge, WidgetAnchor::Right), clip, Black);
        FillRect(Placed(filled, WidgetAnchor::Right), clip, Green);
    }
}

// The game-over panels and all in them keep their places in the middle 4:3 area, over the game-over picture.
void HudPicture::Impl::DrawScoreTable(const Widgets& ui, const Rect& window) {
    if (!ui.ScorePanel.Visible) return;
    const Rect panel = ScoreTableRect;
    const Rect placed = Placed(panel, WidgetAnchor::Middle);
    const Rect clip = Intersect(placed, window);
    FillRect(placed, clip, Black);
    DrawCaptionCentred(ui.ScorePanel, CaptionSlot, CaptionFont, placed, clip, White);
    const Rect place = PlaceLabelAt.Moved(panel.X, panel.Y);
    DrawLabel(ui.PlaceLabel, PlaceSlot, PlaceFont, Placed(place, WidgetAnchor::Middle), clip);
    if (ui.NameBox.Visible)
        DrawNameBox(ui.NameBox, ui.Focus == FocusOwner::NameBox,
                     Placed(NameBoxRect.Moved(panel.X, panel.Y), WidgetAnchor::Middle), clip);
}

void HudPicture::Impl::DrawTablePanel(const Widgets& ui, const Rect& window) {
    if (!ui.TablePanel.Visible) return;
    const Rect panel = MemoRect;
    const Rect placed = Placed(panel, WidgetAnchor::Middle);
    const Rect clip = Intersect(placed, window);
    FillRect(placed, clip, Black);
    // The panel's own caption is in the window-text colour, black: on the black panel it does not show.
    DrawCaptionCentred(ui.TablePanel, TablePanelSlot, DefaultFont, placed, clip, Black);
    for (int k = 0; k < static_cast<int>(ui.TableLines.size()); ++k)
        DrawLabel(ui.TableLines[static_cast<size_t>(k)], static_cast<Slot>(FirstLineSlot + k), LineFont,
                  Placed({panel.X, panel.Y + LabelPitch * k, 0, 0}, WidgetAnchor::Middle), clip);
}

// The x of every caret position: the width of the text before it. When the text changes, only the positions
// after its first changed character are measured again (typing at the end measures one), since the ones
// before it stand behind the same text as before.
void HudPicture::Impl::MeasureName(const std::u32string& name) {
    size_t kept = 0;
    if (!NameOffsets.empty()) {
        const size_t common = std::min(name.size(), MeasuredName.size());
        while (kept < common && name[kept] == MeasuredName[kept]) ++kept;
        if (kept == name.size() && kept == MeasuredName.size()) return;
    }
    MeasuredName = name;
    NameOffsets.resize(name.size() + 1);
    NameOffsets[0] = 0;
    std::string prefix;
    for (size_t i = 0; i < kept; ++i) AppendUtf8(prefix, name[i]);
    for (size_t i = kept; i < name.size(); ++i) {
        AppendUtf8(prefix, name[i]);
        NameOffsets[i + 1] = Setter.Width(FontSpecs[NameFont], prefix);
        ++NameMeasurements;
    }
}

// Scrolls like an edit control: the caret always in view, and no empty room at the right while text is hidden
// at the left.
void HudPicture::Impl::ScrollName(int caret, int innerWidth) {
    const int count = static_cast<int>(MeasuredName.size());
    FirstVisible = std::clamp(FirstVisible, 0, count);
    if (caret < FirstVisible) FirstVisible = caret;
    while (FirstVisible < caret && NameOffsets[caret] - NameOffsets[FirstVisible] > innerWidth) ++FirstVisible;
    while (FirstVisible > 0 && NameOffsets[count] - NameOffsets[FirstVisible - 1] <= innerWidth) --FirstVisible;
}

void HudPicture::Impl::DrawNameBox(const EditBox& box, bool focused, const Rect& rect, const Rect& clip) {
    const Rect inside = Intersect(rect, clip);
    FillRect(rect, clip, Black);
    MeasureName(box.Text);
    const int count = static_cast<int>(box.Text.size());
    const int marginX = Px(EditMarginX), marginY = Px(EditMarginY);
    const int innerWidth = rect.W - 2 * marginX;
    const int caret = std::clamp(box.Caret, 0, count);
    ScrollName(caret, innerWidth);
    int last = FirstVisible;
    while (last < count && NameOffsets[last] - NameOffsets[FirstVisible] < innerWidth) ++last;
    VisibleName.clear();
    for (int i = FirstVisible; i < last; ++i) AppendUtf8(VisibleName, box.Text[static_cast<size_t>(i)]);

    TextTexture& text = Texts[NameSlot];
    Ensure(text, NameFont, VisibleName);
    const int textX = rect.X + marginX, textY = rect.Y + marginY;
    const auto xAt = [&](int position) { return textX + NameOffsets[position] - NameOffsets[FirstVisible]; };
    const int lineHeight = text.Height;
    if (focused) {
        const int from = std::clamp(std::min(box.SelStart, box.SelStart + box.SelLength), 0, count);
        const int to = std::clamp(std::max(box.SelStart, box.SelStart + box.SelLength), 0, count);
        if (to > from) FillRect({xAt(from), textY, xAt(to) - xAt(from), lineHeight}, inside, Highlight);
    }
    DrawText(text, textX, textY, inside, White);
    if (focused) FillRect({xAt(caret), textY, std::max(1, Px(1)), lineHeight}, inside, White);
}

HudPicture::HudPicture(TextSetter& setter) : Self(std::make_unique<Impl>(setter)) {}

HudPicture::~HudPicture() = default;

std::span<const FontSpec> HudPicture::Faces() { return FontSpecs; }

// Texts set before (at another size) are set again.
void HudPicture::Impl::ForgetTexts() {
    for (TextTexture& text : Texts)
        text.Rendered = false;
    NameOffsets.clear();
}

void HudPicture::Draw(const Widgets& hud, const PictureFrame& frame) {
    if (frame.Width <= 0 || frame.Height <= 0) return;
    Impl& s = *Self;
    if (frame.Scale != s.Scale && frame.Scale > 0) {
        s.Scale = frame.Scale;
        s.ForgetTexts();
    }
    s.Setter.SetScale(s.Scale);
    s.PictureWidth = frame.Width;
    s.PictureHeight = frame.Height;
    s.Widescreen = frame.Widescreen;
    BeginFlatPicture(frame.Width, frame.Height);
    const Rect window{0, 0, frame.Width, frame.Height};
    s.DrawStrip(hud, window);
    s.DrawTablePanel(hud, window);
    s.DrawScoreTable(hud, window);
    EndFlatPicture();
}

long HudPicture::NameMeasurements() const { return Self->NameMeasurements; }

void HudPicture::ReleaseTextures() {
    for (TextTexture& text : Self->Texts) ReleaseText(text);
}

} // namespace shoals
